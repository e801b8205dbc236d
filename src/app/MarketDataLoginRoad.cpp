/*
 * Joins the log-in screens to the shared session objects and the market-data manager. prepare()
 * reads the run's settings and installs the connections between those objects; it has to come
 * before makeLoginScreen() and loginOrgOfRun(), which use the values it stores. Each screen gets a
 * road, a set of callbacks for its steps: choose a site, log in, download the start-up files on a
 * background queue, then return to the main queue. The hooks given to the manager serve the time
 * after log-in, when it has to log in again, choose another site or reload its files.
 */
#include "app/MarketDataLoginRoad.h"

#include "app/AppDelegate.h"
#include "app/AppPreferences.h"
#include "app/DisclaimerView.h"
#include "app/HttpApiSettings.h"
#include "app/LoginScreenServices.h"
#include "app/VQDownloadFileViewController.h"
#include "features/login/core/HttpLoginObject.h"
#include "features/login/core/KQAppAccount.h"
#include "features/login/core/OutsideSignIn.h"
#include "features/login/ui/LoginViewController.h"
#include "features/tradelogin/ui/jqw/JQWLoginControllers.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/KQAppConfigReader.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQHistoryServices.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

#include <filesystem>

#include <memory>
#include <stdexcept>
#include <utility>

namespace kq {

namespace {

// Data levels of the connection life: 0 real-time, 1 basic quotes, 2 delayed.
constexpr int64_t kLevelBasic = 1;
constexpr int64_t kLevelDelayed = 2;
// The market number of Taiwan in the brokers' trade configurations.
constexpr int32_t kTaiwanMarket = 7;

// The hooks hold the log-in object weakly, so they do not keep it alive. Once it is gone, a new
// log-in and a speed test do nothing, and the site list is empty.
KQConnectionLifeHooks loginHooks(const std::shared_ptr<AppLoginObject>& login) {
    std::weak_ptr<AppLoginObject> weakLogin = login;
    KQConnectionLifeHooks hooks;
    hooks.reLogin = [weakLogin](bool afresh) {
        if (const auto owner = weakLogin.lock()) {
            owner->vezLoginObj()->reLogin(afresh);
        }
    };
    hooks.sitesOfDataLevel = [weakLogin](int64_t level) {
        const auto owner = weakLogin.lock();
        if (!owner) {
            return VEZChooseSite::ServerList{};
        }
        const auto& chooser = *owner->vezChooseSiteObj();
        // Real-time is the default branch, so level 0 and any level not named here get the
        // real-time sites: 1 gives the basic sites, 2 the delayed ones, 0 or 5 the real-time ones.
        // The speed test below divides the levels in the same way.
        switch (level) {
        case kLevelBasic:
            return chooser.bmpSites();
        case kLevelDelayed:
            return chooser.delaySites();
        default:
            return chooser.realSites();
        }
    };
    hooks.testSpeedOfDataLevel = [weakLogin](int64_t level) {
        const auto owner = weakLogin.lock();
        if (!owner) {
            return;
        }
        auto& chooser = *owner->vezChooseSiteObj();
        switch (level) {
        case kLevelBasic:
            // The empty completion means that nothing here waits for the result of the test.
            chooser.testSpeedBMPSiteWithComplition({});
            break;
        case kLevelDelayed:
            chooser.testSpeedDelaySiteWithComplition({});
            break;
        default:
            chooser.testSpeedRealSiteWithComplition({});
            break;
        }
    };
    return hooks;
}

constexpr std::string_view kSiteListFileName = "VUV_Internet.ini";

// The steps of the passport screen over the shared session objects and `manager`.
LoginViewController::Road passportRoad(const std::shared_ptr<KQRDSDataManager>& manager,
                                       std::function<void()> showMainWindow) {
    LoginViewController::Road road;
    road.user = &AppUser::defaultUser();
    road.willLogin = [] {
        // The sites come from the list in the data folder; the best of each list is the one remembered, or
        // the first.
        const auto& chooser = AppLoginObject::shared()->vezChooseSiteObj();
        // The file is read only while the real-time list is empty, so a second log-in in the same
        // run works with the lists already in memory.
        if (chooser->realSites().empty()) {
            chooser->readFileWithPath((std::filesystem::path(FileManager::binPath()) / kSiteListFileName).string());
        }
        // Has to follow the reading of the file, since the best site is picked from the lists; the
        // pick is then written back.
        chooser->readBestServer();
        chooser->writeBestServer();
    };
    road.marketDataLogin = [](std::function<void(bool, const std::string&)> completion) {
        AppLoginObject::shared()->vezLoginObj()->loginWithCompletion(
            [completion = std::move(completion)](bool success, const std::string& message) {
                completion(success, message);
            });
    };
    // Takes two hops: the download runs on the blocking queue to keep the main thread free, and
    // its result returns to the main queue. The captured shared pointer keeps the manager alive
    // through both.
    road.downloadAllFiles = [manager](std::function<void(const std::string&, float)> progress,
                                      std::function<void(bool)> done) {
        DispatchQueue::blocking()->async([manager, progress = std::move(progress), done = std::move(done)] {
            // Progress is passed straight on, without a hop to the main queue, so it arrives on
            // whichever thread the manager reports from. Whoever supplies `progress` has to allow
            // for that.
            const bool success = manager->downloadAllFilesWithCallBack(
                [progress](const std::string& text, float fraction) { progress(text, fraction); });
            // Refused archives are told over the window the completion brings up.
            MainQueue::shared().async([manager, done, success] {
                // Called for a failed download too, with false; the refused archives are then told
                // in either case.
                done(success);
                manager->tellRefusedArchives();
            });
        });
    };
    road.showMainWindow = std::move(showMainWindow);
    return road;
}

// The steps of broker JQW's own login over the same session objects: the one-step and market-data-only
// log-ins, the start-up files, the disclaimer and the saved market-data accounts (never their passwords).
JQWLoginViewController::Road jqwRoad(const std::shared_ptr<KQRDSDataManager>& manager,
                                     std::function<void()> showMainWindow) {
    // Built only to borrow its site choice and its download step. `showMainWindow` is copied here
    // and moved into the JQW road further down, so this line has to stay ahead of that move.
    const LoginViewController::Road passport = passportRoad(manager, showMainWindow);
    JQWLoginViewController::Road road;
    road.willLogin = passport.willLogin;
    road.loginByOneStep = [](JQWLoginViewController::ResultCompletion completion) {
        AppLoginObject::shared()->vezLoginObj()->loginByOneStepWithCompletion(std::move(completion));
    };
    road.loginByOnlyVEZ = [](JQWLoginViewController::ResultCompletion completion) {
        AppLoginObject::shared()->vezLoginObj()->loginByOnlyVEZWithCompletion(std::move(completion));
    };
    // A successful log-in leads into the same download as on the passport screen, including its
    // return to the main queue.
    road.didLoginSuccess = passport.downloadAllFiles;
    // The way on without market data: it downloads nothing, tells the user that only blind orders
    // can be placed, and reports success within the same call so that the screen can continue.
    road.loadFileSystem = [](std::function<void(bool)> done) {
        XQPromptView::showError(localizedText("当前行情不可用，只可下盲单！"));
        done(true);
    };
    road.showMainWindow = std::move(showMainWindow);
    road.showDisclaimer = [](const std::string& org) { DisclaimerView::showDisclaimerView(org); };
    road.saveMarketAccount = [](const std::string& account, const std::string& org) {
        KQAppAccount::defaultAccount().saveAccount(account, std::nullopt, org, KQAppAccount::kTypePassport);
    };
    return road;
}

}  // namespace

// A missing request proxy or older link's proxy throws std::invalid_argument during construction,
// so the other methods use both without a check. The visibility callback may be empty, and
// prepare() then puts a default in its place. Without a `showMainWindow` the compliance notice is
// called for first and the main window second.
MarketDataLoginRoad::MarketDataLoginRoad(std::shared_ptr<KQRDSDataManager> marketData,
                                         TradeLoginEnvironment tradeLogin,
                                         std::shared_ptr<KQRDSRequestProxy> requestProxy,
                                         std::shared_ptr<VEZProxy> legacyProxy,
                                         std::function<bool()> mainWindowVisible,
                                         std::function<void()> showMainWindow)
    : m_marketData(std::move(marketData)),
      m_tradeLogin(tradeLogin.require("MarketDataLoginRoad")),
      m_requestProxy(requestProxy
                         ? std::move(requestProxy)
                         : throw std::invalid_argument("MarketDataLoginRoad needs the request proxy")),
      m_legacyProxy(legacyProxy
                        ? std::move(legacyProxy)
                        : throw std::invalid_argument("MarketDataLoginRoad needs the older link's proxy")),
      m_mainWindowVisible(std::move(mainWindowVisible)),
      m_showMainWindow(showMainWindow ? std::move(showMainWindow) : [] {
          AppDelegate::showUSCompliance();
          AppDelegate::showMainWindow();
      }) {}

// Makes a new screen on every call and hands it to the caller. JQW and Broker are picked out by
// name; any other kind gets the passport screen.
std::unique_ptr<ViewController> MarketDataLoginRoad::makeLoginScreen(LoginScreenKind kind) {
    if (kind == LoginScreenKind::JQW) {
        return std::make_unique<JQWLoginViewController>(jqwRoad(m_marketData, m_showMainWindow),
                                                        m_tradeLogin);
    }
    // Stays empty without a host, so that the services never receive a bare scheme with no host
    // behind it.
    const std::string ipZone = m_apiHost.empty() ? std::string() : "https://" + m_apiHost;
    if (kind == LoginScreenKind::Broker) {
        // Only willLogin is taken from this passport road, which is why it can be built with a
        // null `showMainWindow`. The main window step is passed separately, wrapped by
        // showMainWindowOnTrading().
        auto services = loginScreenServices(m_marketData, m_tradeLogin.differencePanels, m_requestProxy,
                                            passportRoad(m_marketData, nullptr).willLogin,
                                            showMainWindowOnTrading(m_showMainWindow), ipZone,
                                            serverConfigurationOfRun());
        services.loginStatisticsPage = AppDelegate::appLink(kBrokerLoginStatisticsPageLink);
        return std::make_unique<BrokerLoginViewController>(brokerLoginRoad(), std::move(services),
                                                           m_tradeLogin);
    }
    // No site choice is passed to the services here, as the passport road given to the screen
    // below already carries it.
    auto services = loginScreenServices(m_marketData, m_tradeLogin.differencePanels, m_requestProxy, nullptr,
                                        m_showMainWindow, ipZone, serverConfigurationOfRun());
    services.loginStatisticsPage = AppDelegate::appLink(kLoginStatisticsPageLink);
    auto screen = std::make_unique<LoginViewController>(passportRoad(m_marketData, m_showMainWindow),
                                                        HttpLoginObject::shared(),
                                                        &KQAppAccount::defaultAccount(), std::move(services));
    screen->setOfferedAccount(m_offeredAccount);
    screen->setQuickSetupMaker(makeQuickSetupMaker());
    // Without a games site in the settings the screen is left with the sign-in it was made with.
    if (!m_gamesSite.empty()) {
        // The run's games site serves both environments' registration and password pages.
        OutsideSignIn::Settings signIn = OutsideSignIn::Settings::fromUserDefaults();
        // Overrides just the two site fields; the other sign-in settings stay as the user defaults
        // gave them.
        signIn.gamesSite = m_gamesSite;
        signIn.gamesTestSite = m_gamesSite;
        screen->setSignIn(
            std::make_shared<OutsideSignIn>(std::move(signIn), ResponseServersDomain::isTestEnvironment()));
    }
    return screen;
}

// Only the broker screen is reloaded. For the other kinds the cast gives null and the call does
// nothing.
void MarketDataLoginRoad::reloadLoginScreen(ViewController& screen) {
    if (auto* broker = dynamic_cast<BrokerLoginViewController*>(&screen)) {
        broker->reloadView();
    }
}

// An empty setting becomes nullopt, so callers can tell "no broker given" from a name without
// testing for an empty string.
std::optional<std::string> MarketDataLoginRoad::loginOrgOfRun() const {
    return m_loginOrg.empty() ? std::nullopt : std::optional<std::string>(m_loginOrg);
}

// Reads the run's settings, then joins the manager, the proxies and the log-in object to each
// other. Later calls return at once, so changes to the settings file are not picked up until the
// program starts again.
void MarketDataLoginRoad::prepare() {
    // The login window is made again after a log-out: the session objects are joined once.
    if (m_prepared) {
        return;
    }
    // Set before the work, so a call that arrives while the joining is under way returns as well.
    m_prepared = true;
    const HttpApiSettings settings = HttpApiSettings::read(HttpApiSettings::defaultPath());
    settings.apply();
    // These four values are kept for later: makeLoginScreen() uses the account, the games site and
    // the host, and loginOrgOfRun() the broker.
    m_offeredAccount = settings.offeredAccount;
    m_gamesSite = settings.gamesSite;
    m_loginOrg = settings.loginOrg;
    m_apiHost = settings.host;
    RequestManager::setReloginHandler(HttpLoginObject::shared());
    const std::shared_ptr<KQRDSDataManager>& manager = m_marketData;
    // The login screens fetch the market-data site list from the configuration host of the run.
    KQAppConfigReader configuration;
    configuration.readFile();
    // The downloader keeps the host it already has when the configuration names none.
    if (!configuration.configServerHost().empty()) {
        manager->downloader()->downloader().setConfigurationHost("https://" +
                                                                 configuration.configServerHost());
    }
    // The history engine reads stored bars through the manager's history cache and asks it for the rest.
    CHistoryFile::install(std::make_shared<KQHistoryServices>(manager));
    m_requestProxy->setDataManager(manager);
    // Taiwan's security master comes with the base files where Taiwan's quotes are offered, as its list tab.
    manager->downloader()->downloader().setTaiwanMarketOffered([] {
        // Worked out each time the downloader asks, not once here, so the answer follows the
        // user's current broker. A user without one is looked up under an empty name.
        return TraderTools::isSupportcurrentVEZMarket(
            kTaiwanMarket, AppUser::defaultUser().currTradeOrg().value_or(std::string()));
    });
    const auto login = AppLoginObject::shared();
    // The same log-in object serves the older link's proxy and the hooks made below, so both work
    // on one session.
    login->installOn(*m_legacyProxy);
    // The older manager, whose own link is never connected, is made when something first asks for it.

    KQConnectionLifeHooks hooks = loginHooks(login);
    // With no callback the main window counts as not visible.
    hooks.mainWindowVisible = m_mainWindowVisible ? m_mainWindowVisible : [] { return false; };
    // The hooks are stored in the manager itself. A shared pointer in them would make the manager
    // own itself and never be freed, so it is held weakly and locked at each use.
    std::weak_ptr<KQRDSDataManager> weakManager = manager;
    hooks.showResetWindow = [weakManager] {
        // The download is handed over as a function, so that the reset window can supply the
        // progress handler it wants called.
        VQDownloadFileViewController::runResetDownload(
            [weakManager](const VQDownloadFileViewController::ProgressHandler& progress) {
                if (const auto owner = weakManager.lock()) {
                    owner->downloadAllFilesWithCallBack(
                        [progress](const std::string& text, float fraction) { progress(text, fraction); });
                }
            });
        // Locked afresh, since the manager may have gone while the reset window ran. The refused
        // archives are told only after runResetDownload() has returned.
        if (const auto owner = weakManager.lock()) {
            owner->tellRefusedArchives();
        }
    };
    // Comes last because the hooks are moved away: the log-in hooks and the two added above must
    // all be in place by now.
    manager->setConnectionLifeHooks(std::move(hooks));
}

}  // namespace kq
