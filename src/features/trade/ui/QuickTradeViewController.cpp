/*
 * Hosts an order panel in a floating window, driven by its own m_selection. That selection is fed
 * from two sides: the trading window's broker, clean and refresh events are copied into it, and
 * stock codes arrive through tradechangestock. A broker picked in the title strip takes the
 * opposite way, going to the trading window's side first. The panel's depth switch, also observed
 * on m_selection, resizes the window.
 */
#include "features/trade/ui/QuickTradeViewController.h"

#include "features/trade/core/TradeOrderNotices.h"
#include "features/trade/core/TradeWindowGeometry.h"
#include "features/trade/core/TradeWindowSession.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/KQChangedWindowFrameView.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeTipinforView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/TradeSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "ui/LocalizedText.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/XQToastView.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace kq {

namespace {

using G = TradeWindowGeometry;

// The result also serves as an array index: false picks entry 0 of a width table and true picks
// entry 1, the English width.
bool quickTradeInEnglish(const AppSetting& settings) {
    return settings.lang() == AppSetting::kLangEnglish;
}

QSize openingSize(const AppSetting& settings) {
    return QSize(G::kQuickTradeWidthFive[quickTradeInEnglish(settings)], G::kQuickTradeHeight);
}

// Going back to five levels does not restore the opening size: the width comes from a separate
// table and the height is the switched one in both directions.
QSize switchedSize(const AppSetting& settings, bool ten) {
    const bool en = quickTradeInEnglish(settings);
    return QSize(ten ? G::kQuickTradeWidthTen[en] : G::kQuickTradeWidthBackToFive[en],
                 G::kQuickTradeHeightSwitched);
}

// Returns an empty list when there is no preference or no trade setting, so callers must test it
// before taking the first broker.
std::vector<std::string> recentBrokers() {
    const auto preference = AppUserPreference::defaultPreference();
    const auto setting = preference ? preference->tradeSetting() : nullptr;
    return setting ? setting->allBrokers() : std::vector<std::string>{};
}

}  // namespace

QuickTradeViewController::QuickTradeViewController(MainTradeViewController& trading) : m_trading(trading) {
    // A panel over the other windows: its close control where no window manager draws one, and the close
    // keys (Escape, Ctrl+W) close it as its close button does (it only hides); a list open inside it takes
    // its own Escape first.
    auto window = std::make_unique<Panel>(Panel::kControllerPanelStyle);
    window->closedButtonOnly(true);
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("quickTradeWindow"));
    window->setWindowTitle(localizedText(KQChangedWindowFrameView::kDefaultTitle));
    auto content = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(content.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The view is first requested here, before m_window is assigned, so code that runs while the
    // view loads must not use m_window. The layout makes the view a child of the content widget,
    // which then passes to the window.
    layout->addWidget(view());
    window->setContentView(std::move(content));
    m_window = std::move(window);
    m_window->resize(openingSize(m_trading.settings()));
}

QuickTradeViewController::~QuickTradeViewController() {
    // Ends the subscriptions before the members go. Their callbacks capture `this`, and m_toasts,
    // declared after m_observers, would otherwise be destroyed while the order observer was still
    // registered.
    m_observers.clear();
}

std::unique_ptr<QWidget> QuickTradeViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    ViewHelpers::setBackgroundColor(root.get(), ThemeColors::colorWithName("main-windowBG"));
    return root;
}

// Builds the strip and the panel as children of the root view, then subscribes.
void QuickTradeViewController::viewDidLoad() {
    QWidget* root = view();
    m_frame = new KQChangedWindowFrameView(root);
    m_frame->addTarget([this](KQChangedWindowFrameView&) { windowFrameViewAction(); });
    auto* orderPanel = new BuySellandKineViewController(root, m_selection, m_trading.hooks().port,
                                                        m_trading.sessions(), m_trading.user(),
                                                        m_trading.settings(), 1, m_trading.orderPanelLent());
    orderPanel->strip()->linecenterView()->show();
    m_orderPanel = orderPanel;
    // Installed after both children exist, because a resize leads to relayout, which dereferences
    // them.
    root->installEventFilter(this);
    m_observers.push_back(m_selection.observeTenLevels([this](bool ten) { resizeForLevels(ten); }));
    m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
        std::string(TradeProxy::kNotificationPushTodayOrder), [this](const Notification& notification) {
            // A notification without an order object is ignored. The current broker is read on
            // delivery, so the toast is judged against the broker in use then, and an empty result
            // shows nothing.
            const auto order = notification.userInfo.find(std::string(TradeProxy::kUserInfoOrder));
            if (order == notification.userInfo.end() || !order->is_object()) return;
            const auto text = TradeOrderNotices::quickTradeToast(
                *order, m_trading.user().currTradeOrg().value_or(""), m_trading.hooks().port->securities());
            if (!text) return;
            m_toasts.push_back(*text);
            XQToastView::showToastView(QString::fromStdString(*text), view(), true);
        }));
    followTradingWindow();
    relayout();
}

