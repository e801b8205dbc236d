/*
 * Shows one security's quote over an editable price alert and sends the result to the alert
 * service. The controller feeds the form: a cached or pushed quote is paired with the stored alert
 * of the same code and handed to the view, which refreshes the header each time but fills the
 * entries only once. Typing, ticking and focus keep the boxes, entries and confirm button in step.
 * Confirm has the entries checked before a record goes out, and cancel on an emptied form removes
 * the alert. A code must be set on the controller before it shows any figures.
 */
#include "features/stockdetail/ui/StockDetailOfOfferTORemind.h"

#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/PriceChangeText.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/quotes/SecurityQuoteFeed.h"
#include "platform/Bundle.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/TextFieldHelpers.h"
#include "ui/ThemeColors.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kq {

namespace {

QString remindText(std::string_view key) {
    return QString::fromStdString(LocalizedString(std::string(key)));
}

QFont remindFont(bool bold) {
    QFont font;
    font.setPixelSize(12);
    font.setBold(bold);
    return font;
}

QLabel* remindLabel(QWidget* parent, Qt::Alignment alignment) {
    auto* label = adoptByParent(std::make_unique<QLabel>(), parent);
    label->setFont(remindFont(true));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setText(QStringLiteral("--"));
    return label;
}

QCheckBox* remindCheckBox(QWidget* parent, std::string_view key) {
    auto* box = adoptByParent(std::make_unique<QCheckBox>(remindText(key)), parent);
    box->setFont(remindFont(false));
    return box;
}

QLineEdit* remindEntryField(QWidget* parent) {
    auto* field = adoptByParent(std::make_unique<QLineEdit>(), parent);
    field->setFont(remindFont(true));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, StockDetailOfOfferTORemindView::kDarkGrey);
    field->setPalette(palette);
    return field;
}

void setRemindTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

}  // namespace

