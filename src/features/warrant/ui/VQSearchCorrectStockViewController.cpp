/*
 * Builds the search form for warrants or CBBCs and runs one search at a time from it. The
 * constructor picks the choices and ranges by type; Confirm copies the controls into the query's
 * conditions, sends the search and starts a timeout. The search then ends by an answer, by the
 * timeout or by the dialog being hidden, and each of these enables Confirm again. setCallBack has
 * to be called before the first search, because the handler it installs is what stops the timer
 * and closes the dialog on an answer.
 */
#include "features/warrant/ui/VQSearchCorrectStockViewController.h"

#include "features/warrant/ui/VQWarrantSearchTableView.h"
#include "foundation/AppSetting.h"
#include "ui/KQWindowFrameView.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace kq {

namespace {

using Range = WarrantSearchConditions::Range;

constexpr int kFrameHeight = 22;

// The colour goes into the WindowText role, which QLabel draws its text with, on a copy of the
// palette so the other roles stay as they were.
QLabel* conditionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appSecondColor"));
    label->setPalette(palette);
    return label;
}

// Entries keep the order given, and the callers rely on it: the index of the chosen entry becomes
// the value sent.
QComboBox* choiceList(const std::vector<QString>& entries, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const QString& entry : entries) {
        list->addItem(entry);
    }
    list->setFixedHeight(22);
    return list;
}

}  // namespace

