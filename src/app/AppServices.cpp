#include "app/AppServices.h"

#include "app/AppBrokerDifferencePresenter.h"
#include "app/AppDelegate.h"
#include "app/AppTradeAccountStore.h"
#include "app/AppTradeLoginPresenter.h"
#include "app/AppWindows.h"
#include "app/ClassOperations.h"
#include "app/HttpApiSettings.h"
#include "app/MarketDataLoginRoad.h"
#include "app/road/RoadStop.h"
#include "features/login/core/KQAppAccount.h"
#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/Request.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MarketClock.h"
#include "trade/link/TradeEnvironment.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderLedger.h"
#include "ui/ChildPrograms.h"
#include "ui/ModalLoop.h"
#include "ui/QtAlertPresenter.h"
#include "ui/ThemeColors.h"
#include "ui/WorkspaceSleepMonitor.h"
#include "ui/controls/XQPromptView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>
#include <QUrl>

namespace kq {

AppServices::AppServices(std::string version, std::shared_ptr<AppLoginRoad> road)
    : m_version(std::move(version)), m_road(std::move(road)) {}

AppServices::~AppServices() {
    stop();
}

void AppServices::step(std::string_view name) {
    m_trace.emplace_back(name);
}

void AppServices::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    step(kStepSettings);
    // The appearance provider must be in place before the settings first pick a default skin.
    ThemeColors::installDarkAppearanceProvider();
    ThemeColors::installSkin();
    AppSetting::defaultSetting();

    step(kStepLogging);
    Log::start();
    KQ_LOG_INFO("resources in {}", Bundle::resourcesPath().string());

    step(kStepMarketClock);
    // Every date and session rule reads this one clock: it is settled before anything asks it.
    MarketClock::today();

    step(kStepMarketData);
    // Replies are routed by the tables these fill, so they come before any connection.
    registerQuoteMessages();
    registerHistoryMessages();
    // The one place the shell takes the process's service: every screen and window below gets it from here.
    m_marketData = KQRDSDataManager::defaultManager();
    // And its request proxy, whose link the log-in, the status bar and the developer console steer.
    m_requestProxy = KQRDSRequestProxy::shareProxy();
    // The older link's proxy, whose log-in the market-data log-in installs.
    m_legacyProxy = VEZProxy::shareProxy();
    // The run's reference tables, made once and handed over before any link: the service loads them from the
    // files it fetches, and every screen reads them through its port.
    m_referenceTables = ReferenceTables::make();
    m_marketData->useReferenceTables(m_referenceTables);
    // A price step of a Hong Kong security follows the table its row in the run's master names.
    ReportBase::setSpreadTableCodeLookup(
        StockBaseInfroManager::spreadTableCodeLookup(m_referenceTables->securities));
    // The data manager hears of the machine going to sleep and waking through the notification centre.
    m_sleepMonitor = std::make_unique<WorkspaceSleepMonitor>();
    // The session proxy hears the network changes the delegate announces.
    m_networkForwarding = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationNetworkHasChanged),
        [proxy = m_legacyProxy](const Notification& notification) {
            proxy->networkHasChanged(notification);
        });

    step(kStepHttp);
    Request::setApplicationShortVersion(m_version);

    step(kStepTradeRegistry);
    // The one registry of the brokers' sessions, taken here alone and handed to the road, the delegate and
    // through them every screen: what the presenters run logs in and out through it.
    m_tradeSessions = &shell::TradeInstancetype::shareProxy();
    TradeInstancetype& sessions = *m_tradeSessions;
    // The trade log-in over it, handed whole to the road and the delegate. Its password panels log in again
    // through it and hold it weakly; the screens keep copies of its panels past this owner, so the browser
    // reaches the delegate only while there is one.
    m_browserDelegate = std::make_shared<AppDelegate*>(nullptr);
    auto tradeLogin = std::make_shared<TradeLoginEnvironment>();
    tradeLogin->sessions = &sessions;
    tradeLogin->user = &AppUser::defaultUser();
    tradeLogin->setting = &AppSetting::defaultSetting();
    tradeLogin->accounts = std::make_shared<AppTradeAccountStore>(KQAppAccount::defaultAccount());
    tradeLogin->loginPanels = std::make_shared<AppTradeLoginPresenter>(tradeLogin);
    tradeLogin->differencePanels = std::make_shared<AppBrokerDifferencePresenter>(
        [delegate = std::weak_ptr<AppDelegate*>(m_browserDelegate)](const std::string& url) {
            // Before the screens and after them, the desktop's browser.
            const auto screens = delegate.lock();
            return screens && *screens ? (*screens)->openUrl(url)
                                       : ChildPrograms::openUrl(QUrl(QString::fromStdString(url)));
        },
        sessions, *tradeLogin->user, *tradeLogin->setting);
    m_tradeLogin = std::move(tradeLogin);
    // The broker directory answers the brokers' English names wherever a broker is named, also in a run that
    // opens no broker list (a start with the broker remembered).
    KQBrokerCerefListReader::reader();
    // The trade sessions file their intents in the registry's ledger; the delegate reads the file into it.
    m_orderLedger = sessions.orderLedger();

    step(kStepScreens);
    // The run's settings may make this a broker's own edition, which the delegate reads first of all.
    const HttpApiSettings settings = HttpApiSettings::read(HttpApiSettings::defaultPath());
    settings.applyEdition();
    settings.applyLinks();
    QtAlertPresenter::install();
    // The window's back history, which every screen below is handed, and its notice bar.
    shell::KQUndoManager::manager();
    shell::KQAppNoticeViewController::shareInstance();
    if (!m_road) {
        // The connection life asks whether the main window shows.
        m_road = std::make_shared<MarketDataLoginRoad>(
            m_marketData, *m_tradeLogin, m_requestProxy, m_legacyProxy,
            [this] { return m_delegate != nullptr && m_delegate->isMainWindowVisible(); });
    }
    // The older facade, whose own link is never connected, is still made only when a board first asks for it.
    m_delegate = std::make_unique<AppDelegate>(
        AppMarketData{m_marketData, &VEZDataManager::defaultManager, m_requestProxy, m_legacyProxy},
        *m_tradeLogin, m_road);
    *m_browserDelegate = m_delegate.get();
    m_windows = std::make_unique<AppWindows>(m_marketData);
    m_delegate->setWindows(m_windows.get());
    m_delegate->setConnectionsStop([this] { stopConnections(); });
    m_delegate->applicationDidFinishLaunching();
}

