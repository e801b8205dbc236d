/*
 * Builds the form for one security's price alert, fills it from the quote and the stored alert,
 * and hands the edited alert to the engine. A picked search result or a call from the pane goes
 * through onItemChangeWithStockCode, which asks m_quote; the answer arrives in showData.
 * m_itemCode is the security asked for and m_mStockCode the one last shown, and confirm saves only
 * while the two agree. The controls exist only once loadView has run, so both of those entry
 * points call view() first. Edits end in observeBoxState, which decides whether confirm is
 * enabled.
 */
#include "features/pricealert/ui/Portfolio_AddOfferToPriceController.h"

#include "features/pricealert/core/AddOfferToPriceQuote.h"
#include "features/pricealert/core/Portfolio_offerToPrice.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/Popover.h"
#include "ui/QtOwnership.h"
#include "ui/TextFieldHelpers.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSBackgroundTextField.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/XQSearchField.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

#include <algorithm>

namespace kq {

namespace {

const QColor kSureColor{48, 143, 255};

// Changes one role in a copy of the widget's palette, so its other colours stay. The role has to
// match the widget: a label draws its text with WindowText, a line edit with Text.
void setTextColor(QWidget* widget, const QColor& color, QPalette::ColorRole role = QPalette::WindowText) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// The label belongs to `parent` once adopted; the returned pointer is for access only and must not
// be deleted. Vertical centring is added here, so callers pass just the horizontal alignment.
QLabel* readOnlyField(QWidget* parent, const QFont& font, const char* colorKey, Qt::Alignment alignment) {
    auto* label = adoptByParent(std::make_unique<QLabel>(), parent);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColor(label, ThemeColors::colorWithName(colorKey));
    return label;
}

template <class Button>
Button* titledButton(QWidget* parent, const char* key) {
    auto* button = adoptByParent(std::make_unique<Button>(localizedText(key)), parent);
    button->setFont(Fonts::systemFontOfSize(12));
    // Both roles get the same colour because the style decides which of them a check box or radio
    // caption is drawn with.
    setTextColor(button, ThemeColors::colorWithName("g-appSecondColor"), QPalette::ButtonText);
    setTextColor(button, ThemeColors::colorWithName("g-appSecondColor"), QPalette::WindowText);
    return button;
}

NSHighLightButton* highLightButton(QWidget* parent, const char* key, const QColor& normal,
                                   const QColor& title) {
    auto* button = adoptByParent(std::make_unique<NSHighLightButton>(), parent);
    button->setFont(Fonts::systemFontOfSize(12));
    button->setNormalColor(normal);
    button->setAttributedDic(TextAttributes{Fonts::systemFontOfSize(12), title});
    button->updateAttributedTitle(localizedText(key), std::nullopt);
    return button;
}

}  // namespace

// The root view lays the form out again whenever its size changes.
class Portfolio_AddOfferToPriceController::View : public QWidget {
public:
    // Empty until loadView has made every control, so a resize before that lays nothing out.
    std::function<void()> layout;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (layout) {
            layout();
        }
    }
};

// Members are initialised in the order the class declares them: m_reference copies the shared
// pointer before m_quote takes it by move, so swapping those two declarations would leave
// m_reference null. The default rule captures its own share of the reference port rather than
// `this`.
Portfolio_AddOfferToPriceController::Portfolio_AddOfferToPriceController(std::shared_ptr<MarketDataPort> port)
    : m_reference(port),
      m_quote(AddOfferToPriceQuote::create(std::move(port))),
      m_mayShowQuote([reference = m_reference](const std::string& code) {
          return AddOfferToPriceQuote::mayShowQuote(code, reference->blockTree());
      }),
      m_results(std::make_unique<SearchPopoverShowViewController>()) {
    // The handler holds a plain `this`, which is why the destructor has to take it back.
    m_quote->setQuoteHandler([this](const std::optional<SecurityQuote>& quote) { showData(quote); });
    m_results->setDelegate(this);
}

