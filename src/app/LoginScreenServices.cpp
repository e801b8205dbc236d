/*
 * Turns the session objects, the market-data service and the application delegate into the
 * callbacks the login screens run on. Slow steps such as the downloads, the file loading and the
 * statistics request go to the blocking queue, and where a caller waits for a result it comes back
 * through the main queue. The callbacks share the market-data service through captured shared
 * pointers and look up the log-in objects when they run. The site steps build on one another
 * through the shared site chooser: the downloaded file is read into it and its speed test picks
 * from it, while fixed sites fill it directly.
 */
#include "app/LoginScreenServices.h"

#include "app/AppDelegate.h"
#include "app/ConfigLogic.h"
#include "app/DisclaimerView.h"
#include "features/login/core/HttpLoginObject.h"
#include "features/login/core/KQAppAccount.h"
#include "features/notices/core/ResponseBrokerNotifications.h"
#include "features/notices/ui/BrokeNotifiIdView.h"
#include "features/tradelogin/core/KQBrokerCerefListRecordModel.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQAppHaveRead.h"
#include "marketdata/login/AppLoginObject.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLoginObject.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

#include <utility>

namespace kq {

namespace {

using Sites = KQBaseLoginViewController::Sites;

// The real-time list of the site chooser's setServerSites.
constexpr int kAuthorityReal = 0;

const std::shared_ptr<VEZChooseSite>& siteChooser() {
    return AppLoginObject::shared()->vezChooseSiteObj();
}

void publishMarketDataFlags(KQRDSDataManager& manager,
                            const KQBaseLoginViewController::ServerConfiguration& configuration) {
    VEZChooseSite::setTestEnvironment(configuration.isUat);
    // The test environment's start-up files are those on disk, except in a build for outside testers.
    manager.downloader()->downloader().setFetchesNothing(configuration.isUat && !configuration.test);
}

// `done` takes no result: a failed download is only logged, and the caller goes on to read
// whatever file is on disk. The captured shared pointer keeps the service alive until the queued
// work has run.
void downloadSiteFile(const std::shared_ptr<KQRDSDataManager>& manager, std::function<void()> done) {
    DispatchQueue::blocking()->async([manager, done = std::move(done)] {
        manager->downloadINIFilesWithCompletion([](std::optional<Error> error) {
            if (error) {
                KQ_LOG_WARN("the market-data site list was not downloaded ({}): the one on disk is read",
                            error->description);
            }
        });
        // Posted after the download call has returned, so that the caller's next step runs on the
        // main thread and not on the worker.
        MainQueue::shared().async(done);
    });
}

// False both when the file has no path and when the chooser cannot read it. The path is tested
// first, so an empty optional is not dereferenced.
bool readSiteFile() {
    const auto path = FileManager::filePathWithName(kDataFileVuvInternet);
    return path && siteChooser()->readFileWithPath(*path);
}

// Gives each kind of price a list of one server and names that same server the best, so a choice
// exists without a speed test.
void setFixedSites(const Sites& sites) {
    VEZChooseSite& chooser = *siteChooser();
    chooser.setServerSites({sites.real}, kAuthorityReal);
    chooser.setServerSites({sites.bmp}, VEZChooseSite::kAuthorityBMP);
    chooser.setServerSites({sites.delay}, VEZChooseSite::kAuthorityDelay);
    chooser.setBestRealSite(sites.real);
    chooser.setBestBmpSite(sites.bmp);
    chooser.setBestDelaySite(sites.delay);
}

void speedTestSites(std::function<void(const Sites&)> done) {
    siteChooser()->testSpeedWithCompletion2(
        [done = std::move(done)](auto bmp, auto real, auto delay, double /*elapsed*/) {
            // The speed test reports bmp, real, delay, but `Sites` is filled by position as real,
            // bmp, delay. A result of ("b", "r", "d") must therefore become {"r", "b", "d"};
            // passing the arguments straight through would swap the real-time and BMP servers.
            done(Sites{std::move(real), std::move(bmp), std::move(delay)});
        });
}

// Gives no organisation in two cases: nothing was picked, which passes silently, or the picked
// broker has no institution number, which shows an error first. A returned value is therefore
// never an empty string.
std::optional<std::string> chooseBrokerOrg(
    const std::shared_ptr<KQBrokerDifferencePresenter>& differencePanels) {
    KQBrokerCerefRecord picked;
    // The callback writes into a local of this function, so the pick has to arrive before
    // `runChooser` returns; the test below relies on that.
    KQBrokerCerefListViewController::runChooser(
        differencePanels, AppSetting::defaultSetting(),
        [&picked](const KQBrokerCerefRecord& record) { picked = record; });
    if (!picked) {
        return std::nullopt;
    }
    // A record without a ceref is looked up as an empty string, and an empty answer ends in the
    // error below.
    const std::string org =
        TraderTools::getInstitutionNumFromBrokerCeref(picked->ceref.value_or(std::string()));
    if (org.empty()) {
        XQPromptView::showError(localizedText("Search_gjgzbzcdljy"));
        return std::nullopt;
    }
    return org;
}

}  // namespace

void requestStatisticsPage(const std::string& address) {
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        return;
    }
    // The address is captured by value because the request runs after this function has returned
    // and the caller's string may be gone.
    DispatchQueue::blocking()->async([address] {
        const HttpClient::Response reply = HttpClient::get(address);
        if (!reply.isSuccess()) {
            KQ_LOG_INFO("the login-statistics page did not answer: {}", reply.error.description);
        }
    });
}

