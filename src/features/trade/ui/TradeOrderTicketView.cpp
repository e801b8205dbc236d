/*
 * Builds the order ticket's controls and keeps them in step with the ticket object that holds the
 * order's state. Clicks, typing, steps, menu choices and keys become calls on the ticket; the
 * ticket answers through the presenter, whose ticketChanged() runs refresh(), and that copies the
 * ticket's state into the controls and places them again. The controls are therefore a view of the
 * ticket and not a second store of the order. The captions are drawn text held in one
 * DrawnCaptions object and addressed by the number of their enum value, so they have to be added
 * in the enum's order. The presenter also shows the ticket's errors, tips and questions, and it
 * must be attached after the controls exist and detached before they go.
 */
#include "features/trade/ui/TradeOrderTicketView.h"
#include "foundation/JsonNumber.h"

#include "features/trade/core/TradeConfirmSending.h"

#include "features/trade/ui/TradeOrderTicketRepeatAlert.h"
#include "features/trade/ui/TradeOrderTicketStepperField.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/brokers/TraderTools.h"
#include "ui/DrawnCaptions.h"
#include "ui/LocalizedText.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"
#include "ui/ToolTipAnswer.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/LateListComboBox.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQTipsView.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <utility>

namespace kq {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QFont boldFont(int pixels) {
    QFont font;
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

// A side's tab, drawn as its former style sheet drew it: a one-point frame of the side's colour around the
// title in that colour, or, checked, filled with the colour under a white title. A sheet made each tab
// polish through the sheet machinery when made and at each paint.
class SideTab final : public QPushButton {
public:
    SideTab(const QString& title, const QColor& color, QWidget* parent)
        : QPushButton(title, parent), m_color(color) {}

protected:
    // Draws the whole tab without the style's button frame. An enabled title goes through the
    // shared line cache; a disabled one is left to the style, which knows its own disabled look.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (isChecked()) painter.fillRect(rect(), m_color);
        painter.setPen(m_color);
        // A one-pixel outline covers one pixel more than its rectangle to the right and below, so
        // the rectangle is made that much smaller to stay inside the tab.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        const QColor titleColor = isChecked() ? QColor(Qt::white) : m_color;
        const QRect titleRect = rect().adjusted(1, 1, -1, -1);
        constexpr int kTitleFlags = Qt::AlignCenter | Qt::TextShowMnemonic;
        if (isEnabled()) {
            // The style's item text of an enabled button is drawText in the text colour: drawn from the
            // title's line laid out once for the process.
            if (text().isEmpty()) return;
            painter.setPen(QPen(QBrush(titleColor), painter.pen().widthF()));
            TextLineCache::shared().drawText(painter, titleRect, kTitleFlags, text());
            return;
        }
        QPalette colors = palette();
        colors.setColor(QPalette::ButtonText, titleColor);
        style()->drawItemText(&painter, titleRect, kTitleFlags, colors, false, text(), QPalette::ButtonText);
    }

private:
    QColor m_color;
};

// The tabs are not in a button group: refresh() sets both checks from the ticket's side. Without
// focus of their own, they leave the keyboard in the field being edited when clicked.
QPushButton* sideTab(QWidget* parent, std::string_view key, const QColor& color) {
    auto* tab = new SideTab(localizedText(key), color, parent);
    tab->setCheckable(true);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setFont(boldFont(12));
    return tab;
}

constexpr std::string_view kBuyTitle = "买入";
constexpr std::string_view kSellTitle = "卖出";
constexpr std::string_view kWaitingTitle = "Loading…";

XQButton* orderButton(QWidget* parent, std::string_view key, const QColor& color) {
    TextAttributes attributes;
    QFont font;
    font.setPixelSize(14);
    attributes.font = font;
    attributes.foregroundColor = QColor(Qt::white);
    auto button = XQButton::highlightButtonWithTitle(localizedText(key), color, attributes);
    // The parent takes ownership before the smart pointer gives it up, so the button has an owner
    // throughout.
    button->setParent(parent);
    return button.release();
}

QComboBox* popUp(QWidget* parent) {
    auto* box = new LateListComboBox(parent);
    box->setFont(boldFont(12));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// The position in the list is the price level given to the ticket: 0 leaves the price free and 1
// to 5 name a level of the opposite side, so a buy lists the 卖 levels and a sell the 买 levels.
// Reordering the titles would change what a choice does.
const char* const kBuyPriceMenu[] = {"不锁定价", "卖1", "卖2", "卖3", "卖4", "卖5"};
const char* const kSellPriceMenu[] = {"不锁定价", "买1", "买2", "买3", "买4", "买5"};
// Here too the ticket gets just the position, so both lists keep the same order: one lot, a
// quarter, a third, a half, all. The buy list counts from the funds and the sell list from the
// holding.
const char* const kBuyQuantityMenu[] = {"每手买入", "1/4资金买入", "1/3资金买入", "1/2资金买入",
                                        "全部资金买入"};
const char* const kSellQuantityMenu[] = {"每手卖出", "1/4持仓卖出", "1/3持仓卖出", "1/2持仓卖出",
                                         "全部持仓卖出"};

template <size_t N>
QStringList localizedList(const char* const (&keys)[N]) {
    QStringList list;
    for (const char* key : keys)
        list << localizedText(key);
    return list;
}

// setText() moves the cursor to the end and drops the selection and the undo history. The field is
// therefore left alone when the ticket sends back just what the user typed, so editing in the
// middle of a number can go on.
void setTextIfChanged(QLineEdit* field, const std::string& text) {
    const QString value = q(text);
    if (field->text() != value) field->setText(value);
}

// Whether a pull-down lists exactly these choices, in this order.
bool listsChoices(const QComboBox* popUp, const std::vector<TradeOrderTicket::Choice>& choices) {
    // The count is compared first, so the loop below can index the choices by the box's rows
    // without running past their end.
    if (popUp->count() != static_cast<int>(choices.size())) return false;
    for (int i = 0; i < popUp->count(); ++i) {
        const auto& [id, title] = choices[static_cast<size_t>(i)];
        if (popUp->itemData(i).toInt() != id || popUp->itemText(i) != q(title)) return false;
    }
    return true;
}

}  // namespace

// ---- presenter ----

void TradeOrderTicketViewPresenter::showError(const std::string& text) {
    // The prompt appears over the view's parent where there is one, else over the view. Once the
    // view is detached there is no host and the prompt is shown without one.
    QWidget* host = m_view ? (m_view->parentWidget() ? m_view->parentWidget() : m_view.data()) : nullptr;
    if (host) {
        XQPromptView::showError(q(text), host);
    } else {
        XQPromptView::showError(q(text));
    }
}

void TradeOrderTicketViewPresenter::showTip(const std::string& text, bool price) {
    // A tip needs a field to point at, so without a view it is dropped. The field's geometry is
    // already in the view's coordinates, as the field is its direct child.
    if (!m_view) return;
    QWidget* field = price ? static_cast<QWidget*>(m_view->priceField()) : m_view->quantityField();
    QFont font;
    font.setPixelSize(10);
    XQTipsView::showRelativeToRect(QRectF(field->geometry()), m_view, 3, q(text), font);
}

// Blocks until the user answers. Only the OK response counts as consent; every other way out of
// the dialog reads as a no.
bool TradeOrderTicketViewPresenter::ask(const std::string& content) {
    return JZVConfirmView::runModalWithTitle(localizedText("提示"), q(content)) ==
           JZVConfirmView::kResponseOK;
}

void TradeOrderTicketViewPresenter::showRepeatWarning() {
    TradeOrderTicketRepeatAlert::run(m_view);
}

bool TradeOrderTicketViewPresenter::askAfterFeeFailure(const std::string& message) {
    return JZVConfirmView::runModalWithTitle(localizedText("提示"), q(message), localizedText("取消"),
                                             localizedText("确定")) == JZVConfirmView::kResponseOK;
}

void TradeOrderTicketViewPresenter::showLoginNeeded(const std::string& org) {
    // The login panel comes first. The message is the fallback for a ticket without a view or one
    // that was lent no way to open the panel.
    if (m_view && m_view->openTradeLogin(org)) return;
    showError(localizedText(TradeOrderTicket::kKeyLoginFirst).toStdString());
}

void TradeOrderTicketViewPresenter::ticketChanged() {
    // Changes the ticket reports before the view is attached are dropped here; the constructor
    // makes up for them with its own refresh().
    if (m_view) m_view->refresh();
}

// ---- the view ----

TradeOrderTicketView::Arrangement TradeOrderTicketView::arrangementFor(uint64_t lang,
                                                                       const std::string& org) {
    // The language is decided before the broker: an English ticket of the JQW broker gets the
    // English arrangement, and with it no cash and margin rows.
    if (lang == AppSetting::kLangEnglish) return Arrangement::English;
    return org == TradeOrderTicket::kOrgJQW ? Arrangement::JQW : Arrangement::Standard;
}

TradeOrderTicketView::TradeOrderTicketView(QWidget* parent, std::shared_ptr<MarketDataPort> port,
                                           TradeInstancetype& sessions, const AppUser& user,
                                           const AppSetting& settings,
                                           std::shared_ptr<TradeOrderTicketViewPresenter> presenter,
                                           Lent lent)
    : QWidget(parent),
      m_presenter(presenter ? std::move(presenter) : std::make_shared<TradeOrderTicketViewPresenter>()),
      m_settings(settings),
      m_lent(std::move(lent)) {
    m_arrangement = arrangementFor(m_settings.lang(), user.currTradeOrg().value_or(""));
    // The ticket has to exist before build(), which asks it for its side and for the rows it shows
    // when it fills the menus and places the controls.
    m_ticket = TradeOrderTicket::create(m_presenter, std::move(port), sessions, user);
    m_ticket->setConfirmationOpener(m_lent.confirmations);
    build();
    // Attached only now, because from here on a change in the ticket runs refresh(), which uses
    // the controls that build() makes.
    m_presenter->attach(this);
    fillMarkets();
    refresh();
}

TradeOrderTicketView::~TradeOrderTicketView() {
    // The presenter is shared and may outlive the view, so it must forget the view before the
    // controls are gone.
    m_presenter->attach(nullptr);
}

bool TradeOrderTicketView::openTradeLogin(const std::string& org) const {
    // A copy: the panel runs modally, and the ticket may be gone when it returns.
    const TradeLoginOpener opener = m_lent.openTradeLogin;
    if (!opener) return false;
    opener(org);
    return true;
}

void TradeOrderTicketView::build() {
    const QColor title = ThemeColors::colorWithName("trade-title");
    const QColor text = ThemeColors::colorWithName("g-appColor");
    // The order of the addCaption() calls below is the order of the Caption enum, also where
    // controls are made in between. A new caption needs the same position in both, or texts and
    // places would go to the wrong one.
    m_captions = std::make_unique<DrawnCaptions>(*this);
    addCaption(Caption::BuySell, localizedText("买卖"), title);
    m_buyTab = sideTab(this, "买入", kBuyColor);
    m_sellTab = sideTab(this, "卖出", kSellColor);
    addCaption(Caption::Market, localizedText("市场"), title);
    addCaption(Caption::Type, localizedText("盘型"), title);
    addCaption(Caption::Code, localizedText("代码"), title);
    addCaption(Caption::Name, {}, text);
    addCaption(Caption::Price, localizedText("价格"), title);
    addCaption(Caption::StopLoss, localizedText("止损价"), title);
    addCaption(Caption::Quantity, localizedText("数量"), title);
    addCaption(Caption::MaxBuy, localizedText("可买"), title);
    addCaption(Caption::MaxSell, localizedText("可卖"), title);
    addCaption(Caption::MaxBuyValue, QStringLiteral("0"), kBuyColor);
    addCaption(Caption::MaxSellValue, QStringLiteral("0"), kSellColor);
    addCaption(Caption::Cash, localizedText("现金可买"), title);
    addCaption(Caption::Margin, localizedText("融资可买"), title);
    addCaption(Caption::CashValue, QStringLiteral("--"), kBuyColor);
    addCaption(Caption::MarginValue, QStringLiteral("--"), kBuyColor);
    addCaption(Caption::Reference, localizedText("参考金额(港币):"), title);
    m_marketPopUp = popUp(this);
    m_typePopUp = popUp(this);
    // The owner may lend its own search control for the code. A pick from its list comes back
    // through pickCode(), while Return in its text field goes to chooseCode().
    if (m_lent.codeSearch) {
        auto search = m_lent.codeSearch(
            this, [this](const std::string& code, const std::string& name) { pickCode(code, name); });
        m_codeControl = search.widget;
        m_codeField = search.textField;
        m_setSearchFilter = std::move(search.setMarketType);
    }
    // Without a complete search control, a plain line edit serves as both the control that is
    // placed and the field that is read, and there is no list to filter.
    if (!m_codeControl || !m_codeField) {
        m_codeField = new QLineEdit(this);
        m_codeControl = m_codeField;
        m_setSearchFilter = nullptr;
    }
    m_codeField->setFont(boldFont(12));
    if (m_setSearchFilter) {
        // The search starts over all markets; refresh() narrows it once a security is loaded. The
        // last filter sent is remembered so that it is sent again only when it changes.
        m_searchFilter = kTradeSearchAllMarkets;
        m_setSearchFilter(m_searchFilter);
    }
    m_price = new TradeOrderTicketStepperField(this);
    m_price->setLocksOnChoice(true);
    m_stopLoss = new TradeOrderTicketStepperField(this);
    m_stopLoss->setMenuButtonShown(false);
    m_quantity = new TradeOrderTicketStepperField(this);
    m_quantity->setSelectFlag(false);
    addCaption(Caption::ReferenceValue, QStringLiteral("0"), text);
    m_buyButton = orderButton(this, kBuyTitle, kBuyColor);
    m_sellButton = orderButton(this, kSellTitle, kSellColor);
    // The user's setting decides which colour means a rise. With green for up, the upper limit is
    // green and the lower red; otherwise the two are swapped.
    const bool greenUp = m_settings.isGreenUP();
    addCaption(Caption::LimitUp, localizedText("涨停"), text, 11);
    addCaption(Caption::LimitUpValue, {}, ThemeColors::colorWithName(greenUp ? "g-green" : "g-red"), 11);
    addCaption(Caption::LimitDown, localizedText("跌停"), text, 11);
    addCaption(Caption::LimitDownValue, {}, ThemeColors::colorWithName(greenUp ? "g-red" : "g-green"), 11);

    // The cash and margin captions exist in every arrangement, so that the numbering holds, but
    // only the JQW one places and shows them.
    const bool jqwRows = m_arrangement == Arrangement::JQW;
    for (const Caption row : {Caption::Cash, Caption::CashValue, Caption::Margin, Caption::MarginValue})
        showCaption(row, jqwRows);

    // Side, market and price type.
    connect(m_buyTab, &QPushButton::clicked, this, [this] { m_ticket->setBuySide(true); });
    connect(m_sellTab, &QPushButton::clicked, this, [this] { m_ticket->setBuySide(false); });
    // activated comes from the user's choice alone, not from setCurrentIndex(), so refresh() can
    // move the selection without sending the market back to the ticket. The price types depend on
    // the market and are listed anew after it is set.
    connect(m_marketPopUp, &QComboBox::activated, this, [this](int index) {
        m_ticket->setMarket(m_marketPopUp->itemData(index).toInt());
        fillPriceTypes();
    });
    connect(m_typePopUp, &QComboBox::activated, this,
            [this](int index) { m_ticket->setPriceType(m_typePopUp->itemData(index).toInt()); });
    connect(m_codeField, &QLineEdit::returnPressed, this, [this] { chooseCode(); });

    // Typing, steps and menus go to the ticket; it tells the view back through refresh().
    connect(m_price->textField(), &QLineEdit::textEdited, this,
            [this](const QString& value) { m_ticket->editPrice(value.toStdString()); });
    connect(m_stopLoss->textField(), &QLineEdit::textEdited, this,
            [this](const QString& value) { m_ticket->editStopLoss(value.toStdString()); });
    connect(m_quantity->textField(), &QLineEdit::textEdited, this,
            [this](const QString& value) { m_ticket->editQuantity(value.toStdString()); });
    // A step only asks the ticket to change its value. The new text reaches the field through
    // refresh(), as the stepper does no sums.
    m_price->onStepUp([this] { m_ticket->stepPrice(true); });
    m_price->onStepDown([this] { m_ticket->stepPrice(false); });
    m_stopLoss->onStepUp([this] { m_ticket->stepStopLoss(true); });
    m_stopLoss->onStepDown([this] { m_ticket->stepStopLoss(false); });
    m_quantity->onStepUp([this] { m_ticket->stepQuantity(true); });
    m_quantity->onStepDown([this] { m_ticket->stepQuantity(false); });
    // Index 0 frees the price, so the cursor goes there for typing. A level locks the price, so
    // the next thing to enter is the quantity.
    m_price->onChoice([this](int index) {
        m_ticket->choosePriceLevel(index);
        focusField(index == 0 ? m_price : m_quantity);
    });
    m_quantity->onChoice([this](int index) { m_ticket->chooseQuantityMenu(index); });
    connect(m_buyButton, &QAbstractButton::clicked, this, [this] { m_ticket->submit(true); });
    connect(m_sellButton, &QAbstractButton::clicked, this, [this] { m_ticket->submit(false); });
    // The notification carries the number of orders still unanswered: 1 or more puts the waiting
    // title on the buttons and 0 takes it off. A count that is missing or is not a number is read
    // as 0, so the buttons do not stay on the waiting title.
    m_outstanding = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeConfirmSending::kNotificationOutstanding), [this](const Notification& notification) {
            const auto count = notification.userInfo.find(std::string(TradeConfirmSending::kUserInfoCount));
            showWaiting(count != notification.userInfo.end() && count->is_number() &&
                        JsonNumber::of<size_t>(*count).value_or(0) > 0);
        });
    // Each stepper already filters its own line edit. Qt asks the filter installed last first, so
    // the view sees a key before the stepper and before the line edit itself.
    for (auto* field : {m_price, m_stopLoss, m_quantity})
        field->textField()->installEventFilter(this);
    m_menusForBuy = false;
    fillMenus();
    arrange();
}