// The quote object is shared and may outlive the controller, so its handler goes first: nothing
// that happens while unsubscribing can then call showData on an object being destroyed. The search
// field is null if the view was never loaded. The popover goes while m_results, whose view it
// shows, still exists.
Portfolio_AddOfferToPriceController::~Portfolio_AddOfferToPriceController() {
    m_quote->setQuoteHandler(nullptr);
    m_quote->unsubscribe();
    if (m_searchField) {
        m_searchField->removeEventFilter(this);
    }
    m_stockSearchPopover.reset();
}

// Creates the controls, connects them, then sets the root's layout callback last, because
// layoutSubViews uses nearly all of them without checking for null. The root widget is returned to
// the caller as owner; m_root is a QPointer and turns null when that widget is destroyed.
std::unique_ptr<QWidget> Portfolio_AddOfferToPriceController::loadView() {
    auto root = std::make_unique<View>();
    QWidget* view = root.get();
    m_root = view;
    const QFont bold12 = Fonts::boldSystemFontOfSize(12);

    m_searchField = adoptByParent(std::make_unique<XQSearchField>(), view);
    m_searchField->setPlaceholderText(localizedText("代码/拼音/汉字"));
    QPalette palette = m_searchField->palette();
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    m_searchField->setPalette(palette);
    m_nameField = readOnlyField(view, bold12, "g-appColor", Qt::AlignLeft);
    showName(QStringLiteral("--"));
    m_upORdownField = readOnlyField(view, bold12, "g-appColor", Qt::AlignRight);
    m_codeField = readOnlyField(view, Fonts::boldSystemFontOfSize(10),
                                "stocks-StockDetailOfNominalPriceView-reflsh", Qt::AlignLeft);
    m_codeField->setText(localizedText("以下情况会收到交易的到价提醒"));
    m_codeField->setWordWrap(true);
    m_EDduField = readOnlyField(view, bold12, "g-appColor", Qt::AlignRight);

    // Takes the member pointer by reference, so one call creates the field, stores it and connects
    // it. textEdited fires for the user's typing but not for setText or clear, so the code can
    // fill or empty a field without running priceTextDidChange.
    const auto entry = [view, this](NSBackgroundTextField*& field) {
        field = adoptByParent(std::make_unique<NSBackgroundTextField>(), view);
        field->setBackgroundColor(ThemeColors::colorWithName("specialty-searchStock"));
        setTextColor(field->textField(), ThemeColors::colorWithName("g-appColor"), QPalette::Text);
        QLineEdit* text = field->textField();
        QObject::connect(text, &QLineEdit::textEdited, this, [this, text] { priceTextDidChange(text); });
    };
    m_upTObutton = titledButton<QCheckBox>(view, "股价涨到");
    entry(m_upTOField);
    m_downTObutton = titledButton<QCheckBox>(view, "股价跌到");
    entry(m_downTOField);
    m_dayED_TObutton = titledButton<QCheckBox>(view, "日涨跌幅超");
    entry(m_dayED_TOField);
    m_chooseField = adoptByParent(std::make_unique<NSLabel>(), view);
    m_chooseField->setText(localizedText("该股到价提醒频率"));
    m_chooseField->setTextColor(ThemeColors::colorWithName("g-appColor"));
    m_chooseField->setFont(bold12);
    m_chooseField->setBackgroundColor(QColor(Qt::transparent));
    m_chooseTObutton1 = titledButton<QRadioButton>(view, "每日一次");
    m_chooseTObutton2 = titledButton<QRadioButton>(view, "仅提醒一次");
    // The tag is how actionTObuttonAction tells which of the two was clicked.
    m_chooseTObutton1->setProperty("tag", kTagOnceADay);
    m_chooseTObutton2->setProperty("tag", kTagOnlyOnce);
    for (QRadioButton* radio : {m_chooseTObutton1, m_chooseTObutton2}) {
        // Radio buttons with the same parent exclude each other by default, and Qt then refuses to
        // uncheck the checked one. With that off, setChecked(false) works, and
        // actionTObuttonAction keeps the choice to one button.
        radio->setAutoExclusive(false);
        QObject::connect(radio, &QRadioButton::clicked, this, [this, radio] { actionTObuttonAction(radio); });
    }
    m_chooseTObutton1->setChecked(true);
    m_sureButton = highLightButton(view, "确定", kSureColor, Qt::white);
    // Stays disabled until observeBoxState runs with a security shown, a box on and a field
    // filled.
    m_sureButton->setEnabled(false);
    m_canelButton =
        highLightButton(view, "取消", ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"),
                        ThemeColors::colorWithName("g-appColor"));
    m_redNotic = readOnlyField(view, bold12, "g-red", Qt::AlignRight);
    setTextColor(m_redNotic, Qt::red);
    for (QWidget** line : {&m_line1, &m_line2}) {
        *line = adoptByParent(std::make_unique<QWidget>(), view);
        ViewHelpers::setBackgroundColor(*line, ThemeColors::colorWithName("g-seperator"));
    }

    QObject::connect(m_upTObutton, &QCheckBox::clicked, this, [this] { upTObuttonAction(); });
    QObject::connect(m_downTObutton, &QCheckBox::clicked, this, [this] { downTObuttonAction(); });
    QObject::connect(m_dayED_TObutton, &QCheckBox::clicked, this, [this] { dayED_TObuttonAction(); });
    m_sureButton->addTarget([this] { sureButtonAction(); });
    m_canelButton->addTarget([this] { canelButtonAction(); });
    QObject::connect(m_searchField, &QLineEdit::textEdited, this,
                     [this](const QString& text) { searchActionWithText(text); });
    // Return, Up and Down are caught in eventFilter before the line edit handles them.
    m_searchField->installEventFilter(this);

    m_stockSearchPopover = std::make_unique<Popover>();
    m_stockSearchPopover->setContentView(m_results->view());
    m_stockSearchPopover->resize(kPopoverSize, kPopoverSize);
    ViewHelpers::setBackgroundColor(m_stockSearchPopover.get(), ThemeColors::colorWithName("g-background2"));
    root->layout = [this] { layoutSubViews(); };
    return root;
}