// The order of steps matters in places: the menu call supplies the table view used after it, and
// the range fields have to exist before the grid places them.
VQSearchCorrectStockViewController::VQSearchCorrectStockViewController(std::shared_ptr<QuotesPort> port,
                                                                       std::vector<std::string> issuers,
                                                                       QWidget* parent, int type)
    : QWidget(parent),
      m_type(type),
      m_query(std::make_shared<WarrantSearchQuery>(std::move(port))),
      m_windowFrameView(new KQWindowFrameView(this)),
      m_zichanButton(new QPushButton(this)) {
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("main-windowBG"));
    const bool bullBear = type == kBullBearType;
    // Replaces the conditions whole, so the kind is fixed before any control is read and InitWAOpt
    // has run for it.
    m_query->conditions() = WarrantSearchConditions(bullBear ? 'N' : 'W');
    const bool english = AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish;
    // The first entry means no issuer condition. readTextFiledValue sends the entry's text, not
    // its index, so setIssue has to recognise the English wording.
    std::vector<QString> issuerEntries{localizedText("所有")};
    for (const std::string& issuer : issuers) {
        issuerEntries.push_back(QString::fromStdString(issuer));
    }
    m_faxingshangButton = choiceList(issuerEntries, this);
    // The entry's index is what reaches flagCallPut: 0 for both directions, 1 for calls or bulls,
    // 2 for puts or bears. Both variants therefore need the same order.
    m_rengourenguButton =
        bullBear
            ? choiceList({localizedText("牛证/熊证"), localizedText("牛证"), localizedText("熊证")}, this)
            : choiceList({localizedText("认购/认沽"), english ? QString("Call") : localizedText("认购"),
                          english ? QString("Put") : localizedText("认沽")},
                         this);
    // The index is sent as nTimeRelay, so "3到6个月" at index 2 sends 2. Inserting or moving an entry
    // changes the meaning of those after it.
    m_julidaoqiriButton =
        choiceList({localizedText("所有"), localizedText("3个月以内"), localizedText("3到6个月"),
                    localizedText("6到9个月"), localizedText("9到12个月"), localizedText("12个月以上")},
                   this);
    m_jianeijiawaiButton = choiceList({english ? QString("ITM/OTM") : localizedText("价内/价外"),
                                       localizedText("价内"), localizedText("价外")},
                                      this);
    // activated fires on the user's choice and not on a change made by code, so setting the index
    // from code does not enable the moneyness fields.
    connect(m_jianeijiawaiButton, &QComboBox::activated, this,
            [this](int index) { jianeijiawaiAction(index); });
    m_zichanButton->setFixedHeight(22);
    m_zichanButton->setStyleSheet("text-align: left; padding-left: 5px;");
    // The call also fills m_weakTableView through its last argument, so it has to come before the
    // connections and calls below that use the view.
    m_customMenu =
        VQWarrantSearchTableView::customMenu(VQWarrantSearchTableView::kMinWidth, &m_weakTableView);
    // QPushButton does not take ownership of its menu; m_customMenu has to keep it alive.
    m_zichanButton->setMenu(m_customMenu.get());
    // The button's width is the layout's: the list takes it each time it opens.
    connect(m_customMenu.get(), &QMenu::aboutToShow, this, [this] {
        const int width = VQWarrantSearchTableView::widthForButton(m_zichanButton->width());
        m_weakTableView->setFixedWidth(width);
        // A changed item makes the menu measure it again; it keeps its first size otherwise.
        if (QAction* item = m_customMenu->actions().value(0)) item->setData(width);
    });
    m_weakTableView->setDidSelectedModel(
        [this](const VQWarrantSearchModel& model) { didSelectedModel(model); });

    // Numbers only, read alike in every locale.
    auto* numbers = new QRegularExpressionValidator(QRegularExpression("-?[0-9]*\\.?[0-9]*"), this);
    using RangeTitle = std::pair<Range, const char*>;
    // A null title marks the moneyness row, which gets an empty label because it sits directly
    // under the ITM/OTM choice that governs it. Both variants need Moneyness and Premium, as
    // jianeijiawaiAction moves the focus to one or the other.
    const std::vector<RangeTitle> ranges =
        bullBear
            ? std::vector<RangeTitle>{{Range::Moneyness, nullptr},
                                      {Range::Premium, "溢价"},
                                      {Range::CallPrice, "收回价"},
                                      {Range::CallPriceSpread, "距收回价"},
                                      {Range::Gearing, "杠杆比率"}}
            : std::vector<RangeTitle>{{Range::Moneyness, nullptr},     {Range::Premium, "溢价"},
                                      {Range::Volatility, "引伸波幅"}, {Range::Delta, "对冲值"},
                                      {Range::Ratio, "换股比率"},      {Range::EffectiveGearing, "实际杠杆"},
                                      {Range::Strike, "行使价"}};
    for (const auto& [range, key] : ranges) {
        // Remembers which ranges this kind shows, so that reading the form touches just the fields
        // created here.
        m_ranges.push_back(range);
        for (const bool upper : {false, true}) {
            auto* field = new QLineEdit(this);
            field->setValidator(numbers);
            field->setFixedWidth(70);
            // Two slots per range, lower then upper: Premium, value 1, takes 2 and 3, and Gearing,
            // value 9, takes 18 and 19. rangeField uses the same formula, so the two have to
            // change together.
            m_rangeFields[static_cast<size_t>(range) * 2 + (upper ? 1 : 0)] = field;
        }
    }
    // Disabled to match the moneyness choice, which starts at entry 0; jianeijiawaiAction enables
    // them for any later entry.
    rangeField(Range::Moneyness, false)->setEnabled(false);
    rangeField(Range::Moneyness, true)->setEnabled(false);

    m_confirmButton = new QPushButton(localizedText("确定"), this);
    m_cancelButton = new QPushButton(localizedText("取消"), this);
    m_confirmButton->setDefault(true);
    m_confirmButton->setStyleSheet(
        "color: white; background: rgb(48, 143, 255); border: none; padding: 3px 12px;");
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmAction(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelAction(); });

    auto* grid = new QGridLayout;
    int row = 0;
    // Captures row by reference and advances it, so the calls below stack downwards in the order
    // written. The control spans columns 1 to 3, the width of a lower field, dash and upper field.
    const auto addChoice = [&](const QString& text, QWidget* control) {
        grid->addWidget(conditionLabel(text, this), row, 0);
        grid->addWidget(control, row++, 1, 1, 3);
    };
    addChoice(localizedText("相关资产"), m_zichanButton);
    addChoice(localizedText("发行商"), m_faxingshangButton);
    addChoice(localizedText(bullBear ? "牛证/熊证" : "认购/认沽"), m_rengourenguButton);
    addChoice(localizedText("距离到期日"), m_julidaoqiriButton);
    addChoice(english ? QString("ITM/OTM") : localizedText("价内/价外"), m_jianeijiawaiButton);
    for (const auto& [range, key] : ranges) {
        grid->addWidget(conditionLabel(key ? localizedText(key) : QString(), this), row, 0);
        grid->addWidget(rangeField(range, false), row, 1);
        grid->addWidget(conditionLabel("-", this), row, 2);
        grid->addWidget(rangeField(range, true), row++, 3);
    }
    m_tipLabel = new QLabel(this);
    m_tipLabel->hide();
    m_timeout = new QTimer(this);
    // Single shot, so one search times out at most once; confirmAction starts it again for the
    // next.
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(kDefaultSearchTimeout);
    connect(m_timeout, &QTimer::timeout, this, [this] { searchTimedOut(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_tipLabel);
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_confirmButton);
    auto* layout = new QVBoxLayout(this);
    // No margin at the top and sides lets the frame strip reach the edges; the body below carries
    // its own inset.
    layout->setContentsMargins(0, 0, 0, 12);
    m_windowFrameView->setFixedHeight(kFrameHeight);
    layout->addWidget(m_windowFrameView);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 0);
    body->addLayout(grid);
    body->addLayout(buttons);
    layout->addLayout(body);
    // The panel is taller than the form: the room left goes under the buttons, the strip keeps to the top.
    layout->addStretch(1);
}

VQSearchCorrectStockViewController::~VQSearchCorrectStockViewController() = default;

// Valid for the ranges this dialog lists; the constructor creates no field for the others.
QLineEdit* VQSearchCorrectStockViewController::rangeField(Range range, bool upper) const {
    return m_rangeFields[static_cast<size_t>(range) * 2 + (upper ? 1 : 0)];
}