void TradeOrderTicketView::fillMenus() {
    const bool buy = m_ticket->isBuy();
    // Replacing the items deletes their actions and check marks, so it is done only when the side
    // has changed. The flag has to change together with the lists, as refresh() calls this on each
    // pass.
    if (buy == m_menusForBuy) return;
    m_menusForBuy = buy;
    m_price->setItems(buy ? localizedList(kBuyPriceMenu) : localizedList(kSellPriceMenu));
    m_quantity->setItems(buy ? localizedList(kBuyQuantityMenu) : localizedList(kSellQuantityMenu));
}

void TradeOrderTicketView::fillMarkets() {
    // Refilling a box leaves its first row current, whatever the ticket's market is. refresh()
    // moves the selection afterwards, and the price types follow because they belong to the
    // market.
    m_marketPopUp->clear();
    for (const auto& [id, title] : m_ticket->markets())
        m_marketPopUp->addItem(q(title), id);
    fillPriceTypes();
}

void TradeOrderTicketView::fillPriceTypes() {
    m_typePopUp->clear();
    for (const auto& [id, title] : m_ticket->priceTypes())
        m_typePopUp->addItem(q(title), id);
}

// Places everything by fixed coordinates for the arrangement in use. The rows below the price move
// with the stop-loss and limit rows, so this has to run again whenever one of those appears or
// goes.
void TradeOrderTicketView::arrange() {
    const bool stop = m_ticket->showsStopLoss();
    const int dy = stop ? 10 : 0;
    const auto place = [](QWidget* widget, int x, int y, int w, int h) { widget->setGeometry(x, y, w, h); };
    if (m_arrangement == Arrangement::English) {
        placeCaption(Caption::BuySell, 10, 2, 55, 20);
        place(m_buyTab, 68, 4, 62, 20);
        place(m_sellTab, 130, 4, 62, 20);
        placeCaption(Caption::Market, 10, 28, 55, 20);
        place(m_marketPopUp, 70, 30, 121, 17);
        placeCaption(Caption::Type, 10, 56, 55, 20);
        place(m_typePopUp, 70, 58, 121, 17);
        placeCaption(Caption::Code, 10, 83, 55, 20);
        // The search hint runs longer in English ("Code/Pinyin/Name"): the entry takes the name's width.
        place(m_codeControl, 67, 84, 145, 22);
        placeCaption(Caption::Name, 67, 106, 145, 20);
        placeCaption(Caption::Price, 10, 128, 55, 23);
        place(m_price, 67, 131, 127, 21);
        // Beside the limit row the stop-loss row takes the band the switch opens under it; alone it takes
        // the limit row's place, so that the order button stays inside the pane.
        const bool underLimits = stop && m_ticket->showsLimitPrices();
        // With both rows shown the stop-loss row moves down by 10 pixels; alone it stays at 153,
        // over the place of the hidden limits.
        const int stopDy = underLimits ? dy : 0;
        placeCaption(Caption::StopLoss, 10, 153 + stopDy, 55, 18);
        place(m_stopLoss, 67, 155 + stopDy, 127, 18);
        placeCaption(Caption::LimitUp, 10, 154, 47, 15);
        placeCaption(Caption::LimitUpValue, 57, 154, 45, 15);
        placeCaption(Caption::LimitDown, 102, 154, 60, 15);
        placeCaption(Caption::LimitDownValue, 162, 154, 50, 15);
        // The rows from the quantity down hang on this one number: 171 without a stop-loss, 193
        // with it under the limits and 176 with it alone. In the last case the stepper starts at
        // 155 and, at its least height of 21, ends just at 176.
        const int qty = 171 + (underLimits ? 22 : stop ? 5 : 0);
        placeCaption(Caption::Quantity, 10, qty, 55, 20);
        place(m_quantity, 67, qty + 1, 127, 21);
        placeCaption(Caption::MaxBuy, 10, qty + 23, 42, 20);
        placeCaption(Caption::MaxBuyValue, 53, qty + 23, 65, 20);
        placeCaption(Caption::MaxSell, 118, qty + 23, 45, 20);
        placeCaption(Caption::MaxSellValue, 163, qty + 23, 65, 20);
        placeCaption(Caption::Reference, 10, qty + 46, 125, 20);
        // The value takes the width left over; a view narrower than 135 pixels gives 0 and not a
        // negative width.
        placeCaption(Caption::ReferenceValue, 135, qty + 46, std::max(0, width() - 135), 20);
        // Both order buttons share one place, as refresh() shows only the button of the current
        // side.
        place(m_buyButton, 25, qty + 78, 160, 23);
        place(m_sellButton, 25, qty + 78, 160, 23);
        // The least height ends with the order button: it starts at qty + 78 and is 23 high, so a
        // quantity row at 171 gives 272.
        setMinimumSize(kEnglishWidth, qty + 101);
        return;
    }
    placeCaption(Caption::BuySell, 10, 2, 30, 20);
    place(m_buyTab, 43, 4, 62, 20);
    place(m_sellTab, 105, 4, 62, 20);
    placeCaption(Caption::Market, 10, 28, 30, 20);
    place(m_marketPopUp, 45, 30, 121, 17);
    placeCaption(Caption::Type, 10, 56, 30, 20);
    place(m_typePopUp, 45, 58, 121, 17);
    placeCaption(Caption::Code, 10, 83, 30, 20);
    place(m_codeControl, 42, 84, 127, 22);
    placeCaption(Caption::Name, 42, 106, 145, 20);
    placeCaption(Caption::Price, 10, 128, 30, 23);
    place(m_price, 42, 131, 127, 21);
    placeCaption(Caption::StopLoss, 0, 153, 42, 23);
    place(m_stopLoss, 42, 157, 127, 21);
    placeCaption(Caption::LimitUp, 31, 154, 27, 15);
    placeCaption(Caption::LimitUpValue, 58, 154, 50, 15);
    placeCaption(Caption::LimitDown, 112, 154, 27, 15);
    placeCaption(Caption::LimitDownValue, 139, 154, 50, 15);
    // With a stop-loss the quantity row starts at 181, just clear of the stop-loss stepper, which
    // runs from 157 to 178.
    const int qty = 171 + dy;
    placeCaption(Caption::Quantity, 10, qty, 30, 20);
    place(m_quantity, 42, qty + 1, 127, 21);
    // This is the top of the amount row, and the order button and the least height are counted
    // from it. Rows are 23 pixels apart: two steps below the quantity in the standard arrangement,
    // five in the JQW one, so a quantity row at 171 puts it at 217 or at 286.
    int fee = qty + 46;
    if (m_arrangement == Arrangement::JQW) {
        placeCaption(Caption::Cash, 10, qty + 23, 56, 20);
        placeCaption(Caption::CashValue, 67, qty + 23, 90, 20);
        placeCaption(Caption::Margin, 10, qty + 46, 56, 20);
        placeCaption(Caption::MarginValue, 67, qty + 46, 90, 20);
        placeCaption(Caption::MaxSell, 10, qty + 69, 56, 20);
        placeCaption(Caption::MaxSellValue, 67, qty + 69, 90, 20);
        placeCaption(Caption::MaxBuy, 10, qty + 92, 62, 20);
        placeCaption(Caption::MaxBuyValue, 73, qty + 92, 105, 20);
        fee = qty + 115;
    } else {
        placeCaption(Caption::MaxBuy, 10, qty + 23, 28, 20);
        placeCaption(Caption::MaxBuyValue, 39, qty + 23, 65, 20);
        placeCaption(Caption::MaxSell, 104, qty + 23, 28, 20);
        placeCaption(Caption::MaxSellValue, 132, qty + 23, 65, 20);
    }
    // The amount caption and value take the size of their texts: a longer currency moves the value.
    const QSize captionSize = m_captions->sizeHint(static_cast<size_t>(Caption::Reference));
    placeCaption(Caption::Reference, 10, fee, captionSize.width(), 20);
    // The value starts where the caption's text ends and keeps at least 40 pixels, even for a
    // single digit.
    placeCaption(Caption::ReferenceValue, 10 + captionSize.width(), fee,
                 std::max(m_captions->sizeHint(static_cast<size_t>(Caption::ReferenceValue)).width(), 40),
                 20);
    place(m_buyButton, 16, fee + 28, 156, 23);
    place(m_sellButton, 16, fee + 28, 156, 23);
    setMinimumSize(kStandardWidth, fee + 51);
}

