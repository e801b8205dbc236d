#include "features/trade/ui/TradeOrderTicketView.h"

#include "features/trade/core/TradeConfirmSending.h"

#include "features/trade/ui/TradeCodeSearch.h"
#include "features/trade/ui/TradeLoginOpener.h"
#include "features/trade/ui/TradeOrderTicketRepeatAlert.h"
#include "features/trade/ui/TradeOrderTicketStepperField.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/JZVConfirmView.h"
#include "ui/controls/LateListComboBox.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQTipsView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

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

QLabel* makeLabel(QWidget* parent, const QString& text, const QColor& color, int pixels = 12) {
    auto* label = new QLabel(text, parent);
    label->setFont(boldFont(pixels));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* caption(QWidget* parent, std::string_view key) {
    return makeLabel(parent, localizedText(key), ThemeColors::colorWithName("trade-title"));
}

QPushButton* sideTab(QWidget* parent, std::string_view key, const QColor& color) {
    auto* tab = new QPushButton(localizedText(key), parent);
    tab->setCheckable(true);
    tab->setFocusPolicy(Qt::NoFocus);
    tab->setFont(boldFont(12));
    tab->setStyleSheet(QStringLiteral("QPushButton{border:1px solid %1;color:%1;background:transparent;}"
                                      "QPushButton:checked{background:%1;color:white;}")
                           .arg(color.name()));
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
    button->setParent(parent);
    return button.release();
}

QComboBox* popUp(QWidget* parent) {
    auto* box = new LateListComboBox(parent);
    box->setFont(boldFont(12));
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

const char* const kBuyPriceMenu[] = {"不锁定价", "卖1", "卖2", "卖3", "卖4", "卖5"};
const char* const kSellPriceMenu[] = {"不锁定价", "买1", "买2", "买3", "买4", "买5"};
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

void setTextIfChanged(QLineEdit* field, const std::string& text) {
    const QString value = q(text);
    if (field->text() != value) field->setText(value);
}

// Whether a pull-down lists exactly these choices, in this order.
bool listsChoices(const QComboBox* popUp, const std::vector<TradeOrderTicket::Choice>& choices) {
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
    QWidget* host = m_view ? (m_view->parentWidget() ? m_view->parentWidget() : m_view.data()) : nullptr;
    if (host) {
        XQPromptView::showError(q(text), host);
    } else {
        XQPromptView::showError(q(text));
    }
}

void TradeOrderTicketViewPresenter::showTip(const std::string& text, bool price) {
    if (!m_view) return;
    QWidget* field = price ? static_cast<QWidget*>(m_view->priceField()) : m_view->quantityField();
    QFont font;
    font.setPixelSize(10);
    XQTipsView::showRelativeToRect(QRectF(field->geometry()), m_view, 3, q(text), font);
}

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
    if (openTradeLogin(org)) return;
    showError(localizedText(TradeOrderTicket::kKeyLoginFirst).toStdString());
}

void TradeOrderTicketViewPresenter::ticketChanged() {
    if (m_view) m_view->refresh();
}

// ---- the view ----

TradeOrderTicketView::Arrangement TradeOrderTicketView::arrangementFor(uint64_t lang,
                                                                       const std::string& org) {
    if (lang == AppSetting::kLangEnglish) return Arrangement::English;
    return org == TradeOrderTicket::kOrgJQW ? Arrangement::JQW : Arrangement::Standard;
}

TradeOrderTicketView::TradeOrderTicketView(QWidget* parent,
                                           std::shared_ptr<TradeOrderTicketViewPresenter> presenter)
    : QWidget(parent),
      m_presenter(presenter ? std::move(presenter) : std::make_shared<TradeOrderTicketViewPresenter>()) {
    m_arrangement = arrangementFor(AppSetting::defaultSetting().lang(),
                                   AppUser::defaultUser().currTradeOrg().value_or(""));
    m_ticket = TradeOrderTicket::create(m_presenter);
    build();
    m_presenter->attach(this);
    fillMarkets();
    refresh();
}

TradeOrderTicketView::~TradeOrderTicketView() {
    m_presenter->attach(nullptr);
}

void TradeOrderTicketView::build() {
    const QColor title = ThemeColors::colorWithName("trade-title");
    const QColor text = ThemeColors::colorWithName("g-appColor");
    m_labelBuySell = caption(this, "买卖");
    m_buyTab = sideTab(this, "买入", kBuyColor);
    m_sellTab = sideTab(this, "卖出", kSellColor);
    m_labelMarket = caption(this, "市场");
    m_labelType = caption(this, "盘型");
    m_labelCode = caption(this, "代码");
    m_labelName = makeLabel(this, {}, text);
    m_labelPrice = caption(this, "价格");
    m_labelStopL = caption(this, "止损价");
    m_labelQty = caption(this, "数量");
    m_labelMaxBuy = caption(this, "可买");
    m_labelMaxSell = caption(this, "可卖");
    m_maxBuyText = makeLabel(this, QStringLiteral("0"), kBuyColor);
    m_maxSellText = makeLabel(this, QStringLiteral("0"), kSellColor);
    m_labelCash = caption(this, "现金可买");
    m_labelMargin = caption(this, "融资可买");
    m_cashText = makeLabel(this, QStringLiteral("--"), kBuyColor);
    m_marginText = makeLabel(this, QStringLiteral("--"), kBuyColor);
    m_labelFee = caption(this, "参考金额(港币):");
    m_marketPopUp = popUp(this);
    m_typePopUp = popUp(this);
    if (const auto& makeSearch = tradeCodeSearchMaker()) {
        auto search = makeSearch(
            this, [this](const std::string& code, const std::string& name) { pickCode(code, name); });
        m_codeControl = search.widget;
        m_codeField = search.textField;
        m_setSearchFilter = std::move(search.setMarketType);
    }
    if (!m_codeControl || !m_codeField) {
        m_codeField = new QLineEdit(this);
        m_codeControl = m_codeField;
        m_setSearchFilter = nullptr;
    }
    m_codeField->setFont(boldFont(12));
    if (m_setSearchFilter) {
        m_searchFilter = kTradeSearchAllMarkets;
        m_setSearchFilter(m_searchFilter);
    }
    m_price = new TradeOrderTicketStepperField(this);
    m_price->setLocksOnChoice(true);
    m_stopLoss = new TradeOrderTicketStepperField(this);
    m_stopLoss->menuButton()->hide();
    m_quantity = new TradeOrderTicketStepperField(this);
    m_quantity->setSelectFlag(false);
    m_feeText = makeLabel(this, QStringLiteral("0"), text);
    m_buyButton = orderButton(this, kBuyTitle, kBuyColor);
    m_sellButton = orderButton(this, kSellTitle, kSellColor);
    const bool greenUp = AppSetting::defaultSetting().isGreenUP();
    m_labelUp = makeLabel(this, localizedText("涨停"), text, 11);
    m_upText = makeLabel(this, {}, ThemeColors::colorWithName(greenUp ? "g-green" : "g-red"), 11);
    m_labelDown = makeLabel(this, localizedText("跌停"), text, 11);
    m_downText = makeLabel(this, {}, ThemeColors::colorWithName(greenUp ? "g-red" : "g-green"), 11);
    (void)title;

    const bool jqwRows = m_arrangement == Arrangement::JQW;
    for (QWidget* row : {static_cast<QWidget*>(m_labelCash), static_cast<QWidget*>(m_cashText),
                         static_cast<QWidget*>(m_labelMargin), static_cast<QWidget*>(m_marginText)}) {
        row->setVisible(jqwRows);
    }

    // Side, market and price type.
    connect(m_buyTab, &QPushButton::clicked, this, [this] { m_ticket->setBuySide(true); });
    connect(m_sellTab, &QPushButton::clicked, this, [this] { m_ticket->setBuySide(false); });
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
    m_price->onStepUp([this] { m_ticket->stepPrice(true); });
    m_price->onStepDown([this] { m_ticket->stepPrice(false); });
    m_stopLoss->onStepUp([this] { m_ticket->stepStopLoss(true); });
    m_stopLoss->onStepDown([this] { m_ticket->stepStopLoss(false); });
    m_quantity->onStepUp([this] { m_ticket->stepQuantity(true); });
    m_quantity->onStepDown([this] { m_ticket->stepQuantity(false); });
    m_price->onChoice([this](int index) {
        m_ticket->choosePriceLevel(index);
        focusField(index == 0 ? m_price : m_quantity);
    });
    m_quantity->onChoice([this](int index) { m_ticket->chooseQuantityMenu(index); });
    connect(m_buyButton, &QAbstractButton::clicked, this, [this] { m_ticket->submit(true); });
    connect(m_sellButton, &QAbstractButton::clicked, this, [this] { m_ticket->submit(false); });
    m_outstanding = NotificationCenter::defaultCenter().addObserver(
        std::string(TradeConfirmSending::kNotificationOutstanding), [this](const Notification& notification) {
            const auto count = notification.userInfo.find(std::string(TradeConfirmSending::kUserInfoCount));
            showWaiting(count != notification.userInfo.end() && count->is_number() &&
                        count->get<size_t>() > 0);
        });
    for (auto* field : {m_price, m_stopLoss, m_quantity})
        field->textField()->installEventFilter(this);
    m_menusForBuy = false;
    fillMenus();
    arrange();
}

void TradeOrderTicketView::fillMenus() {
    const bool buy = m_ticket->isBuy();
    if (buy == m_menusForBuy) return;
    m_menusForBuy = buy;
    m_price->setItems(buy ? localizedList(kBuyPriceMenu) : localizedList(kSellPriceMenu));
    m_quantity->setItems(buy ? localizedList(kBuyQuantityMenu) : localizedList(kSellQuantityMenu));
}

void TradeOrderTicketView::fillMarkets() {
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

void TradeOrderTicketView::arrange() {
    const bool stop = m_ticket->showsStopLoss();
    const int dy = stop ? 10 : 0;
    const auto place = [](QWidget* widget, int x, int y, int w, int h) { widget->setGeometry(x, y, w, h); };
    if (m_arrangement == Arrangement::English) {
        place(m_labelBuySell, 10, 2, 55, 20);
        place(m_buyTab, 68, 4, 62, 20);
        place(m_sellTab, 130, 4, 62, 20);
        place(m_labelMarket, 10, 28, 55, 20);
        place(m_marketPopUp, 70, 30, 121, 17);
        place(m_labelType, 10, 56, 55, 20);
        place(m_typePopUp, 70, 58, 121, 17);
        place(m_labelCode, 10, 83, 55, 20);
        place(m_codeControl, 67, 84, 127, 22);
        place(m_labelName, 67, 106, 145, 20);
        place(m_labelPrice, 10, 128, 55, 23);
        place(m_price, 67, 131, 127, 21);
        // The English arrangement gives the stop-loss row the band the switch opens under the limit row.
        place(m_labelStopL, 10, 153 + dy, 55, 18);
        place(m_stopLoss, 67, 155 + dy, 127, 18);
        place(m_labelUp, 10, 154, 47, 15);
        place(m_upText, 57, 154, 45, 15);
        place(m_labelDown, 102, 154, 60, 15);
        place(m_downText, 162, 154, 50, 15);
        const int qty = 171 + (stop ? 22 : 0);
        place(m_labelQty, 10, qty, 55, 20);
        place(m_quantity, 67, qty + 1, 127, 21);
        place(m_labelMaxBuy, 10, qty + 23, 42, 20);
        place(m_maxBuyText, 53, qty + 23, 65, 20);
        place(m_labelMaxSell, 118, qty + 23, 45, 20);
        place(m_maxSellText, 163, qty + 23, 65, 20);
        place(m_labelFee, 10, qty + 46, 125, 20);
        place(m_feeText, 135, qty + 46, std::max(0, width() - 135), 20);
        place(m_buyButton, 25, qty + 78, 160, 23);
        place(m_sellButton, 25, qty + 78, 160, 23);
        setMinimumSize(kEnglishWidth, qty + 101);
        return;
    }
    place(m_labelBuySell, 10, 2, 30, 20);
    place(m_buyTab, 43, 4, 62, 20);
    place(m_sellTab, 105, 4, 62, 20);
    place(m_labelMarket, 10, 28, 30, 20);
    place(m_marketPopUp, 45, 30, 121, 17);
    place(m_labelType, 10, 56, 30, 20);
    place(m_typePopUp, 45, 58, 121, 17);
    place(m_labelCode, 10, 83, 30, 20);
    place(m_codeControl, 42, 84, 127, 22);
    place(m_labelName, 42, 106, 145, 20);
    place(m_labelPrice, 10, 128, 30, 23);
    place(m_price, 42, 131, 127, 21);
    place(m_labelStopL, 0, 153, 42, 23);
    place(m_stopLoss, 42, 157, 127, 21);
    place(m_labelUp, 31, 154, 27, 15);
    place(m_upText, 58, 154, 50, 15);
    place(m_labelDown, 112, 154, 27, 15);
    place(m_downText, 139, 154, 50, 15);
    const int qty = 171 + dy;
    place(m_labelQty, 10, qty, 30, 20);
    place(m_quantity, 42, qty + 1, 127, 21);
    int fee = qty + 46;
    if (m_arrangement == Arrangement::JQW) {
        place(m_labelCash, 10, qty + 23, 56, 20);
        place(m_cashText, 67, qty + 23, 90, 20);
        place(m_labelMargin, 10, qty + 46, 56, 20);
        place(m_marginText, 67, qty + 46, 90, 20);
        place(m_labelMaxSell, 10, qty + 69, 56, 20);
        place(m_maxSellText, 67, qty + 69, 90, 20);
        place(m_labelMaxBuy, 10, qty + 92, 62, 20);
        place(m_maxBuyText, 73, qty + 92, 105, 20);
        fee = qty + 115;
    } else {
        place(m_labelMaxBuy, 10, qty + 23, 28, 20);
        place(m_maxBuyText, 39, qty + 23, 65, 20);
        place(m_labelMaxSell, 104, qty + 23, 28, 20);
        place(m_maxSellText, 132, qty + 23, 65, 20);
    }
    // The amount caption and value take the size of their texts: a longer currency moves the value.
    const QSize captionSize = m_labelFee->sizeHint();
    place(m_labelFee, 10, fee, captionSize.width(), 20);
    place(m_feeText, 10 + captionSize.width(), fee, std::max(m_feeText->sizeHint().width(), 40), 20);
    place(m_buyButton, 16, fee + 28, 156, 23);
    place(m_sellButton, 16, fee + 28, 156, 23);
    setMinimumSize(kStandardWidth, fee + 51);
}

void TradeOrderTicketView::refresh() {
    if (m_refreshing) return;
    m_refreshing = true;
    const auto& t = *m_ticket;
    m_buyTab->setChecked(t.isBuy());
    m_sellTab->setChecked(!t.isBuy());
    fillMenus();
    // Each side keeps its own lock: the field shows the one of the side in view.
    m_labelPrice->setText(m_price->GetItemTitle(t.priceLevel()));
    // The broker, and with it its configured markets and order types, is often known only after the view
    // was made.
    if (!listsChoices(m_marketPopUp, t.markets())) fillMarkets();
    if (!listsChoices(m_typePopUp, t.priceTypes())) fillPriceTypes();
    if (m_marketPopUp->currentData().toInt() != t.market()) {
        const int index = m_marketPopUp->findData(t.market());
        if (index >= 0) m_marketPopUp->setCurrentIndex(index);
        fillPriceTypes();
    }
    if (m_typePopUp->currentData().toInt() != t.priceType()) {
        const int index = m_typePopUp->findData(t.priceType());
        if (index >= 0) m_typePopUp->setCurrentIndex(index);
    }
    if (!m_codeField->hasFocus()) showLoadedCode();
    // The list searches the loaded security's market.
    if (m_setSearchFilter && !t.stockCode().empty()) {
        const uint64_t filter = tradeSearchFilterOfMarket(t.market());
        if (filter != m_searchFilter) {
            m_searchFilter = filter;
            m_setSearchFilter(filter);
        }
    }
    m_labelName->setText(q(t.stockName()));
    setTextIfChanged(m_price->textField(), t.priceText());
    setTextIfChanged(m_stopLoss->textField(), t.stopLossText());
    setTextIfChanged(m_quantity->textField(), t.quantityText());
    m_price->setFieldEnabled(t.priceEnabled());
    m_labelStopL->setVisible(t.showsStopLoss());
    m_stopLoss->setVisible(t.showsStopLoss());
    const bool limits = t.showsLimitPrices();
    for (QWidget* label : {static_cast<QWidget*>(m_labelUp), static_cast<QWidget*>(m_upText),
                           static_cast<QWidget*>(m_labelDown), static_cast<QWidget*>(m_downText)}) {
        label->setVisible(limits);
    }
    m_upText->setText(q(t.limitUpText()));
    m_downText->setText(q(t.limitDownText()));
    m_maxBuyText->setText(q(t.maxBuyText()));
    m_maxSellText->setText(q(t.maxSellText()));
    m_cashText->setText(q(t.cashMaxBuyText()));
    m_marginText->setText(q(t.marginMaxBuyText()));
    m_labelFee->setText(localizedText(t.referenceCaptionKey()));
    m_feeText->setText(t.referenceText().empty() ? QStringLiteral("0") : q(t.referenceText()));
    m_buyButton->setVisible(t.isBuy());
    m_sellButton->setVisible(!t.isBuy());
    m_buyButton->setEnabled(t.buyButtonEnabled());
    m_sellButton->setEnabled(t.sellButtonEnabled());
    arrange();
    m_refreshing = false;
}

void TradeOrderTicketView::chooseCode() {
    std::string typed = m_codeField->text().trimmed().toUpper().toStdString();
    if (typed.empty()) return;
    // A bare exchange code is read in the current market; a code with its market letter stands as typed.
    const bool hasLetter = typed.front() >= 'A' && typed.front() <= 'Z';
    const std::string code = hasLetter || TradeOrderMarket::isExtra(m_ticket->market())
                                 ? typed
                                 : TraderTools::allocString_Short2FullCode(typed, m_ticket->market());
    if (m_codeChosen) {
        m_codeChosen(code);
    } else {
        m_ticket->loadStock(code);
    }
}

void TradeOrderTicketView::showLoadedCode() {
    const auto& t = *m_ticket;
    const std::string bare = t.stockCode().empty() ? std::string()
                             : TradeOrderMarket::isExtra(t.market())
                                 ? t.stockCode()
                                 : ReportBase::getRemovePrefixStockCode(t.stockCode());
    setTextIfChanged(m_codeField, bare);
}

void TradeOrderTicketView::pickCode(const std::string& code, const std::string& name) {
    if (code.empty() || code == m_ticket->stockCode()) return;
    if (m_codeChosen) {
        m_codeChosen(code);
    } else {
        m_ticket->loadStock(code, name);
    }
    // The field shows the loaded code, not what was typed to find it.
    showLoadedCode();
}

void TradeOrderTicketView::focusField(TradeOrderTicketStepperField* field) {
    field->textField()->setFocus(Qt::OtherFocusReason);
}

bool TradeOrderTicketView::handleKey(QLineEdit* field, int key) {
    const bool stopShown = m_ticket->showsStopLoss();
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
            // Return in the quantity field places the order of the side shown, whatever the button's state:
            // the ticket turns away a second one while the first is outstanding.
            m_ticket->submit(m_ticket->isBuy());
        }
        return true;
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

bool TradeOrderTicketView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (auto* field : {m_price, m_stopLoss, m_quantity}) {
            if (watched == field->textField()) {
                return handleKey(field->textField(), static_cast<QKeyEvent*>(event)->key());
            }
        }
    }
    if (event->type() == QEvent::FocusOut) XQTipsView::removeFromSuperView(this);
    return QWidget::eventFilter(watched, event);
}

void TradeOrderTicketView::showWaiting(bool waiting) {
    if (waiting == m_waiting) return;
    m_waiting = waiting;
    // The buttons stay usable: another order may go out while the first waits.
    m_buyButton->updateAttributedTitle(localizedText(waiting ? kWaitingTitle : kBuyTitle), std::nullopt);
    m_sellButton->updateAttributedTitle(localizedText(waiting ? kWaitingTitle : kSellTitle), std::nullopt);
}

}  // namespace kq