void Portfolio_AddOfferToPriceController::viewDidLoad() {
    ViewHelpers::setBackgroundColor(view(), ThemeColors::colorWithName("g-background1"));
    layoutSubViews();
}

// Quotes are subscribed to only between appearing and disappearing, so a hidden page is not
// refreshed.
void Portfolio_AddOfferToPriceController::viewWillAppear() {
    m_quote->subscribe();
}

void Portfolio_AddOfferToPriceController::viewWillDisappear() {
    m_quote->unsubscribe();
}

// Stacks the form from top to bottom with fixed heights, each top derived from the one before.
// With the 15-high note the boxes start at 107, 145 and 183, the choices at 233, the buttons at
// 266 and the second line at 312; in English everything below the note sits 15 lower. Several
// widths come from sizeHint, so it has to run again after the price, change or notice text
// changes, not only on a resize.
void Portfolio_AddOfferToPriceController::layoutSubViews() {
    if (!m_root) {
        return;
    }
    const int w = m_root->width();
    // Widths that depend on the form are held at 0 or more, since a very narrow root would
    // otherwise give negative ones.
    m_searchField->setGeometry(6, 6, std::max(0, w - 12), 22);
    m_nameField->setGeometry(6, 34, std::max(0, w / 2 - 8), 20);
    // Follows setGeometry because the name is cut to the width the field has just been given.
    elideName();
    const int quoteTop = 34 + 20 - 6;
    const int priceWidth = m_upORdownField->sizeHint().width();
    m_upORdownField->setGeometry(6, quoteTop, priceWidth, 20);
    m_EDduField->setGeometry(6 + priceWidth + 10, quoteTop, m_EDduField->sizeHint().width(), 20);
    // The note wraps; English gets the height of two 15-high lines.
    const int noteHeight = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? 30 : 15;
    m_codeField->setGeometry(6, quoteTop + 20 + 6, std::max(0, w - 12), noteHeight);
    int top = quoteTop + 20 + 6 + noteHeight;
    // The boxes were drawn 100 wide for their Chinese captions; the English ones take what they need, and
    // the fields after them what is left.
    int boxWidth = 100;
    // A first pass finds the widest caption so that the three fields start at the same x. With
    // boxes 100 wide in a 300-wide form, each field starts at 106 and is 188 wide.
    for (QCheckBox* box : {m_upTObutton, m_downTObutton, m_dayED_TObutton}) {
        boxWidth = std::max(boxWidth, box->sizeHint().width());
    }
    for (QCheckBox* box : {m_upTObutton, m_downTObutton, m_dayED_TObutton}) {
        top += 18;
        box->setGeometry(6, top, boxWidth, 20);
        NSBackgroundTextField* field = box == m_upTObutton     ? m_upTOField
                                       : box == m_downTObutton ? m_downTOField
                                                               : m_dayED_TOField;
        field->setGeometry(6 + boxWidth, top, std::max(0, w - 12 - boxWidth), 22);
        top += 20;
    }
    m_chooseField->setGeometry(10, top + 5, std::max(0, w - 20), 20);
    const int chooseTop = top + 5 + 20 + 5;
    const int firstChoice = std::max(100, m_chooseTObutton1->sizeHint().width());
    m_chooseTObutton1->setGeometry(10, chooseTop, firstChoice, 20);
    m_chooseTObutton2->setGeometry(10 + firstChoice, chooseTop,
                                   std::max(100, m_chooseTObutton2->sizeHint().width()), 20);
    const int lineTop = chooseTop + 20 + 6;
    m_line1->setGeometry(0, lineTop, w, 1);
    const int buttonsTop = lineTop + 1 + 6;
    m_canelButton->setGeometry(60, buttonsTop, 66, 20);
    m_sureButton->setGeometry(60 + 66 + 10, buttonsTop, 66, 20);
    // Right-aligned under the buttons, never wider than the form: a longer notice would lose its start.
    const int noticeWidth = std::min(m_redNotic->sizeHint().width(), w);
    m_redNotic->setGeometry(w - noticeWidth, buttonsTop + 20, noticeWidth, 20);
    m_line2->setGeometry(0, buttonsTop + 20 + 20 + 6, w, 1);
}