// Copies the whole state of the ticket into the controls, whatever changed. It relies on setters
// that do not emit the signals wired in build(), so nothing here is taken for input by the user.
void TradeOrderTicketView::refresh() {
    // A change reported while this runs is dropped rather than starting a second pass inside the
    // first.
    if (m_refreshing) return;
    m_refreshing = true;
    const auto& t = *m_ticket;
    m_buyTab->setChecked(t.isBuy());
    m_sellTab->setChecked(!t.isBuy());
    // The menus of the side come before the price level is marked: GetItemTitle() marks and reads
    // the items, and would otherwise use those of the other side.
    fillMenus();
    // Each side keeps its own lock: the field shows the one of the side in view.
    setCaption(Caption::Price, m_price->GetItemTitle(t.priceLevel()));
    // The broker, and with it its configured markets and order types, is often known only after the view
    // was made.
    if (!listsChoices(m_marketPopUp, t.markets())) fillMarkets();
    // The lists are compared first because a refill on every pass would throw away the current
    // row. They have to be right before the selections below are looked up in them.
    if (!listsChoices(m_typePopUp, t.priceTypes())) fillPriceTypes();
    // A market missing from the list gives -1 and leaves the selection as it is. The price types
    // are refilled in either case, which is why their own selection is set only after this block.
    if (m_marketPopUp->currentData().toInt() != t.market()) {
        const int index = m_marketPopUp->findData(t.market());
        if (index >= 0) m_marketPopUp->setCurrentIndex(index);
        fillPriceTypes();
    }
    if (m_typePopUp->currentData().toInt() != t.priceType()) {
        const int index = m_typePopUp->findData(t.priceType());
        if (index >= 0) m_typePopUp->setCurrentIndex(index);
    }
    // A code being typed is not overwritten by a refresh that quotes or account data may set off;
    // the loaded code returns once the field has lost the focus.
    if (!m_codeField->hasFocus()) showLoadedCode();
    // The list searches the loaded security's market.
    if (m_setSearchFilter && !t.stockCode().empty()) {
        const uint64_t filter = tradeSearchFilterOfMarket(t.market());
        if (filter != m_searchFilter) {
            m_searchFilter = filter;
            m_setSearchFilter(filter);
        }
    }
    // A long English name ends cut in its fixed place, whole in the tooltip.
    m_captions->setElidedText(static_cast<size_t>(Caption::Name), q(t.stockName()));
    // These three go through the comparison so that a refresh caused by typing does not disturb
    // the field being typed in.
    setTextIfChanged(m_price->textField(), t.priceText());
    setTextIfChanged(m_stopLoss->textField(), t.stopLossText());
    setTextIfChanged(m_quantity->textField(), t.quantityText());
    m_price->setFieldEnabled(t.priceEnabled());
    showCaption(Caption::StopLoss, t.showsStopLoss());
    m_stopLoss->setVisible(t.showsStopLoss());
    const bool limits = t.showsLimitPrices();
    for (const Caption caption :
         {Caption::LimitUp, Caption::LimitUpValue, Caption::LimitDown, Caption::LimitDownValue}) {
        showCaption(caption, limits);
    }
    setCaption(Caption::LimitUpValue, q(t.limitUpText()));
    setCaption(Caption::LimitDownValue, q(t.limitDownText()));
    setCaption(Caption::MaxBuyValue, q(t.maxBuyText()));
    setCaption(Caption::MaxSellValue, q(t.maxSellText()));
    setCaption(Caption::CashValue, q(t.cashMaxBuyText()));
    setCaption(Caption::MarginValue, q(t.marginMaxBuyText()));
    setCaption(Caption::Reference, localizedText(t.referenceCaptionKey()));
    // An amount the ticket cannot give yet is empty and is shown as 0, the same text the caption
    // starts with.
    setCaption(Caption::ReferenceValue,
               t.referenceText().empty() ? QStringLiteral("0") : q(t.referenceText()));
    m_buyButton->setVisible(t.isBuy());
    m_sellButton->setVisible(!t.isBuy());
    m_buyButton->setEnabled(t.buyButtonEnabled());
    m_sellButton->setEnabled(t.sellButtonEnabled());
    // Placing comes last, as the amount row is measured from the texts set above and the rows
    // depend on what is shown.
    arrange();
    m_refreshing = false;
}

