#include "app/AppTradeWindow.h"

#include "app/AppDelegate.h"
#include "app/AppTradeCashIOPages.h"
#include "app/AppTradeCodeSearch.h"
#include "app/AppTradeLock.h"
#include "app/AppTradeWatchlistTabs.h"
#include "app/DisclaimerView.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "features/trade/account/ui/AccountTradeWindowParts.h"
#include "features/trade/depth/core/ClickQuoteService.h"
#include "features/trade/depth/ui/TradeQuoteDepthPart.h"
#include "features/trade/funds/core/FundsSession.h"
#include "features/trade/funds/ui/FundsTradeWindowParts.h"
#include "features/trade/ipo/core/IpoSession.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/NewStockBuyViewController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "features/trade/orders/ui/OrderListsTradeWindowPart.h"
#include "features/trade/orders/ui/TradeOrderInforViewController.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeConfirmViewController.h"
#include "features/tradelogin/ui/KQTradeLoginPage.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kq {

namespace {

// Settings of the "AppLinks" table: the hosts of the exchange's prospectus pages.
constexpr std::string_view kZQKMainBoardProspectusHostLink = "zqkMainBoardProspectusHost";
constexpr std::string_view kZQKGemProspectusHostLink = "zqkGemProspectusHost";

// The trading window's mini chart: today's time-sharing chart of the window's stock.
class TradeMiniChart : public QWidget {
public:
    TradeMiniChart(QWidget* parent, TradeWindowSelection& selection,
                   std::shared_ptr<KQRDSDataManager> manager, const AppUser& user)
        : QWidget(parent), m_chart(std::move(manager), user) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_chart.view());
        m_chart.setShowsGreyMarketSign(true);
        m_chart.setOpensItsDay(true);
        m_token = selection.observe([this, &selection] {
            if (selection.stockCode() != m_chart.stockCode()) m_chart.setStock(selection.stockCode());
        });
        // A log-in may be to a server that started again, its day begun anew: the day is opened again and
        // the stock followed anew, as the stock page's chart opens its day, instead of the killed server's
        // line staying.
        m_loginToken = NotificationCenter::defaultCenter().addObserver(
            std::string(kNotificationDidReLogin), DispatchQueue::main(), [this](const Notification&) {
                if (!m_chart.stockCode().empty()) m_chart.setStock(m_chart.stockCode());
            });
    }

private:
    TimeSharingViewController m_chart;
    ObserverToken m_token;
    ObserverToken m_loginToken;
};

// One click-quote link for the process, over the log-in coordinator's site chooser; made on first use.
std::shared_ptr<ClickQuoteService> appClickQuotes() {
    static const auto service =
        ClickQuoteService::create(VEZBrokerRelated::create(AppLoginObject::shared()->vezChooseSiteObj()));
    return service;
}

}  // namespace

std::unique_ptr<MainTradeViewController> makeAppTradeWindow(std::function<void()> showTradeMode,
                                                            std::shared_ptr<KQRDSDataManager> manager,
                                                            const TradeLoginEnvironment& tradeLogin,
                                                            MainScreensShell::Notify scheduleNotification) {
    TradeInstancetype& sessions = *tradeLogin.require("the trading window's login").sessions;
    // The tickets and today's orders confirm with the screens' dialogs, which the window hands down.
    const auto dialogs = makeTradeConfirmDialogs(*sessions.orderLedger(), sessions, manager);
    // What the order lists, the funds pages and the IPO tab read of the user and the sessions; the parts made
    // over them keep them: the trade log-in's, which the window's log-ins sign in.
    AppUser& user = *tradeLogin.user;
    const std::shared_ptr<OrderListSession> orderLists = OrderListSession::app(sessions, user, dialogs);
    const std::shared_ptr<FundsSession> funds = FundsSession::app(sessions, user);
    const std::shared_ptr<IpoSession> ipo = IpoSession::app(sessions, user);
    // The IPO screens' own steps and prompts; broker ZQK's apply form opens the exchange's prospectus pages
    // on the hosts the build sets.
    auto ipoHooks = std::make_shared<IpoScreenHooks>(IpoScreenHooks::screens());
    ipoHooks->prospectusHosts = {AppDelegate::appLink(kZQKMainBoardProspectusHostLink),
                                 AppDelegate::appLink(kZQKGemProspectusHostLink)};
    TradeWindowHooks hooks;
    hooks.user = &user;
    hooks.settings = tradeLogin.setting;
    hooks.port = manager;
    hooks.trade = {&sessions, dialogs};
    hooks.runTradeLogin = [tradeLogin](const std::string& org) {
        if (org.empty() || org == TraderTools::kSimulatedOrg) {
            // No broker to log in to yet: the chooser, then the login of the picked brokerage.
            KQTradeLoginPage chooser(tradeLogin);
            chooser.addBroker();
            return;
        }
        TradeLoginViewController::runModelForOrg(tradeLogin, org);
    };
    hooks.deliverNotice = [showTradeMode = std::move(showTradeMode),
                           schedule = std::move(scheduleNotification)](const UserNotification& notice) {
        if (!schedule) return;
        schedule(notice, [showTradeMode](const std::optional<std::string>&) {
            if (showTradeMode) showTradeMode();
        });
    };
    TradeWindowParts& parts = hooks.parts;
    parts.set(TradeWindowSlot::MiniChart,
              [manager, signedIn = &user](QWidget* parent, TradeWindowSelection& selection) -> QWidget* {
                  return new TradeMiniChart(parent, selection, manager, *signedIn);
              });
    parts.set(TradeWindowSlot::WatchlistTabs, makeAppTradeWatchlistTabs(manager));
    parts.codeSearch = makeAppTradeCodeSearch(*manager);
    parts.cashIOPages = makeAppTradeCashIOPages(sessions);
    parts.set(TradeWindowSlot::OrderTabs, makeOrderListsTradeWindowPart(orderLists, [ipo, ipoHooks] {
                  auto screen = std::make_unique<NewStockBuyViewController>(*ipo, ipoHooks);
                  auto* tab = screen.get();
                  keepingAlive(tab, ipo);
                  return TradeOrderInforViewController::EIPOScreen{
                      std::move(screen), [tab] { tab->configShow(); }, [tab] { tab->clean(); },
                      [tab](TradeWindowSelection* selection) { tab->setSelection(selection); }};
              }));
    // The lists and the IPO forms name a security the broker sent no name for from the security master.
    orderLists->setNames(TradeNameLookup::fromSecurities(manager));
    ipoHooks->names = TradeNameLookup::fromSecurities(manager);
    const auto clickQuotes = appClickQuotes();
    parts.set(
        TradeWindowSlot::QuoteSummary,
        makeQuoteSummaryTradeWindowPart(TradeQuoteDepthPart::Pieces::Summary, manager, clickQuotes, user));
    parts.set(TradeWindowSlot::DepthPanel, makeQuoteSummaryTradeWindowPart(TradeQuoteDepthPart::Pieces::Depth,
                                                                           manager, clickQuotes, user));
    addFundsTradeWindowPages(parts, manager, funds);
    auto window = std::make_unique<MainTradeViewController>(std::move(hooks));
    // The order lists may keep the dialogs past the window: asked of a window gone, they open alone.
    dialogs->setDialogParent([window = QPointer<MainTradeViewController>(window.get())]() -> QWidget* {
        return window && window->isViewLoaded() ? window->view() : nullptr;
    });
    addAccountTradeWindowParts(*window, manager, orderLists,
                               [](const std::string& org) { DisclaimerView::showDisclaimerView(org); });
    new AppTradeLock(*window);  // the window's child
    return window;
}

}  // namespace kq
