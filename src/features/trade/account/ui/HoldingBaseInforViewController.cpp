/*
 * Hosts the account column: the broker panel, the simulated panel or an add-broker cell, of which
 * SetShowView() shows one. Panels are made on first use and filled by the cash queries, whose
 * results come back through hooks. Notifications and the window's selection drive broker changes,
 * logins, cash pushes and holdings totals. A timer repeats the cash query while the column is
 * shown and the broker asks for it.
 */
#include "features/trade/account/ui/HoldingBaseInforViewController.h"
#include "features/trade/account/ui/AccountPanelWidgets.h"

#include <QHideEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "features/trade/account/core/HoldingsController.h"
#include "features/trade/account/ui/UserHoldingDataView.h"
#include "features/trade/account/ui/UserHoldingsimulateView.h"
#include "features/trade/core/TradeWindowSession.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeBrokerListPanels.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/TradeSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQMyPopUpButton.h"
#include "ui/controls/XQPromptView.h"

#include <chrono>

namespace kq {

namespace {

std::string textOf(const nlohmann::json& info, const char* key) {
    const auto found = info.find(key);
    // A missing key, a value that is not a string and an empty string all give the same
    // placeholder.
    if (found == info.end() || !found->is_string() || found->get<std::string>().empty()) return "--";
    return found->get<std::string>();
}

bool hasRecentBrokers() {
    const auto preference = AppUserPreference::defaultPreference();
    const auto setting = preference ? preference->tradeSetting() : nullptr;
    // Without a preference or a trade setting the user counts as having no recent brokers.
    return setting && !setting->allBrokers().empty();
}

// The add-broker cell: shown while the user has no broker to trade with.
QWidget* makeAddCompanyCell(QWidget* parent, std::function<void()> onAdd) {
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("AddCompanyCell"));
    auto* layout = new QVBoxLayout(cell);
    layout->addStretch();
    auto* button = makeFlatTitleButton(QStringLiteral("+ ") + localizedText("添加券商"),
                                       ThemeColors::colorWithName("g-appColor"), cell);
    button->setObjectName(QStringLiteral("addCompanyButton"));
    // The cell is the connection's context, so the callback is dropped with it.
    QObject::connect(button, &QPushButton::clicked, cell, std::move(onAdd));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    layout->addStretch();
    return cell;
}

}  // namespace