void TradeOrderTicketView::addCaption(Caption caption, const QString& text, const QColor& color, int pixels) {
    // The returned index must equal the enum value, since the other caption methods cast the enum
    // to find their entry. The attribute is there for builds in which Q_ASSERT expands to nothing
    // and the variable has no other use.
    [[maybe_unused]] const size_t index = m_captions->add(text, boldFont(pixels), color);
    Q_ASSERT(index == static_cast<size_t>(caption));
}

void TradeOrderTicketView::setCaption(Caption caption, const QString& text) {
    m_captions->setText(static_cast<size_t>(caption), text);
}

void TradeOrderTicketView::placeCaption(Caption caption, int x, int y, int w, int h) {
    m_captions->setGeometry(static_cast<size_t>(caption), QRect(x, y, w, h));
}

void TradeOrderTicketView::showCaption(Caption caption, bool shown) {
    m_captions->setShown(static_cast<size_t>(caption), shown);
}

QString TradeOrderTicketView::captionText(Caption caption) const {
    return m_captions->at(static_cast<size_t>(caption)).value;
}

QRect TradeOrderTicketView::captionRect(Caption caption) const {
    return m_captions->at(static_cast<size_t>(caption)).rect;
}

QFont TradeOrderTicketView::captionFont(Caption caption) const {
    // The caption's own font sets just its weight and size; what it leaves open, such as the
    // family, comes from the view's font.
    return m_captions->at(static_cast<size_t>(caption)).font.resolve(font());
}