void AppServices::endEventLoops() {
    XQPromptView::dismissAll();
    // Each stop ends the innermost loop still running; the code after a loop's run() goes on, but no new loop
    // starts once the application is told to exit.
    while (ModalLoop::isRunning()) {
        ModalLoop::stopModal();
    }
    QCoreApplication::exit(0);
}

void AppServices::quitOnSignal() {
    KQ_LOG_INFO("terminal stopping");
    endEventLoops();
}

void AppServices::stop() {
    if (!m_started || m_stopped) {
        return;
    }
    m_stopped = true;
    step(kStopScreens);
    stopScreens();
    // The screens' tear-down closed the connections already, unless there were no screens.
    stopConnections();
    endOrderLedger();

    step(kStopPools);
    const bool drained = road::stopPoolsAndTimers();
    // The screens' picture decoding and look-ups ran on Qt's pool: its threads go too.
    QThreadPool::globalInstance()->waitForDone();
    // With the screens and every thread gone, nothing reaches the class operations' objects any more; work
    // the pools still hold may, and keeps them.
    if (drained) {
        shell::freeClassObjects();
    }

    step(kStopReferenceTables);
    // After the pools: a file's load on them may still have been filling a table.
    ReportBase::setSpreadTableCodeLookup({});
    m_marketData->useReferenceTables(nullptr);
    m_referenceTables.reset();

    step(kStopLogging);
    KQ_LOG_INFO("terminal stopped");
    Log::stop();
}

void AppServices::stopConnections() {
    if (m_connectionsStopped) {
        return;
    }
    m_connectionsStopped = true;
    road::stopConnections(road::MarketLinks{m_marketData, m_requestProxy, m_legacyProxy}, *m_tradeSessions,
                          [this](std::string_view name) { step(name); });
}

void AppServices::endOrderLedger() {
    // The delegate let the file go at its quit, unless there were no screens; with the links down nothing
    // files in the ledger any more, and a later run in this process (tests) begins it empty, told by none of
    // this run's screens.
    m_orderLedger->close();
    m_orderLedger->clear();
    m_orderLedger->setRestoredWatcher(nullptr);
    m_orderLedger->setWriteWatcher(nullptr);
}

void AppServices::stopScreens() {
    XQPromptView::dismissAll();
    while (ModalLoop::isRunning()) {
        ModalLoop::stopModal();
    }
    if (m_delegate) {
        m_delegate->applicationWillTerminate();
    }
    if (m_browserDelegate) *m_browserDelegate = nullptr;
    m_delegate.reset();
    // Whatever the shell left open goes with it, while the application object stands.
    m_windows.reset();
    m_networkForwarding.reset();
    m_sleepMonitor.reset();
    // Windows closed just before the end go now, so that their web pages end before the engine's profile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kq