// --- Search

void Portfolio_AddOfferToPriceController::searchActionWithText(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    m_results->setArry(m_reference->securities().searchStockByKey(text.toUpper().toStdString()));
    m_results->selectRow(0);
    // True only when this call opened the popover; focus is then put back in the field so typing
    // can go on.
    if (showSearchPopView()) {
        m_searchField->setFocus(Qt::OtherFocusReason);
    }
    // Puts the cursor after the text with nothing selected, so the next key adds to the text
    // instead of replacing it.
    m_searchField->end(false);
}

// Returns true only if the popover was closed and has been opened here; an open one is left in
// place and gives false.
bool Portfolio_AddOfferToPriceController::showSearchPopView() {
    if (m_stockSearchPopover->isShown()) {
        return false;
    }
    m_stockSearchPopover->showRelativeToRect(m_searchField->rect(), m_searchField, Popover::Edge::MaxY);
    m_results->selectRow(0);
    return true;
}

// Returns true for each of the three commands even when nothing moves or is picked, which makes
// eventFilter swallow the key. The row is tested against the current count: with 3 rows, Down on
// row 2 stays there because 2 + 1 is not below 3.
bool Portfolio_AddOfferToPriceController::doCommandBySelector(Command command) {
    const int64_t row = m_results->selectedRow();
    const int64_t count = m_results->arry().rowCount();
    switch (command) {
    case Command::InsertNewline:
        // No selection or an empty result list picks nothing, and the popover stays as it was.
        if (row >= 0 && row < count) {
            getSelectIndexOfTableView(row);
            m_stockSearchPopover->hide();
        }
        return true;
    case Command::MoveUp:
        if (m_stockSearchPopover->isShown() && row > 0) {
            m_results->selectRow(row - 1);
        }
        return true;
    case Command::MoveDown:
        // The hidden list's selection moves too: Return after it picks the row below.
        if (row >= 0 && row + 1 < count) {
            m_results->selectRow(row + 1);
        }
        return true;
    }
    return false;
}

// Reached both from the results list, as its delegate, and from Return in the search field. A row
// without a security changes nothing.
void Portfolio_AddOfferToPriceController::getSelectIndexOfTableView(int64_t row) {
    const StockBaseInfor* security = m_results->arry().rowAt(static_cast<int>(row));
    if (row < 0 || !security) {
        return;
    }
    const std::string code = security->stockCode;
    // setText does not emit textEdited, so showing the picked code starts no new search. The field
    // gets the code without its prefix, while the quote request below uses the full one.
    m_searchField->setText(QString::fromStdString(ReportBase::getRemovePrefixStockCode(code)));
    onItemChangeWithStockCode(code);
}