QString TradeOrderTicketView::captionToolTip(Caption caption) const {
    return m_captions->at(static_cast<size_t>(caption)).toolTip;
}

bool TradeOrderTicketView::captionShown(Caption caption) const {
    return m_captions->at(static_cast<size_t>(caption)).shown;
}

QStringList TradeOrderTicketView::shownCaptions() const {
    return m_captions->shownTexts();
}

void TradeOrderTicketView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only captions touching the region being repainted need drawing, so the region is handed on.
    m_captions->paint(painter, event->region());
}

void TradeOrderTicketView::chooseCode() {
    std::string typed = m_codeField->text().trimmed().toUpper().toStdString();
    if (typed.empty()) return;
    // A bare exchange code is read in the current market; a code with its market letter stands as typed.
    const bool hasLetter = typed.front() >= 'A' && typed.front() <= 'Z';
    // Typing " ab12 " gives AB12, which starts with a letter and is used as it stands, while 123
    // is completed with the ticket's current market. In the extra markets no completion is made,
    // whatever the first character.
    const std::string code = hasLetter || TradeOrderMarket::isExtra(m_ticket->market())
                                 ? typed
                                 : TraderTools::allocString_Short2FullCode(typed, m_ticket->market());
    // Where the owner has set a handler, the code goes to it alone and the ticket is not told
    // here; loading the security is then up to the owner.
    if (m_codeChosen) {
        m_codeChosen(code);
    } else {
        m_ticket->loadStock(code);
    }
}