StockDetailOfOfferTORemindView::StockDetailOfOfferTORemindView(const AppUser& user, QWidget* parent)
    : QWidget(parent) {
    m_nameField = remindLabel(this, Qt::AlignLeft);
    m_upORdownField = remindLabel(this, Qt::AlignRight);
    m_codeField = remindLabel(this, Qt::AlignLeft);
    m_EDduField = remindLabel(this, Qt::AlignRight);
    setRemindTextColor(m_nameField, kDarkGrey);
    setRemindTextColor(m_codeField, kDarkGrey);
    m_upTObutton = remindCheckBox(this, "股价涨到");
    m_upTOField = remindEntryField(this);
    m_downTObutton = remindCheckBox(this, "股价跌到");
    m_downTOField = remindEntryField(this);
    m_dayED_TObutton = remindCheckBox(this, "日涨跌幅超");
    m_dayED_TOField = remindEntryField(this);
    m_chooseField = remindLabel(this, Qt::AlignLeft);
    m_chooseField->setText(remindText("该股到价提醒频率"));
    setRemindTextColor(m_chooseField, kDarkGrey);
    m_chooseTObutton1 = adoptByParent(std::make_unique<QRadioButton>(remindText("每日一次")), this);
    m_chooseTObutton2 = adoptByParent(std::make_unique<QRadioButton>(remindText("仅提醒一次")), this);
    for (auto* radio : {m_chooseTObutton1, m_chooseTObutton2}) {
        radio->setFont(remindFont(false));
        // With Qt's own exclusion on, a group's checked radio could not simply be set to
        // unchecked. It is off, so the code sets both states itself, here and when a stored alert
        // is shown.
        radio->setAutoExclusive(false);
    }
    m_chooseTObutton1->setChecked(true);
    m_sureButton = adoptByParent(std::make_unique<QPushButton>(remindText("确定")), this);
    m_sureButton->setFont(remindFont(false));
    m_sureButton->setStyleSheet(
        QStringLiteral("QPushButton { color: white; background: rgb(48, 143, 255); "
                       "border: none; } QPushButton:disabled { color: #dddddd; }"));
    m_sureButton->setEnabled(false);
    m_canelButton = adoptByParent(std::make_unique<QPushButton>(remindText("取消")), this);
    m_canelButton->setFont(remindFont(false));
    m_redNotic = remindLabel(this, Qt::AlignRight);
    // Drops the dashes that remindLabel puts in, so no notice shows until a check fails.
    m_redNotic->clear();
    setRemindTextColor(m_redNotic, Qt::red);
    for (QWidget** line : {&m_line1, &m_line2}) {
        *line = adoptByParent(std::make_unique<QWidget>(), this);
        (*line)->setAutoFillBackground(true);
        QPalette palette = (*line)->palette();
        palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-seperator"));
        (*line)->setPalette(palette);
    }

    for (QCheckBox* box : {m_upTObutton, m_downTObutton, m_dayED_TObutton}) {
        // This listens to clicked, not toggled, because setChecked from code must not run
        // boxAction: typing ticks the box, and boxAction would then wipe what was just typed.
        QObject::connect(box, &QCheckBox::clicked, this, [this, box] { boxAction(box); });
        QLineEdit* field = entryOf(box);
        // textEdited fires only for the user's edits, so setText and clear in this class do not
        // come back into textDidChange.
        QObject::connect(field, &QLineEdit::textEdited, this, [this, field] { textDidChange(field); });
        field->installEventFilter(this);
    }
    // The two frequencies exclude each other.
    QObject::connect(m_chooseTObutton1, &QRadioButton::clicked, this, [this] {
        // The click has already toggled the radio, so clicking the chosen one has just turned it
        // off; setting it again keeps one frequency chosen.
        m_chooseTObutton1->setChecked(true);
        m_chooseTObutton2->setChecked(false);
    });
    QObject::connect(m_chooseTObutton2, &QRadioButton::clicked, this, [this] {
        m_chooseTObutton2->setChecked(true);
        m_chooseTObutton1->setChecked(false);
    });
    // Return in an entry must not press a button of the panel: confirming or cancelling is a click.
    for (QPushButton* button : {m_sureButton, m_canelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QObject::connect(m_sureButton, &QPushButton::clicked, this, [this] { sureButtonAction(); });
    QObject::connect(m_canelButton, &QPushButton::clicked, this, [this] { canelButtonAction(); });
    // Asks the user object at each quote rather than storing the answer now, so a later change of
    // the user's region is followed. The reference is why the user must outlive the form.
    m_mainlandPermission = [&user] { return !user.isOverSea(); };
    resize(kWidth, kHeight);
}

void StockDetailOfOfferTORemindView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width();
    m_nameField->setGeometry(8, 8, w / 2 - 8, 20);
    // The cut depends on the label's new width, so it comes after setGeometry.
    elideName();
    m_upORdownField->setGeometry(w / 2, 8, w / 2 - 14, 20);
    m_codeField->setGeometry(8, 28, w / 2 - 8, 20);
    m_EDduField->setGeometry(w / 2, 28, w / 2 - 14, 20);
    m_line1->setGeometry(0, 48, w, 1);
    // Each row takes 18 of gap and 20 of height, so the boxes sit at 66, 104 and 142 and top ends
    // at 162. That puts the frequency title at 167, the radios at 192 and the second line at 212;
    // at the default height of 272 the buttons follow at 222 and the notice at 244.
    int top = 48;
    for (QCheckBox* box : {m_upTObutton, m_downTObutton, m_dayED_TObutton}) {
        top += 18;
        box->setGeometry(10, top, 100, 20);
        entryOf(box)->setGeometry(110, top, w / 2, 22);
        top += 20;
    }
    m_chooseField->setGeometry(10, top + 5, 200, 20);
    const int chooseTop = top + 5 + 20 + 5;
    m_chooseTObutton1->setGeometry(10, chooseTop, 100, 20);
    m_chooseTObutton2->setGeometry(110, chooseTop, 100, 20);
    m_line2->setGeometry(0, chooseTop + 20, w, 1);
    m_canelButton->setGeometry(94, height() - 30 - 20, 66, 20);
    m_sureButton->setGeometry(94 + 66 + 10, height() - 30 - 20, 66, 20);
    m_redNotic->setGeometry(6, height() - 8 - 20, w - 12, 20);
}

QLineEdit* StockDetailOfOfferTORemindView::entryOf(QCheckBox* box) const {
    // Anything other than the first two boxes maps to the day-change entry, so pass only one of
    // the three alert boxes.
    return box == m_upTObutton ? m_upTOField : box == m_downTObutton ? m_downTOField : m_dayED_TOField;
}

void StockDetailOfOfferTORemindView::setBoxState(QCheckBox* box, bool on) {
    // setChecked emits no clicked signal, so the entry keeps its text and its read-only state.
    box->setChecked(on);
    updateSureButton();
}

void StockDetailOfOfferTORemindView::updateSureButton() {
    const bool anyOn =
        m_upTObutton->isChecked() || m_downTObutton->isChecked() || m_dayED_TObutton->isChecked();
    const bool anyText = !m_upTOField->text().isEmpty() || !m_downTOField->text().isEmpty() ||
                         !m_dayED_TOField->text().isEmpty();
    // Boxes and texts are tested as two groups, not in pairs: a rise-to box ticked with 5 enables
    // confirm even while a ticked fall-to box has an empty entry.
    m_sureButton->setEnabled(anyOn && anyText);
}

void StockDetailOfOfferTORemindView::boxAction(QCheckBox* box) {
    // Ticking opens the entry, unticking closes it; either way it starts empty.
    QLineEdit* field = entryOf(box);
    // The click has already changed the box, so isChecked gives the new state. Only this click
    // handler changes read-only: an entry emptied by typing unticks its box but can still be typed
    // in.
    field->setReadOnly(!box->isChecked());
    field->clear();
    updateSureButton();
}

void StockDetailOfOfferTORemindView::textDidChange(QLineEdit* field) {
    const QString kept =
        QString::fromStdString(TextFieldHelpers::numericStringFromString(field->text().toStdString()));
    // Written back only when something was filtered out, because setText moves the cursor to the
    // end and would disturb editing in the middle of a number.
    if (kept != field->text()) {
        field->setText(kept);
    }
    QCheckBox* box = field == m_upTOField     ? m_upTObutton
                     : field == m_downTOField ? m_downTObutton
                                              : m_dayED_TObutton;
    // The box follows the text: the first kept character ticks it, deleting the last one unticks
    // it.
    setBoxState(box, !kept.isEmpty());
}

// Runs when any entry gains focus and sets all three boxes from their texts. This is also what
// enables confirm for a stored alert that was loaded with it off. A box ticked by hand over an
// empty entry goes off here and comes back with the first digit typed.
void StockDetailOfOfferTORemindView::textDidBeginEditing() {
    for (QCheckBox* box : {m_upTObutton, m_downTObutton, m_dayED_TObutton}) {
        setBoxState(box, !entryOf(box)->text().isEmpty());
    }
}

bool StockDetailOfOfferTORemindView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        textDidBeginEditing();
    }
    // The event is only observed; passing it on lets the entry take focus as usual.
    return QWidget::eventFilter(watched, event);
}