bool Portfolio_AddOfferToPriceController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return doCommandBySelector(Command::InsertNewline);
        case Qt::Key_Up:
            return doCommandBySelector(Command::MoveUp);
        case Qt::Key_Down:
            return doCommandBySelector(Command::MoveDown);
        default:
            break;
        }
    }
    return ViewController::eventFilter(watched, event);
}

// --- The security and its quote

void Portfolio_AddOfferToPriceController::onItemChangeWithStockCode(const std::string& code) {
    // Called for its effect: the controls must exist before a quote reaches showData.
    view();
    m_itemCode = code;
    m_quote->onItemChangeWithStockCode(code);
}

// Keeps the whole name in m_name, so each later layout cuts it afresh from the full text and a
// wider form can show more of it.
void Portfolio_AddOfferToPriceController::showName(const QString& name) {
    m_name = name;
    elideName();
}

// The tip is set only when the name was cut, and emptied when it fits, so a tip from an earlier,
// longer name does not linger.
void Portfolio_AddOfferToPriceController::elideName() {
    const QString shown = m_nameField->fontMetrics().elidedText(m_name, Qt::ElideRight, m_nameField->width());
    m_nameField->setText(shown);
    m_nameField->setToolTip(shown == m_name ? QString() : plainToolTip(m_name));
}

// Takes one of two paths. A missing quote, an empty code or a refusal by the rule puts dashes in
// the quote line and returns, leaving the inputs, m_mStockCode and m_saveQuote alone. Otherwise
// the quote becomes the one confirm works with, and the inputs follow the stored alert.
void Portfolio_AddOfferToPriceController::showData(const std::optional<SecurityQuote>& quote) {
    view();
    m_stockSearchPopover->hide();
    const std::string code = quote ? quote->code : std::string();
    // An unset rule counts as a refusal, so passing an empty function to setMayShowQuote hides
    // every quote.
    if (!quote || code.empty() || !(m_mayShowQuote && m_mayShowQuote(code))) {
        const QString none = QStringLiteral("--");
        showName(none);
        m_upORdownField->setText(none);
        m_EDduField->setText(none);
        layoutSubViews();
        return;
    }
    std::optional<PriceAlertRecord> stored;
    // Takes a copy of the matching alert as a record; if several share the code, the last one
    // wins.
    for (const auto& alert : Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->priceNoticS()) {
        if (alert->stockCode == code) {
            stored = PriceAlertForm::recordOf(*alert);
        }
    }
    m_mStockCode = code;
    m_saveQuote = quote;
    const std::string& name = quote->name;
    showName(!name.empty() ? QString::fromStdString(name) : QStringLiteral("--"));
    const float nominal = quote->nominal;
    const float prevclose = quote->prevClose;
    m_upORdownField->setText(
        QString::fromStdString(ReportBase::formatPrice(code, nominal) + " " +
                               Preferences::getArrowStringWithNomailPrice(nominal, prevclose)));
    m_EDduField->setText(QString::fromStdString(Preferences::formatchgPer(quote->changePercent) + "  " +
                                                PriceChangeText::of(code, quote->change, nominal)));
    // An unchanged price takes the ordinary text colour; the up/down helper is asked only when the
    // two prices differ.
    const QColor color =
        nominal != prevclose
            ? ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(nominal, prevclose))
            : ThemeColors::colorWithName("g-appColor");
    setTextColor(m_upORdownField, color);
    setTextColor(m_EDduField, color);
    if (!stored) {
        resetInputs();
        // With the code forgotten, an alert stored later for this security differs from
        // m_preFilledCode and fills the form at the next quote.
        m_preFilledCode.clear();
    } else if (!m_isHavedShow || m_preFilledCode != code) {
        preFill(*stored);
    }
    layoutSubViews();
}