void TradeOrderTicketView::showLoadedCode() {
    const auto& t = *m_ticket;
    // Nothing loaded empties the field. A code of an extra market is shown whole, and other codes
    // lose their market prefix, the counterpart of what chooseCode() adds.
    const std::string bare = t.stockCode().empty() ? std::string()
                             : TradeOrderMarket::isExtra(t.market())
                                 ? t.stockCode()
                                 : ReportBase::getRemovePrefixStockCode(t.stockCode());
    setTextIfChanged(m_codeField, bare);
}

void TradeOrderTicketView::pickCode(const std::string& code, const std::string& name) {
    if (code.empty()) return;
    // The security already loaded, picked again: the field gives up what was typed to find it all the same.
    if (code == m_ticket->stockCode()) {
        showLoadedCode();
        return;
    }
    // The name from the search list travels only with a direct load; the owner's handler receives
    // the code alone.
    if (m_codeChosen) {
        m_codeChosen(code);
    } else {
        m_ticket->loadStock(code, name);
    }
    // The field shows the loaded code, not what was typed to find it.
    showLoadedCode();
}

void TradeOrderTicketView::focusField(TradeOrderTicketStepperField* field) {
    // With this focus reason the line edit does not select its text, as it would on a Tab, so the
    // next key adds to the value instead of replacing it.
    field->textField()->setFocus(Qt::OtherFocusReason);
}