KQBaseLoginViewController::ServerConfiguration serverConfigurationOfRun() {
    if (const AppDelegate* app = AppDelegate::application()) {
        return KQBaseLoginViewController::ServerConfiguration::of(app->configReader());
    }
    KQAppConfigReader reader;
    reader.readFile();
    return KQBaseLoginViewController::ServerConfiguration::of(reader);
}

KQBaseLoginViewController::Services loginScreenServices(
    const std::shared_ptr<KQRDSDataManager>& marketData,
    std::shared_ptr<KQBrokerDifferencePresenter> differencePanels,
    std::shared_ptr<KQRDSRequestProxy> requestProxy, std::function<void()> handOverServers,
    std::function<void()> showMainWindow, std::string ipZoneBaseUrl,
    std::optional<KQBaseLoginViewController::ServerConfiguration> configuration) {
    KQBaseLoginViewController::Services services;
    services.configuration = std::move(configuration);
    // This callback and the three others that use the market data each hold their own shared
    // pointer, so the service lives at least as long as the returned table or a copy of it.
    services.publishServerFlags =
        [marketData](const KQBaseLoginViewController::ServerConfiguration& settings) {
            publishMarketDataFlags(*marketData, settings);
        };
    services.downloadSiteFile = [marketData](std::function<void()> done) {
        downloadSiteFile(marketData, std::move(done));
    };
    services.loadServerHost = readSiteFile;
    services.setServerSites = setFixedSites;
    services.autoChooseSite = speedTestSites;
    services.handOverServers = std::move(handOverServers);
    // Reduces the log-in's two callbacks to one flag. The generic lambdas accept whatever
    // arguments the log-in passes and drop them; both need a copy of `done`, since either may be
    // the one called.
    services.httpLogin = [](std::function<void(bool)> done) {
        HttpLoginObject::shared()->loginWithSuccessBlock([done](auto&&...) { done(true); },
                                                         [done](auto&&...) { done(false); });
    };
    services.downloadAllFiles = [marketData](KQBaseLoginViewController::Progress progress,
                                             std::function<void(bool)> done) {
        DispatchQueue::blocking()->async(
            [marketData, progress = std::move(progress), done = std::move(done)] {
                // Runs on the worker, and `progress` is handed over as it is: nothing here moves
                // its calls to the main queue, unlike the final result.
                const bool success = marketData->downloadAllFilesWithCallBack(progress);
                MainQueue::shared().async([marketData, done, success] {
                    // The screen hears the result first and the refused archives are reported
                    // after it, both in one main-queue task so that this order holds.
                    done(success);
                    marketData->tellRefusedArchives();
                });
            });
    };
    services.loadFilesSystem = [marketData](KQBaseLoginViewController::Progress progress,
                                            std::function<void()> done) {
        DispatchQueue::blocking()->async(
            [marketData, progress = std::move(progress), done = std::move(done)] {
                marketData->loadFilesSystem(progress);
                MainQueue::shared().async(done);
            });
    };
    // The proxy may be null, in which case the ping does nothing; the screen can call it without
    // asking.
    services.ping = [requestProxy = std::move(requestProxy)] {
        if (requestProxy) {
            requestProxy->ping();
        }
    };
    services.showMainWindow = std::move(showMainWindow);
    services.chooseBroker = [differencePanels = std::move(differencePanels)] {
        return chooseBrokerOrg(differencePanels);
    };
    services.changeLoginWindowToOtherWithOrg = [](const std::string& org) {
        // After the click's own handling: the switch ends the screen whose button asked for it.
        MainQueue::shared().async([org] {
            // The delegate is looked up when the task runs, not when it is posted, so a switch
            // that comes up without a delegate is dropped.
            if (AppDelegate* app = AppDelegate::application()) {
                app->changeLoginWindowToOtherWithOrg(org);
            }
        });
    };
    services.ipZoneBaseUrl = std::move(ipZoneBaseUrl);
    services.loadStatisticsPage = requestStatisticsPage;
    // A plain pointer to the shared account store: the table does not own it.
    services.accounts = &KQAppAccount::defaultAccount();
    // Taken once, while the table is built; the callbacks above ask the service each time they
    // run.
    if (marketData) services.brokerMaster = marketData->referenceTables().brokerMaster;
    return services;
}