void StockDetailOfOfferTORemindView::showName(const QString& name) {
    m_name = name;
    elideName();
}

void StockDetailOfOfferTORemindView::elideName() {
    // Cuts from the stored full name, not from the label's text, so a wider form can show more of
    // it again.
    const QString shown = m_nameField->fontMetrics().elidedText(m_name, Qt::ElideRight, m_nameField->width());
    m_nameField->setText(shown);
    m_nameField->setToolTip(shown == m_name ? QString() : plainToolTip(m_name));
}

void StockDetailOfOfferTORemindView::setHeader(const QString& name, const QString& price, const QString& code,
                                               const QString& change, const QColor& color) {
    showName(name);
    m_upORdownField->setText(price);
    m_codeField->setText(code);
    m_EDduField->setText(change);
    setRemindTextColor(m_upORdownField, color);
    setRemindTextColor(m_EDduField, color);
}

void StockDetailOfOfferTORemindView::removeDataSource() {
    const QString none = QStringLiteral("--");
    // Only the header goes back to dashes; the entries and the remembered code and quote stay.
    setHeader(none, none, none, none, kDarkGrey);
}

void StockDetailOfOfferTORemindView::showData(const std::optional<SecurityQuote>& quote,
                                              const std::optional<PriceAlertRecord>& alert) {
    // No quote, an empty code or a mainland security the user may not see shows dashes. Returning
    // before the code is stored means that a form that has shown no quote yet has nothing for
    // confirm or cancel to act on.
    if (!quote || quote->code.empty() ||
        (ReportBase::isChinaMarket(quote->code) && m_mainlandPermission && !m_mainlandPermission())) {
        removeDataSource();
        return;
    }
    const std::string code = quote->code;
    // Code and quote are stored together, so whenever a code is known there is also a last price
    // for the check in sureButtonAction.
    m_stockCode = code;
    m_saveQuote = quote;
    const std::string& name = quote->name;
    const float nominal = quote->nominal;
    const float prevclose = quote->prevClose;
    const std::string displayCode = ReportBase::getStockTypeWithCode(code);
    const QString price =
        QString::fromStdString(ReportBase::formatPrice(code, nominal) + " " +
                               Preferences::getArrowStringWithNomailPrice(nominal, prevclose));
    const QString change = QString::fromStdString(Preferences::formatchgPer(quote->changePercent) + "  " +
                                                  PriceChangeText::of(code, quote->change, nominal));
    // An unchanged price takes the form's dark grey instead of asking for a rise or fall colour.
    const QColor color =
        nominal != prevclose
            ? ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(nominal, prevclose))
            : kDarkGrey;
    setHeader(!name.empty() ? QString::fromStdString(name) : QStringLiteral("--"), price,
              displayCode.empty() ? QStringLiteral("--") : QString::fromStdString(displayCode), change,
              color);
    // Quotes keep coming while the user types, so the alert is copied once only; a second copy
    // would overwrite the edits. Without an alert the flag stays off, and a later call that brings
    // one can still fill the form.
    if (!alert || m_isHavedShow) {
        return;
    }
    // The boxes first, while the entries are still empty: confirm waits until the user starts editing.
    setBoxState(m_upTObutton, alert->isupTOfloat);
    setBoxState(m_downTObutton, alert->isdownTOfloat);
    setBoxState(m_dayED_TObutton, alert->isdayED_TOfloat);
    // Zero means once a day, any other value means only once; exactly one radio ends up checked.
    m_chooseTObutton2->setChecked(alert->isOfferAction != 0);
    m_chooseTObutton1->setChecked(alert->isOfferAction == 0);
    const std::pair<float, QLineEdit*> entries[] = {{alert->upTOfloat, m_upTOField},
                                                    {alert->downTOfloat, m_downTOField},
                                                    {alert->dayED_TOfloat, m_dayED_TOField}};
    for (const auto& [value, field] : entries) {
        // Zero counts as no threshold and leaves the entry empty rather than showing a 0.
        if (value != 0) {
            field->setText(QString::fromStdString(PriceAlertForm::entryText(value)));
        }
    }
    m_isHavedShow = true;
}