void QuickTradeViewController::followTradingWindow() {
    TradeWindowSelection& trading = m_trading.selection();
    // The window trades with the trading window's broker: it follows every switch made there.
    m_observers.push_back(
        trading.observe([this, &trading] { m_selection.setBroker(trading.org(), trading.isSimulated()); }));
    // Copies the present broker once; the observer above covers the later changes.
    m_selection.setBroker(trading.org(), trading.isSimulated());
    // It also meets that broker's sessions as the trading window does: a session's end leaves nothing of its
    // account here, and the refresh after a log-in again with the same broker, which leaves the broker as it
    // was, shows the new session's own figures.
    m_observers.push_back(
        trading.observeClean([this](bool includeAccount) { m_selection.requestClean(includeAccount); }));
    m_observers.push_back(
        trading.observeRefreshWithCause([this](bool afterLogin) { m_selection.requestRefresh(afterLogin); }));
}

bool QuickTradeViewController::eventFilter(QObject* watched, QEvent* event) {
    // isViewLoaded comes first so that an early event does not make view() load the view. The
    // event still goes on to the base class.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        relayout();
    }
    return ViewController::eventFilter(watched, event);
}

// The strip takes the top and the panel the rest: a view 325 high with a 22-point strip leaves 303
// for the panel.
void QuickTradeViewController::relayout() {
    const int title = G::kQuickTradeTitleHeight;
    m_frame->setGeometry(0, 0, view()->width(), title);
    m_orderPanel->setGeometry(0, title, view()->width(), view()->height() - title);
}

// Applies the stored code whether or not the user passes the isLedrinox test; the broker menu and
// title are refreshed only past it. With no current broker, the first of the recent ones becomes
// current.
void QuickTradeViewController::viewWillAppear() {
    tradechangestock(m_stockCode);
    auto& user = m_trading.user();
    if (!user.isLedrinox()) {
        return;
    }
    const auto brokers = recentBrokers();
    if (user.currTradeOrg().value_or("").empty() && !brokers.empty()) {
        user.setCurrTradeOrg(brokers.front());
    }
    // The list is set before the selection, so that the current broker can be found among the
    // items.
    m_frame->setItems(brokers);
    m_frame->selectWithOrg(user.currTradeOrg().value_or(""));
    if (user.isTradeSimulate()) {
        m_frame->setTitle(
            QString::fromStdString(TraderTools::brokerNameForOrg(user.currTradeOrg().value_or(""))));
    }
}

void QuickTradeViewController::SetStockCode(const std::string& code) {
    m_stockCode = code;
}

void QuickTradeViewController::onItemChangeWithStockCode(const std::string& code) {
    tradechangestock(code);
}

// Reads the current broker anew on each call and sets it before the code, so the code is applied
// under that broker. An absent broker becomes an empty string, and the simulated flag follows from
// comparing with kSimulatedOrg.
void QuickTradeViewController::tradechangestock(const std::string& code) {
    const std::string org = m_trading.user().currTradeOrg().value_or("");
    m_selection.setBroker(org, org == TraderTools::kSimulatedOrg);
    m_selection.setStockCode(code);
}

// A record that is logged in switches account and broker at once and returns without a prompt. An
// unknown broker, or one whose record is not logged in, ends in askTradeLogin after the selection
// is synchronised.
void QuickTradeViewController::selectBrokerWithOrg(const std::string& org) {
    auto& user = m_trading.user();
    auto record = user.findTradeUser(org);
    if (!record) {
        user.setCurrTradeOrg(org);
    }
    if (record && record->isTradeLogin()) {
        user.setCurrTradeaccount(record->loginAccount());
        user.setCurrTradeOrg(org);
        m_trading.session().syncSelection();
        return;
    }
    m_trading.session().syncSelection();
    m_trading.askTradeLogin({});
}

void QuickTradeViewController::windowFrameViewAction() {
    const std::string org = m_frame->selectedOrg().value_or("");
    // With the trading view loaded, the switch is posted as a notification. Otherwise view() is
    // called to load it, its result unused, and the broker is selected directly.
    if (m_trading.didLoadView()) {
        NotificationCenter::defaultCenter().post(
            std::string(TradeWindowSession::kNotificationFastChangeBroker), this,
            {{std::string(TradeWindowSession::kUserInfoNewBroker), org}});
    } else {
        m_trading.view();
        selectBrokerWithOrg(org);
    }
    // Reapplies the stored code, so a code shown through onItemChangeWithStockCode gives way to
    // m_stockCode after a broker pick.
    tradechangestock(m_stockCode);
}

QWidget* QuickTradeViewController::window() {
    return m_window.get();
}

void QuickTradeViewController::showWindow() {
    // Size and position are set on the first showing only, so later ones keep where the user left
    // the window. Ten levels may already be selected by then, which calls for the wider size.
    if (!m_placed) {
        m_placed = true;
        m_window->resize(m_selection.isTenLevels() ? switchedSize(m_trading.settings(), true)
                                                   : openingSize(m_trading.settings()));
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Centres by half the window's size: for a 1920 by 1040 area at the origin the centre
            // is (959, 519), and a 360 by 325 window goes to (779, 357).
            m_window->move(area.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
        }
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // A second opening on another stock applies its code although the window was only raised.
    tradechangestock(m_stockCode);
}

bool QuickTradeViewController::isKeyWindow() const {
    return m_window->isVisible() && m_window->isActiveWindow();
}

// The position is saved before resizing and restored afterwards, so the window grows and shrinks
// from its top-left corner. pos() and move() both count the window frame, so repeated switches do
// not make it drift.
void QuickTradeViewController::resizeForLevels(bool ten) {
    const QPoint origin = m_window->pos();
    m_window->resize(switchedSize(m_trading.settings(), ten));
    m_window->move(origin);
}

}  // namespace kq