std::function<void()> showMainWindowOnTrading(std::function<void()> showMainWindow) {
    return [showMainWindow = std::move(showMainWindow)] {
        if (showMainWindow) {
            showMainWindow();
        }
        // The user is read when the returned function runs, not when it is made, because it can be
        // made before the log-in that sets the type and the organisation.
        const AppUser& user = AppUser::defaultUser();
        // Both conditions must hold: a broker log-in with organisation "123" goes on to trading,
        // while a broker log-in without one, or another log-in type, stays on the main window just
        // shown.
        if (user.loginType() != AppUser::kLoginBroker ||
            user.currTradeOrg().value_or(std::string()).empty()) {
            return;
        }
        AppDelegate::showTradingMode();
    };
}

BrokerLoginViewController::Road brokerLoginRoad() {
    BrokerLoginViewController::Road road;
    // This step and the next look up the log-in object at each call, so the road holds no pointer
    // to it between log-ins.
    road.loginByOneStep = [](BrokerLoginViewController::ResultCompletion completion) {
        AppLoginObject::shared()->vezLoginObj()->loginByOneStepWithCompletion(std::move(completion));
    };
    road.loginByOnlyVEZ = [](BrokerLoginViewController::ResultCompletion completion) {
        AppLoginObject::shared()->vezLoginObj()->loginByOnlyVEZWithCompletion(std::move(completion));
    };
    road.showDisclaimer = [](const std::string& org) { DisclaimerView::showDisclaimerView(org); };
    road.noticesDeclinedToday = [] { return BrokeNotifiIdView::declinedToday(KQAppHaveRead::defaultRead()); };
    road.requestNotices = [](const std::string& org, std::function<void(bool)> done) {
        ConfigLogic::configRequestBrokerNotificationsWithOrg(
            org,
            [done](const std::shared_ptr<ResponseBrokerNotifications>& reply) {
                // True only for a reply that carries at least one notice. A null reply, an empty
                // list and a failed request all give false, so the caller has a single "nothing to
                // show" case.
                done(reply && !reply->data().empty());
            },
            [done](const std::shared_ptr<ResponseBrokerNotifications>&) { done(false); });
    };
    road.showNoticePanel = [](const std::string& org) {
        BrokeNotifiIdView::Options options;
        options.host = "https://" + ConfigLogic::cloudApiHost();
        options.org = org;
        options.fromBrokerLogin = true;
        BrokeNotifiIdView::showNoticeViewOfOrg(options, KQAppHaveRead::defaultRead());
    };
    return road;
}

}  // namespace kq