HoldingBaseInforViewController::HoldingBaseInforViewController(QWidget* parent,
                                                               MainTradeViewController& window,
                                                               OrderListSession& session, Hooks hooks)
    : QWidget(parent), m_window(window), m_user(window.user()), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("HoldingBaseInforViewController"));
    // The hooks reach the panels through realPanel() and simulatedPanel(), so a result arriving
    // before its panel was ever shown makes that panel.
    AccountSummaryQueries::Hooks queryHooks;
    queryHooks.refillReal = [this] { realPanel()->SetAccountMoneyData(); };
    queryHooks.refillSimulated = [this] { simulatedPanel()->SetAccountMoneyData(); };
    queryHooks.refreshAccounts = [this] { realPanel()->setAccountInfo(); };
    queryHooks.showError = [](const std::string& text) {
        XQPromptView::showError(QString::fromStdString(text));
    };
    queryHooks.showAlert = [this](const std::string& text) { m_window.showAlert(text); };
    queryHooks.quitTrade = [this] { realPanel()->quitTrade(); };
    queryHooks.startTimer = [this] { startTimer(); };
    queryHooks.realPopUpTitle = [this] { return realPanel()->currencyPopUp()->currentText().toStdString(); };
    queryHooks.simulatedPopUpTitle = [this] { return simulatedPanel()->model().title(); };
    queryHooks.clock = steadySeconds;
    // This must exist before the first realPanel() call, which hands the queries to the panel it
    // makes.
    m_queries = std::make_unique<AccountSummaryQueries>(session, m_window.sessions(), m_user, queryHooks);

    m_realTab = makeTradeTabButton("港股", this);
    m_realTab->setProperty("tag", kRealTag);
    m_realTab->setChecked(!m_user.isTradeSimulate());
    m_simulatedTab = makeTradeTabButton("模拟交易", this);
    m_simulatedTab->setProperty("tag", kSimulatedTag);
    m_simulatedTab->setChecked(m_user.isTradeSimulate());
    m_line = new KQLineView(this);
    const bool multiBroker = m_user.isLedrinox();
    // A user limited to one broker gets no tabs, and placePanel() then gives their strip to the
    // broker panel.
    for (QWidget* tab : std::initializer_list<QWidget*>{m_realTab, m_simulatedTab, m_line})
        tab->setVisible(multiBroker);
    QObject::connect(m_realTab, &QPushButton::clicked, this, [this] { SegmentViewbuttonClicked(m_realTab); });
    QObject::connect(m_simulatedTab, &QPushButton::clicked, this,
                     [this] { SegmentViewbuttonClicked(m_simulatedTab); });

    // Filled before the first realPanel() call below, because the panel receives it at
    // construction.
    UserHoldingDataView::Owner& owner = m_realOwner;
    owner.queryTradeCash = [this] { m_queries->QueryTradeCash(); };
    owner.showView = [this] { SetShowView(m_user.isTradeSimulate()); };
    owner.calculateMarketValue = [this] {
        if (m_hooks.calculateMarketValue) m_hooks.calculateMarketValue();
    };
    owner.showDisclaimer = m_hooks.showDisclaimer;
    // The quick-trade window's broker pick reaches the broker's panel first, then the mode tabs below.
    m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
        std::string(TradeWindowSession::kNotificationFastChangeBroker),
        [this](const Notification& notification) {
            const auto org = notification.userInfo.find(std::string(TradeWindowSession::kUserInfoNewBroker));
            // A notification without a broker code, or with one that is not text, leaves the
            // panel's choice alone.
            if (org != notification.userInfo.end() && org->is_string())
                realPanel()->selectBrokerWithOrg(org->get<std::string>());
        }));
    // Made before either panel, since both stack themselves under it.
    m_addCell = makeAddCompanyCell(this, [this] {
        if (m_window.hooks().runTradeLogin) m_window.hooks().runTradeLogin({});
        // The list is read after the login hook returns. If it is still empty the cell stays, and
        // onLoginSuccess() replaces it once a login is reported.
        const auto preference = AppUserPreference::defaultPreference();
        const auto setting = preference ? preference->tradeSetting() : nullptr;
        if (setting && !setting->allBrokers().empty()) {
            SetShowView(m_user.isTradeSimulate());
            realPanel()->setCompanyInfoForOrg(setting->allBrokers().front());
        }
    });

    // A multi-broker user starts on the current trading broker, or on none in simulated mode.
    // Login type 6 and single-broker users start on the organisation of the user itself.
    const std::string org = multiBroker && m_user.loginType() != 6
                                ? (m_user.isTradeSimulate() ? std::string() : currentTradeOrg(m_user))
                                : m_user.org().value_or("");
    // Without a broker and without recent ones the panel would show nothing: it waits for one.
    if (!org.empty() || hasRecentBrokers()) realPanel()->setCompanyInfoForOrg(org);
    // This comes after the broker is set, so the panel already has its company when it appears.
    SetShowView(m_user.isTradeSimulate());

    m_cashTimer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&m_cashTimer, &QTimer::timeout, this, [this] { m_queries->onUpdateStockTimer(); });
    m_delayedStart.setSingleShot(true);
    // The rule gives seconds and the timer takes milliseconds.
    m_delayedStart.setInterval(static_cast<int>(CashTickRule::kStartDelay * 1000));
    QObject::connect(&m_delayedStart, &QTimer::timeout, this, [this] { startTimer(); });

    auto& center = NotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(std::string(HoldingsController::kNotificationUpdateMarketValue),
                                             [this](const Notification& n) { tradeupdateMarketValue(n); }));
    m_observers.push_back(center.addObserver(
        std::string(TradeWindowSession::kNotificationFastChangeBroker),
        [this](const Notification& notification) {
            const std::string org = notification.userInfo.value(
                std::string(TradeWindowSession::kUserInfoNewBroker), std::string());
            // An absent broker code reads as empty and therefore selects the broker tab.
            QPushButton* target = org == TraderTools::kSimulatedOrg ? m_simulatedTab : m_realTab;
            // The check keeps a broker change within the same mode from running the whole mode
            // switch again.
            if (!target->isChecked()) SegmentViewbuttonClicked(target);
        }));
    m_observers.push_back(center.addObserver(std::string(kNotificationTradeLoginSuccess),
                                             [this](const Notification& n) { onLoginSuccess(n); }));
    m_observers.push_back(
        center.addObserver(std::string(TradeProxy::kNotificationPushCash), [this](const Notification& n) {
            // A cash push for a broker other than the current one is ignored, as the panel shows
            // only the current one's money.
            if (n.userInfo.value(std::string(TradeProxy::kUserInfoOrg), std::string()) !=
                currentTradeOrg(m_user))
                return;
            if (m_user.isTradeSimulate()) {
                simulatedPanel()->SetAccountMoneyData();
            } else {
                realPanel()->SetAccountMoneyData();
            }
        }));
    // After a login the cash follows the account information (onLoginSuccess), not the window's refresh.
    m_observers.push_back(window.selection().observeRefreshWithCause([this](bool afterLogin) {
        if (!afterLogin) m_queries->QueryTradeCash();
    }));
    m_observers.push_back(window.selection().observeCashRateRequests([this] {
        if (TraderTools::shouldQueryCashRate(currentTradeOrg(m_user))) m_queries->QueryTradeCashRate();
    }));
    m_observers.push_back(window.selection().observeClean([this](bool includeAccount) {
        // A clean that leaves the account out changes neither the figures nor the timer.
        if (includeAccount) clean();
    }));
}