void VQSearchCorrectStockViewController::addItems(std::vector<VQWarrantSearchModel> items) {
    m_weakTableView->addItems(std::move(items));
    // The model the view reports as last is chosen at once, so Confirm can work without the user
    // opening the list.
    if (const auto last = m_weakTableView->lastModel()) {
        didSelectedModel(*last);
    }
}

void VQSearchCorrectStockViewController::setCallBack(WarrantSearchQuery::CallBack callBack) {
    m_callBack = std::move(callBack);
    // The query keeps a handler of the dialog's own around the caller's callback. The controls are
    // made idle first, then the caller gets the result, and the dialog asks to close last. The
    // query has already ended its search by then.
    m_query->setCallBack(
        [this](const std::string& code, const std::string& name, const std::vector<std::string>& items) {
            m_timeout->stop();
            m_confirmButton->setEnabled(true);
            if (m_callBack) {
                m_callBack(code, name, items);
            }
            cancelAction();
        });
}

void VQSearchCorrectStockViewController::didSelectedModel(const VQWarrantSearchModel& model) {
    m_customMenu->close();
    // A model without a description still becomes the chosen underlying; the button just keeps its
    // earlier text.
    if (const auto text = model.description()) {
        m_zichanButton->setText(QString::fromStdString(*text));
    }
    m_query->setModel(model);
}

void VQSearchCorrectStockViewController::jianeijiawaiAction(int index) {
    // Entry 0 sets no moneyness condition, so the pair is disabled and the focus passes to the
    // premium field instead.
    const bool range = index > 0;
    rangeField(Range::Moneyness, false)->setEnabled(range);
    rangeField(Range::Moneyness, true)->setEnabled(range);
    (range ? rangeField(Range::Moneyness, false) : rangeField(Range::Premium, false))->setFocus();
}

void VQSearchCorrectStockViewController::readTextFiledValue() {
    WarrantSearchConditions& c = m_query->conditions();
    c.setIssue(m_faxingshangButton->currentText().toStdString());
    // The setters count from an empty placeholder at 0 that these lists do not have, hence the +
    // 1. Index 2 goes in as position 3 and is stored as 2; index 0 is stored as 0.
    c.setCallPutPosition(m_rengourenguButton->currentIndex() + 1);
    c.setTimeRelayPosition(m_julidaoqiriButton->currentIndex() + 1);
    c.setMoneynessPosition(m_jianeijiawaiButton->currentIndex() + 1);
    for (const Range range : m_ranges) {
        for (const bool upper : {false, true}) {
            // The conditions are not reset between searches, so an empty field leaves the bound of
            // an earlier search in force.
            c.setBound(range, upper, rangeField(range, upper)->text().toStdString());
        }
    }
}

void VQSearchCorrectStockViewController::confirmAction() {
    const auto& model = m_query->model();
    // Checked before the form is read, so a click without an underlying leaves the conditions
    // untouched and sends nothing.
    if (!model || !model->stockCode() || model->stockCode()->empty()) {
        return;
    }
    readTextFiledValue();
    // The dialog enters its waiting state only when the search was really sent; otherwise Confirm
    // stays usable and no timer runs.
    if (m_query->requestFromServer()) {
        // Keeps a second click from replacing the pending search while its answer is awaited.
        m_confirmButton->setEnabled(false);
        m_tipLabel->hide();
        m_timeout->start();
    }
}

void VQSearchCorrectStockViewController::setSearchTimeout(std::chrono::milliseconds timeout) {
    m_timeout->setInterval(timeout);
}

void VQSearchCorrectStockViewController::searchTimedOut() {
    // An answer may already have ended the search, in which case there is nothing to give up and
    // no tip to show.
    if (!m_query->isSearching()) {
        return;
    }
    // An unanswered search is given up: Confirm comes back for another try.
    m_query->cancel();
    m_confirmButton->setEnabled(true);
    // The tip stays until the next search is sent or the dialog is shown again idle.
    m_tipLabel->setText(localizedText(kTimeoutTipKey));
    m_tipLabel->show();
}

void VQSearchCorrectStockViewController::cancelAction() {
    // Shared by the Cancel button and the answer handler. It does not end a running search itself:
    // that happens in hideEvent once the dialog is hidden, and without m_close nothing happens.
    if (m_close) {
        m_close();
    }
}

void VQSearchCorrectStockViewController::hideEvent(QHideEvent* event) {
    // A search left outstanding is not heard any more: the next opening starts idle.
    m_query->cancel();
    // Together with the lines around it this undoes what confirmAction set up, so no timeout is
    // left running for a search that was dropped.
    m_timeout->stop();
    m_confirmButton->setEnabled(true);
    QWidget::hideEvent(event);
}

void VQSearchCorrectStockViewController::showEvent(QShowEvent* event) {
    // A reopened dialog starts idle, whatever the last search came to.
    m_confirmButton->setEnabled(!m_query->isSearching());
    // The tip of an earlier timeout is cleared here, since hiding the dialog leaves it in place.
    if (!m_query->isSearching()) {
        m_tipLabel->hide();
    }
    QWidget::showEvent(event);
}

}  // namespace kq