// Moves between the three fields and steps their values. True means the key is used up and does
// not reach the line edit, even where no field was left to go to.
bool TradeOrderTicketView::handleKey(QLineEdit* field, int key) {
    const bool stopShown = m_ticket->showsStopLoss();
    // A price level other than 0 makes the price field read-only, so the moves up and down from
    // the other fields pass over it.
    const bool locked = m_ticket->priceLevel() != 0;
    const bool inPrice = field == m_price->textField();
    const bool inStop = field == m_stopLoss->textField();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (inPrice) {
            focusField(stopShown ? m_stopLoss : m_quantity);
        } else if (inStop) {
            focusField(m_quantity);
        } else {
            // Return in the quantity field places the order of the side shown when the key comes up: a
            // press that began elsewhere (on the confirmation that just closed) places nothing here.
            m_returnDown = true;
        }
        return true;
    // Up goes round from quantity to stop-loss to price and back to quantity, leaving out a hidden
    // stop-loss and a locked price. From the quantity with both left out, the focus stays where it
    // is.
    case Qt::Key_Up:
        if (inPrice) {
            focusField(m_quantity);
        } else if (inStop) {
            focusField(locked ? m_quantity : m_price);
        } else if (stopShown) {
            focusField(m_stopLoss);
        } else if (!locked) {
            focusField(m_price);
        }
        return true;
    // Down goes the other way round. Tab is handled here as well, since Qt's own tab order knows
    // nothing of the locked price.
    case Qt::Key_Down:
    case Qt::Key_Tab:
        if (inPrice) {
            focusField(stopShown ? m_stopLoss : m_quantity);
        } else if (inStop) {
            focusField(m_quantity);
        } else if (!locked) {
            focusField(m_price);
        } else if (stopShown) {
            focusField(m_stopLoss);
        }
        return true;
    // The arrows change the value and do not move the cursor: right is a step up, left a step
    // down.
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const bool up = key == Qt::Key_Right;
        if (inPrice) {
            m_ticket->stepPrice(up);
        } else if (inStop) {
            m_ticket->stepStopLoss(up);
        } else {
            m_ticket->stepQuantity(up);
        }
        return true;
    }
    default:
        return false;
    }
}