HoldingBaseInforViewController::~HoldingBaseInforViewController() = default;

// Runs the steps after a login in order: panel, account information, then cash. The cash queries
// sit in the callback because they must wait for the account information.
void HoldingBaseInforViewController::onLoginSuccess(const Notification& notification) {
    const std::string org =
        notification.userInfo.value(std::string(TradeWindowSession::kUserInfoInfo), std::string());
    // A simulated login leaves the broker panel and its company as they are.
    if (org != TraderTools::kSimulatedOrg) {
        // A first broker added through the add-broker cell replaces the cell by the panel.
        SetShowView(m_user.isTradeSimulate());
        realPanel()->setCompanyInfoForOrg(org);
    }
    m_queries->TradeAccountInfor(org, [this, org] {
        // The rate is asked before the cash, and only for brokers that need it.
        if (TraderTools::shouldQueryCashRate(org)) m_queries->QueryTradeCashRate();
        m_queries->QueryTradeCash();
    });
}

void HoldingBaseInforViewController::resizeEvent(QResizeEvent*) {
    const int w = width();
    m_realTab->setGeometry(0, 0, w / 2, kTabHeight);
    // The second tab takes the remainder, so an odd width leaves no gap: 301 splits into 150 and
    // 151.
    m_simulatedTab->setGeometry(w / 2, 0, w - w / 2, kTabHeight);
    m_line->setGeometry(0, kTabHeight, w, 1);
    placePanel();
}

void HoldingBaseInforViewController::placePanel() {
    // A resize may come before a panel has been chosen.
    if (!m_shown) return;
    const bool multiBroker = m_user.isLedrinox();
    // Only the broker panel of a single-broker user starts at the top; the simulated panel and the
    // add cell keep the offset even when the tabs are hidden.
    const int top = (m_shown == m_real && !multiBroker) ? 0 : kPanelTop;
    // The panel sits one point to the right, as it always has.
    m_shown->setGeometry(1, top, width(), std::max(0, height() - top));
}

// Takes the mode as an argument instead of reading it from the user, so SegmentViewbuttonClicked()
// can switch the view before it stores the new mode.
void HoldingBaseInforViewController::SetShowView(bool simulated) {
    QWidget* chosen = nullptr;
    if (simulated) {
        chosen = simulatedPanel();
    } else {
        const AppUser& user = m_user;
        // The add cell is left for multi-broker users with no recent broker, unless they have
        // login type 6 and a special KTHID.
        const bool showsBroker =
            hasRecentBrokers() || !user.isLedrinox() || (user.loginType() == 6 && user.specialKTHID());
        chosen = showsBroker ? static_cast<QWidget*>(realPanel()) : m_addCell;
    }
    // Panels not made yet are null and skipped; the chosen one was made above, so it is in the
    // list.
    for (QWidget* panel : std::initializer_list<QWidget*>{m_real, m_simulated, m_addCell}) {
        if (panel) panel->setVisible(panel == chosen);
    }
    m_shown = chosen;
    // Resizing places only the shown panel, so one that was hidden may hold old geometry and is
    // placed now.
    placePanel();
}