void StockDetailOfOfferTORemindView::showNotice(const std::string& key) {
    m_redNotic->setText(remindText(key));
    m_redNotic->setVisible(true);
}

void StockDetailOfOfferTORemindView::sureButtonAction() {
    // Repeats part of the button's condition because this method is public and can be called
    // without a click; it returns without a notice.
    if (m_stockCode.empty() ||
        !(m_upTObutton->isChecked() || m_downTObutton->isChecked() || m_dayED_TObutton->isChecked())) {
        return;
    }
    // Clears the last failure first, so an old message does not stay beside a new attempt.
    m_redNotic->clear();
    m_redNotic->setVisible(false);
    PriceAlertEntries entries;
    entries.upTO = m_upTOField->text().toStdString();
    entries.downTO = m_downTOField->text().toStdString();
    entries.dayED = m_dayED_TOField->text().toStdString();
    entries.upTOOn = m_upTObutton->isChecked();
    entries.downTOOn = m_downTObutton->isChecked();
    entries.dayEDOn = m_dayED_TObutton->isChecked();
    // Once a day is also the fallback if neither radio is checked.
    entries.offerAction = m_chooseTObutton1->isChecked()   ? PriceAlertRecord::kOnceADay
                          : m_chooseTObutton2->isChecked() ? PriceAlertRecord::kOnlyOnce
                                                           : PriceAlertRecord::kOnceADay;
    const float lastPrice = m_saveQuote ? m_saveQuote->nominal : 0;
    const PriceAlertCheck check = PriceAlertForm::check(m_stockCode, entries, lastPrice);
    // A message means the check failed: the form stays open and one entry is emptied, the rise-to
    // one when the check names it and the fall-to one otherwise. Its box stays ticked, since clear
    // from code does not reach textDidChange.
    if (!check.messageKey.empty()) {
        showNotice(check.messageKey);
        (check.clear == PriceAlertCheck::Field::UpTO ? m_upTOField : m_downTOField)->clear();
        return;
    }
    // The check may give neither a message nor a record; then nothing is sent and the form stays
    // open.
    if (!check.record) {
        return;
    }
    // The service says itself when it refuses; the form is done either way.
    if (m_service) {
        m_service->addPriceNoticSingle(*check.record);
    }
    if (m_onClose) {
        m_onClose();
    }
}

void StockDetailOfOfferTORemindView::canelButtonAction() {
    // Cancel also deletes. If a stored 5 was shown and the user unticks its box, the entry is
    // emptied, and with the other two empty as well cancel removes the alert. With text left in
    // any entry the stored alert is untouched and the edits are dropped.
    if (m_upTOField->text().isEmpty() && m_downTOField->text().isEmpty() &&
        m_dayED_TOField->text().isEmpty() && !m_stockCode.empty() && m_service) {
        m_service->removePriceNoticSingle(m_stockCode);
    }
    if (m_onClose) {
        m_onClose();
    }
}