// Turning the boxes off first already disables confirm, since no box is on by the last
// setBoxState; clearing the fields afterwards cannot enable it again.
void Portfolio_AddOfferToPriceController::resetInputs() {
    for (QCheckBox* box : {m_upTObutton, m_downTObutton, m_dayED_TObutton}) {
        setBoxState(box, false);
    }
    m_chooseTObutton1->setChecked(true);
    m_chooseTObutton2->setChecked(false);
    for (QCheckBox* box : {m_upTObutton, m_downTObutton, m_dayED_TObutton}) {
        entryOf(box)->clear();
    }
}

void Portfolio_AddOfferToPriceController::preFill(const PriceAlertRecord& alert) {
    // The boxes first: the confirm button follows the fields as they were until the user edits.
    setBoxState(m_upTObutton, alert.isupTOfloat);
    setBoxState(m_downTObutton, alert.isdownTOfloat);
    setBoxState(m_dayED_TObutton, alert.isdayED_TOfloat);
    // Any stored value other than kOnceADay selects the second choice, so one of the two is always
    // checked here.
    const bool once = alert.isOfferAction != PriceAlertRecord::kOnceADay;
    m_chooseTObutton2->setChecked(once);
    m_chooseTObutton1->setChecked(!once);
    const std::pair<float, QLineEdit*> entries[] = {{alert.upTOfloat, m_upTOField->textField()},
                                                    {alert.downTOfloat, m_downTOField->textField()},
                                                    {alert.dayED_TOfloat, m_dayED_TOField->textField()}};
    for (const auto& [value, field] : entries) {
        if (value != 0) {
            // setText emits no textEdited, so the boxes keep the states from the record: a price
            // stored with its switch off stays off.
            field->setText(QString::fromStdString(PriceAlertForm::entryText(value)));
        }
    }
    m_isHavedShow = true;
    m_preFilledCode = alert.stockCode;
}

// --- Thresholds

QLineEdit* Portfolio_AddOfferToPriceController::entryOf(QCheckBox* box) const {
    return (box == m_upTObutton     ? m_upTOField
            : box == m_downTObutton ? m_downTOField
                                    : m_dayED_TOField)
        ->textField();
}

QCheckBox* Portfolio_AddOfferToPriceController::boxOf(const QLineEdit* field) const {
    return field == m_upTOField->textField()     ? m_upTObutton
           : field == m_downTOField->textField() ? m_downTObutton
                                                 : m_dayED_TObutton;
}

// setChecked does not emit clicked, so boxAction does not run and the field keeps its text.
void Portfolio_AddOfferToPriceController::setBoxState(QCheckBox* box, bool on) {
    box->setChecked(on);
    observeBoxState();
}

// Confirm needs at least one box on and at least one field filled, counted over the whole form and
// not row by row. Until a first quote has been shown the button keeps its state from loadView,
// disabled.
void Portfolio_AddOfferToPriceController::observeBoxState() {
    if (m_mStockCode.empty()) {
        return;
    }
    const bool anyOn =
        m_upTObutton->isChecked() || m_downTObutton->isChecked() || m_dayED_TObutton->isChecked();
    const bool anyText = !m_upTOField->textField()->text().isEmpty() ||
                         !m_downTOField->textField()->text().isEmpty() ||
                         !m_dayED_TOField->textField()->text().isEmpty();
    m_sureButton->setEnabled(anyOn && anyText);
}

// Runs after Qt has switched the box, so isChecked() is the new state. The field is emptied either
// way: a box just ticked starts with no price, and one just cleared leaves none behind and locks
// its field. The rule runs last so that it sees the emptied field.
void Portfolio_AddOfferToPriceController::boxAction(QCheckBox* box) {
    QLineEdit* field = entryOf(box);
    field->setReadOnly(!box->isChecked());
    field->clear();
    observeBoxState();
}

void Portfolio_AddOfferToPriceController::upTObuttonAction() {
    boxAction(m_upTObutton);
}

void Portfolio_AddOfferToPriceController::downTObuttonAction() {
    boxAction(m_downTObutton);
}

void Portfolio_AddOfferToPriceController::dayED_TObuttonAction() {
    boxAction(m_dayED_TObutton);
}