void HoldingBaseInforViewController::SegmentViewbuttonClicked(QPushButton* button) {
    // Both tabs are set explicitly, so clicking the one already chosen leaves it checked.
    for (QPushButton* tab : {m_realTab, m_simulatedTab})
        tab->setChecked(tab == button);
    const bool simulated = button != m_realTab;
    SetShowView(simulated);
    // The mode is stored before the window is told, so whatever the window runs in response reads
    // the new one.
    m_user.setIsSimulatetrade(simulated);
    // A window that is not on screen is not told; the user's stored mode still changes.
    if (m_window.isDisplayInScreen()) m_window.simatelortrueTrade(simulated);
}

UserHoldingDataView* HoldingBaseInforViewController::realPanel() {
    if (!m_real) {
        m_real = new UserHoldingDataView(this, m_window, *m_queries, m_realOwner);
        // Made hidden, because a hook may create it while another panel is showing. SetShowView()
        // alone makes it visible.
        m_real->hide();
        if (m_addCell) m_real->stackUnder(m_addCell);
    }
    return m_real;
}

UserHoldingsimulateView* HoldingBaseInforViewController::simulatedPanel() {
    if (!m_simulated) {
        m_simulated = new UserHoldingsimulateView(m_window.sessions(), m_user, m_window.settings(), this);
        m_simulated->hide();
        // The panels keep one stacking order however late this one is made.
        if (m_addCell) m_simulated->stackUnder(m_addCell);
    }
    return m_simulated;
}

void HoldingBaseInforViewController::startTimer() {
    const std::string org = currentTradeOrg(m_user);
    const auto user = org.empty() ? nullptr : m_user.findTradeUser(org);
    // Starts only for a broker that wants timed refreshes and whose user is logged in. A timer
    // already running keeps its rhythm, so repeated calls don't push the next query back.
    if (!TraderTools::isNeedTimeRefesh(org) || !user || !user->isTradeLogin() || m_cashTimer.isActive())
        return;
    // The broker's interval is in seconds: 30 becomes 30000 milliseconds.
    m_cashTimer.start(TraderTools::SetRefeshTime(org) * 1000);
}

void HoldingBaseInforViewController::stopTimer() {
    m_cashTimer.stop();
}

void HoldingBaseInforViewController::clean() {
    // Only the panel of the current mode is cleaned; the other keeps its figures.
    if (m_user.isTradeSimulate()) {
        // A panel not made yet has nothing to clean.
        if (m_simulated) m_simulated->clean();
    } else {
        if (m_real) m_real->clean();
    }
    // The timer stops in both modes, so no tick refills what was just cleared.
    stopTimer();
}

void HoldingBaseInforViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window, and
    // leave the timers alone. Showing again within the delay starts the wait over.
    if (!event->spontaneous()) m_delayedStart.start();
}

void HoldingBaseInforViewController::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        // The pending start is cancelled too, or it would set the cash timer going behind a hidden
        // column.
        m_delayedStart.stop();
        stopTimer();
    }
}

// Hands the holdings' totals to the panel of the current mode, making it if needed. Totals missing
// from the notification arrive as "--".
void HoldingBaseInforViewController::tradeupdateMarketValue(const Notification& notification) {
    const std::string market = textOf(notification.userInfo, "market");
    const std::string profit = textOf(notification.userInfo, "profit");
    const std::string today = textOf(notification.userInfo, "todayProfit");
    if (m_user.isTradeSimulate()) {
        // The simulated panel has no figure for today's profit, so that total is dropped here.
        simulatedPanel()->SetMarketValue(market, profit);
    } else {
        realPanel()->SetMarketValue(market, profit, today);
    }
}

}  // namespace kq