StockDetailOfOfferTORemind::StockDetailOfOfferTORemind(std::shared_ptr<PriceAlertService> service,
                                                       std::shared_ptr<MarketDataPort> port,
                                                       const AppUser& user)
    : m_user(user),
      m_service(std::move(service)),
      m_feed(SecurityQuoteFeed::create(std::move(port), QuoteChannel::kLevel0)) {
    // The handler uses this object directly, which is why the destructor takes it off the feed.
    // The code argument is ignored because the quote carries its own.
    m_feed->setQuoteHandler([this](const std::string&, const SecurityQuote& quote) { showData(quote); });
    // US quotes are pushed only to a user with real-time rights who accepted the data terms.
    m_feed->setChannelAllowed([&user](const std::string& code) {
        // Securities outside the US always pass. A US one passes only when isUSBMP is false and
        // isUSCompliance is true, read from the user at each call.
        return !(ReportBase::isUS(code) && (user.isUSBMP() || !user.isUSCompliance()));
    });
}

StockDetailOfOfferTORemind::~StockDetailOfOfferTORemind() {
    // The handler goes first, so no quote can reach a half-destroyed editor while the feed is
    // being stopped. The feed is shared and may live longer than this object.
    m_feed->setQuoteHandler(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> StockDetailOfOfferTORemind::loadView() {
    auto view = std::make_unique<StockDetailOfOfferTORemindView>(m_user);
    // A plain pointer for later calls; ownership leaves with the returned view.
    m_view = view.get();
    m_view->setService(m_service);
    // Looks up m_onClose when the form closes, so a handler set after the view was loaded still
    // works; runForStock relies on this.
    m_view->setCloseHandler([this] {
        if (m_onClose) {
            m_onClose();
        }
    });
    return view;
}

void StockDetailOfOfferTORemind::setCloseHandler(std::function<void()> handler) {
    m_onClose = std::move(handler);
}

void StockDetailOfOfferTORemind::onItemChangeWithStockCode(const std::string& code) {
    // Choosing the same security again keeps the form and its edits as they are.
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    // Called for its effect: it loads the view, which sets the m_view used on the next line.
    view();
    // Dashes replace the previous security's figures until a quote for the new code arrives.
    m_view->removeDataSource();
    m_stockCode = code;
    m_feed->setCodes({code});
    // A snapshot taken when the code changes; pushed quotes are matched against it without asking
    // the service again. Without a service it is empty.
    m_priceNoticSeting = m_service ? m_service->activeAlerts() : std::vector<PriceAlertRecord>{};
    // Off screen nothing is requested; viewWillAppear does the update later.
    if (isDisplayInScreen()) {
        update();
    }
}

void StockDetailOfOfferTORemind::viewWillAppear() {
    m_feed->appear();
    update();
}

void StockDetailOfOfferTORemind::viewWillDisappear() {
    m_feed->disappear();
}

void StockDetailOfOfferTORemind::update() {
    if (m_stockCode.empty()) {
        return;
    }
    // The cached quote fills the form at once if there is one, otherwise the header shows dashes
    // until the feed delivers.
    showData(m_feed->cachedQuote(m_stockCode));
    m_feed->update();
}

void StockDetailOfOfferTORemind::showData(const std::optional<SecurityQuote>& quote) {
    if (!m_view) {
        return;
    }
    std::optional<PriceAlertRecord> alert;
    if (quote) {
        // Matched by the quote's own code, not by m_stockCode, so a quote is paired with the alert
        // of its own security.
        alert = PriceAlertForm::alertOf(m_priceNoticSeting, quote->code);
    }
    m_view->showData(quote, alert);
}

void StockDetailOfOfferTORemind::runForStock(const std::string& code,
                                             std::shared_ptr<PriceAlertService> service,
                                             std::shared_ptr<MarketDataPort> port, const AppUser& user) {
    // The editor lives on the stack, which works because this function does not return until the
    // modal loop ends.
    StockDetailOfOfferTORemind editor(std::move(service), std::move(port), user);
    editor.onItemChangeWithStockCode(code);
    auto panel = Panel::panelWithViewController(nullptr, QRect());
    panel->setWindowTitle(remindText("提醒设置"));
    panel->setContentView(std::unique_ptr<QWidget>(editor.view()));
    panel->resize(StockDetailOfOfferTORemindView::kWidth, StockDetailOfOfferTORemindView::kHeight);
    Panel* window = panel.get();
    // The raw pointer stays valid because the panel is held here until after the loop.
    editor.setCloseHandler([window] { window->close(); });
    // Confirm, cancel and the window's own close button all end in finished, so each of them stops
    // the loop; without this the call would never return.
    QObject::connect(window, &QDialog::finished, [] { ModalLoop::stopModal(); });
    panel->show();
    ModalLoop::run(window);
}

}  // namespace kq