void Portfolio_AddOfferToPriceController::priceTextDidChange(QLineEdit* field) {
    const QString kept =
        QString::fromStdString(TextFieldHelpers::numericStringFromString(field->text().toStdString()));
    // Rewrites the field only when something was filtered out, because setText moves the cursor to
    // the end and would disturb an edit in the middle.
    if (kept != field->text()) {
        field->setText(kept);
    }
    // The box follows the text: the first digit typed switches it on, deleting the last one
    // switches it off. The filtered text is already in the field when the confirm rule reads it.
    setBoxState(boxOf(field), !kept.isEmpty());
}

// Clicking the choice that is already checked makes Qt uncheck it, as the buttons are not
// exclusive; setting both states here checks it again. A null sender gives tag 0 and changes
// nothing.
void Portfolio_AddOfferToPriceController::actionTObuttonAction(QRadioButton* sender) {
    const int tag = sender ? sender->property("tag").toInt() : 0;
    if (tag == kTagOnceADay) {
        m_chooseTObutton1->setChecked(true);
        m_chooseTObutton2->setChecked(false);
    } else if (tag == kTagOnlyOnce) {
        m_chooseTObutton2->setChecked(true);
        m_chooseTObutton1->setChecked(false);
    }
}

void Portfolio_AddOfferToPriceController::sureButtonAction() {
    const bool anyOn =
        m_upTObutton->isChecked() || m_downTObutton->isChecked() || m_dayED_TObutton->isChecked();
    // Saved only under the security whose quote is on display: a security chosen since, whose quote has not
    // come (or may not be shown), is not the one the user is looking at.
    if (m_mStockCode.empty() || m_mStockCode != m_itemCode || !anyOn) {
        return;
    }
    // Takes away the notice of an earlier attempt, so a corrected form does not keep showing it.
    m_redNotic->clear();
    m_redNotic->setVisible(false);
    PriceAlertEntries entries;
    entries.upTO = m_upTOField->textField()->text().toStdString();
    entries.downTO = m_downTOField->textField()->text().toStdString();
    entries.dayED = m_dayED_TOField->textField()->text().toStdString();
    entries.upTOOn = m_upTObutton->isChecked();
    entries.downTOOn = m_downTObutton->isChecked();
    entries.dayEDOn = m_dayED_TObutton->isChecked();
    // With neither choice checked the alert falls back to once a day.
    entries.offerAction = m_chooseTObutton1->isChecked()   ? PriceAlertRecord::kOnceADay
                          : m_chooseTObutton2->isChecked() ? PriceAlertRecord::kOnlyOnce
                                                           : PriceAlertRecord::kOnceADay;
    const float lastPrice = m_saveQuote ? m_saveQuote->nominal : 0;
    const PriceAlertCheck check = PriceAlertForm::check(m_mStockCode, entries, lastPrice);
    // A message key means a price was refused: the notice is shown, the offending field is emptied
    // and nothing is sent.
    if (!check.messageKey.empty()) {
        m_redNotic->setText(localizedText(check.messageKey));
        m_redNotic->setVisible(true);
        (check.clear == PriceAlertCheck::Field::UpTO ? m_upTOField : m_downTOField)->textField()->clear();
        // The notice's width comes from its text, so the new message needs a new layout.
        layoutSubViews();
        return;
    }
    // A check with neither message nor record ends here without sending anything.
    if (check.record) {
        // The engine says itself when it refuses ("超出上限"); the form stays as it is.
        Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->addPriceNoticSingle(
            PriceAlertForm::noticeOf(*check.record));
    }
}

// The handler runs whether or not an alert is removed: with "400" left in one field the stored
// alert stays and the pane is still told of the cancel.
void Portfolio_AddOfferToPriceController::canelButtonAction() {
    if (m_upTOField->textField()->text().isEmpty() && m_downTOField->textField()->text().isEmpty() &&
        m_dayED_TOField->textField()->text().isEmpty() && !m_itemCode.empty()) {
        // The notice carries only the code; its thresholds are left at their defaults.
        auto alert = std::make_shared<PriceNoticSeting>();
        alert->stockCode = m_itemCode;
        Portfolio_offerToPrice::defaultPortfolio_offerToPrice()->removePriceNoticSingle(alert);
    }
    if (m_onCancel) {
        m_onCancel();
    }
}

}  // namespace kq