bool TradeOrderTicketView::isReturn(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

bool TradeOrderTicketView::event(QEvent* event) {
    // The captions are drawn and are no widgets, so Qt cannot find their tooltips; the text is
    // looked up by the mouse position.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        return answerToolTip(help, m_captions->toolTipAt(help->pos()), this);
    }
    return QWidget::event(event);
}

bool TradeOrderTicketView::eventFilter(QObject* watched, QEvent* event) {
    const bool inQuantity = watched == m_quantity->textField();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held Return repeats its press: only the first one counts.
        if (inQuantity && isReturn(*key) && key->isAutoRepeat()) return true;
        for (auto* field : {m_price, m_stopLoss, m_quantity}) {
            if (watched == field->textField()) return handleKey(field->textField(), key->key());
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only a Return released in the quantity field can place an order; other releases go on to
        // the field as usual.
        if (!inQuantity || !isReturn(*key)) break;
        // Some platforms send releases for a held key too. They are swallowed, so that only the
        // real one, when the finger lifts, counts.
        if (key->isAutoRepeat()) return true;
        // Whatever the button's state: the ticket turns away a second order while the first is outstanding.
        if (std::exchange(m_returnDown, false)) m_ticket->submit(m_ticket->isBuy());
        return true;
    }
    case QEvent::FocusIn:
        // Clearing the mark on both focus events ties the press and the release to one stay in the
        // field: a Return pressed here and released after the focus has moved places nothing.
        if (inQuantity) m_returnDown = false;
        break;
    case QEvent::FocusOut:
        if (inQuantity) m_returnDown = false;
        // A tip points at a field, so it goes when any of the three loses the focus.
        XQTipsView::removeFromSuperView(this);
        break;
    default:
        break;
    }
    // Focus events are passed on and not used up, because the stepper's own filter, which comes
    // after this one, needs them to redraw its border.
    return QWidget::eventFilter(watched, event);
}

void TradeOrderTicketView::showWaiting(bool waiting) {
    // A second outstanding order changes the count but not the title, so the buttons are touched
    // only when waiting begins or ends.
    if (waiting == m_waiting) return;
    m_waiting = waiting;
    // The buttons stay usable: another order may go out while the first waits.
    m_buyButton->updateAttributedTitle(localizedText(waiting ? kWaitingTitle : kBuyTitle), std::nullopt);
    // Both buttons are retitled although only one is in view, so that a change of side while an
    // order waits shows the same state.
    m_sellButton->updateAttributedTitle(localizedText(waiting ? kWaitingTitle : kSellTitle), std::nullopt);
}

}  // namespace kq
