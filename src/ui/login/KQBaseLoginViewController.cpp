/*
 * Prepares a log-in screen's servers, IP zone and saved accounts, and runs the steps that follow a
 * log-in. The outside work goes through the functions and pointers in m_services; a service that
 * is not set is skipped. Construction stores the server configuration and starts the site list
 * loading, which waits for both a file download and a delay. Late answers reach the controller
 * through a weak pointer to m_alive and are dropped once it is gone. User state is shared through
 * AppUser::defaultUser(), so it outlasts any one screen.
 */
#include "ui/login/KQBaseLoginViewController.h"
#include "foundation/JsonNumber.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQSavedAccountStore.h"
#include "foundation/SecurityUtil.h"
#include "foundation/ServerHost.h"
#include "foundation/Tools.h"
#include "http/RequestManager.h"
#include "http/ResponseServersDomain.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "platform/WorkspaceNotifications.h"
#include "ui/OwnerTimers.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace kq {

namespace {

// Network states of the notification: 1 mobile, 2 Wi-Fi or wired; 0 and the rest reach no service.
bool isReachableState(int64_t state) {
    return state == 1 || state == 2;
}

std::string upperCased(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for the negative values that
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

KQBaseLoginViewController::KQBaseLoginViewController() : KQBaseLoginViewController(Services()) {}

// m_alive holds just a pointer back to this object. Locking a weak pointer to it shows that the
// controller still exists but does not keep it alive, so work from other threads hops to the main
// queue before it locks.
KQBaseLoginViewController::KQBaseLoginViewController(Services services)
    : m_services(std::move(services)), m_alive(std::make_shared<KQBaseLoginViewController*>(this)) {
    // Comes before initSystem(), whose later steps read m_testEnvironment and m_serverHost.
    loadServerConfigration();
    initSystem();
}

KQBaseLoginViewController::~KQBaseLoginViewController() = default;

// The org under which accounts are stored and alerts are shown; a user without one gets
// kDefaultOrg.
std::string KQBaseLoginViewController::orgOfUser() {
    return AppUser::defaultUser().org().value_or(std::string(AppUser::kDefaultOrg));
}

void KQBaseLoginViewController::viewDidLoad() {
    m_networkToken = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationNetworkHasChanged),
        [alive = std::weak_ptr<KQBaseLoginViewController*>(m_alive)](const Notification& note) {
            // Posted from any thread: the answer is handled on the main queue.
            MainQueue::shared().async([alive, note] {
                if (const auto self = alive.lock()) {
                    (*self)->networkHasChanged(note);
                }
            });
        });
}

void KQBaseLoginViewController::viewWillAppear() {
    // Asked again at each appearance, and by networkHasChanged() when a connection comes back.
    requestMyIP();
}

// --- Servers

KQBaseLoginViewController::ServerConfiguration KQBaseLoginViewController::ServerConfiguration::of(
    const KQAppConfigReader& reader) {
    ServerConfiguration configuration;
    const KQAppConfigReader::TestServerHost& test = reader.VEZServerHost();
    configuration.serverHost = ServerHost::serverWithHost(test.host, test.port);
    configuration.serverHost->setKey(test.key);
    configuration.serverHost->setServerName(test.serverName);
    configuration.isUat = reader.isUat();
    configuration.overSea = reader.overSea();
    configuration.test = reader.test();
    return configuration;
}

KQBaseLoginViewController::Sites KQBaseLoginViewController::testEnvironmentSites(
    const ServerHost& serverHost) {
    Sites sites;
    sites.real = serverHost.copy();
    // The real and bmp sites share one object, so a change made through one shows in the other.
    // The delay site gets its own copy because its port, name and key are changed below.
    sites.bmp = sites.real;
    sites.delay = serverHost.copy();
    sites.delay->setPort(kTestDelayPort);
    sites.delay->setServerName(fmt::format("{}({}:{})", kTestServerName, serverHost.host(), kTestDelayPort));
    sites.delay->setKey(std::string(kTestDelayKey));
    return sites;
}

void KQBaseLoginViewController::loadServerConfigration() {
    if (!m_services.configuration) {
        return;
    }
    const ServerConfiguration& configuration = *m_services.configuration;
    // The pointer is shared with the configuration, which is why testEnvironmentSites() works on
    // copies.
    m_serverHost = configuration.serverHost;
    m_testEnvironment = configuration.isUat;
    ResponseServersDomain::setTestEnvironment(configuration.isUat);
    AppUser::setOverSeaSwitch(configuration.overSea);
    // Published last, after the test and overseas switches have been set.
    if (m_services.publishServerFlags) {
        m_services.publishServerFlags(configuration);
    }
}

void KQBaseLoginViewController::initSystem() {
    if (m_services.downloadSiteFile) {
        // The list is read once the fresh file is in: read before, the chooser would offer (and speed-test)
        // the servers of the file it is about to replace, or none at the first start.
        m_siteFilePending = true;
        // The pending flag is set before this call, so a service that answers at once still clears
        // it. The service has to call back after a failed download too, since the site list waits
        // for that call.
        m_services.downloadSiteFile([alive = std::weak_ptr<KQBaseLoginViewController*>(m_alive)] {
            if (const auto self = alive.lock()) {
                (*self)->m_siteFilePending = false;
                (*self)->loadLocalDataWhenReady();
            }
        });
    }
    // With neither service there is nothing to load, so no timer starts and loadLocalData() is not
    // reached.
    if (m_services.loadServerHost || m_services.setServerSites) {
        OwnerTimers::after(kLoadLocalDataDelaySeconds, this, [this] {
            m_delayPassed = true;
            loadLocalDataWhenReady();
        });
    }
}

void KQBaseLoginViewController::loadLocalDataWhenReady() {
    // Both the download and the timer end here, and whichever comes last does the loading. If the
    // file arrives first, m_delayPassed is still false and the call returns; the timer's call then
    // passes. Without a download service the timer alone is enough.
    if (!m_delayPassed || m_siteFilePending || m_localDataLoaded) {
        return;
    }
    // Set before loading, so a further call made meanwhile returns at the check above.
    m_localDataLoaded = true;
    loadLocalData();
}

void KQBaseLoginViewController::loadLocalData() {
    // loadServerHost() has to stay first in this condition: in the test environment it returns
    // false but also sets the sites, which a check placed before it would skip.
    if (loadServerHost() && !m_testEnvironment && m_services.autoChooseSite) {
        m_services.autoChooseSite(
            [alive = std::weak_ptr<KQBaseLoginViewController*>(m_alive)](const Sites& best) {
                if (const auto self = alive.lock()) {
                    (*self)->m_best = best;
                }
            });
    }
}

bool KQBaseLoginViewController::loadServerHost() {
    if (m_testEnvironment) {
        // The test environment logs in to the configured server alone; nothing is speed-tested.
        if (m_serverHost && m_services.setServerSites) {
            m_services.setServerSites(testEnvironmentSites(*m_serverHost));
        }
        return false;
    }
    // True means that a site list was loaded and can be speed-tested.
    return m_services.loadServerHost && m_services.loadServerHost();
}

void KQBaseLoginViewController::willLogin() {
    if (m_services.handOverServers) {
        m_services.handOverServers();
    }
}

// --- IP zone

void KQBaseLoginViewController::requestMyIP() {
    if (m_services.ipZoneBaseUrl.empty()) {
        return;
    }
    const std::string url = m_services.ipZoneBaseUrl + std::string(kIpZonePath);
    // The request blocks, so it runs off the main thread. The URL is captured by value because
    // this function has returned by the time it is used.
    DispatchQueue::blocking()->async([url, alive = std::weak_ptr<KQBaseLoginViewController*>(m_alive)] {
        auto answer = RequestManager::getRequestWithURLString(url);
        MainQueue::shared().async([alive, answer = std::move(answer)] {
            // The pointer is just tested, not used: applyIpZoneAnswer() is static and writes to
            // the shared user. An answer that arrives after the screen has gone changes nothing.
            if (alive.lock()) {
                applyIpZoneAnswer(answer);
            }
        });
    });
}

void KQBaseLoginViewController::applyIpZoneAnswer(const std::optional<nlohmann::json>& answer) {
    // A failed request, an answer that is not an object or one without the zone key leaves the
    // overseas flag as it was. A zone that is present but different clears it.
    if (!answer || !answer->is_object()) {
        return;
    }
    const auto zone = answer->find(kCountryKey);
    if (zone == answer->end()) {
        return;
    }
    // get<std::string>() throws on a value that is not a string, so such a value is compared by
    // its JSON text: the number 1 becomes "1".
    const std::string text = zone->is_string() ? zone->get<std::string>() : zone->dump();
    AppUser::defaultUser().setOverSea(upperCased(text) == kOverseasZone);
}

void KQBaseLoginViewController::networkHasChanged(const Notification& notification) {
    // State 2 asks for the zone again, while 0 does nothing. A state sent as the string "2" is
    // ignored because it is not an integer, and an integer that cannot be converted becomes -1,
    // which counts as unreachable.
    const auto info = notification.userInfo.find(kNetworkInfoKey);
    if (info != notification.userInfo.end() && info->is_number_integer() &&
        isReachableState(JsonNumber::of<int64_t>(*info).value_or(-1))) {
        requestMyIP();
    }
}

// --- Saved passwords

std::optional<KQBaseLoginViewController::SavedAccount> KQBaseLoginViewController::readPassword() {
    KQSavedAccountStore* store = m_services.accounts;
    if (!store) {
        return std::nullopt;
    }
    const std::string org = orgOfUser();
    UserDefaults& defaults = AppSetting::userDefaults();
    // The legacy entry is moved into the store before the query below, so an account saved just
    // now can already be found by it.
    if (const auto legacy = defaults.dictionaryForKey(kRemindPasswordKey)) {
        const std::string account = legacy->get("account").asString();
        // Older versions kept the password sealed with the field key, a setting whose default is theirs.
        const auto password = SecurityUtil::decryptAESData(legacy->get("password").asString());
        if (!account.empty()) {
            store->saveAccount(account, password, org, kAccountWithPassword);
        }
        // Removed whatever it held: an entry that cannot be read would otherwise be read at every start.
        defaults.removeObjectForKey(kRemindPasswordKey);
        defaults.synchronize();
    }
    const auto accounts = store->queryAllAccountForOrg(org, kAccountWithPassword);
    // A failed query and an empty list are treated alike: there is no account to offer.
    if (!accounts || accounts->empty()) {
        return std::nullopt;
    }
    const std::string& newest = accounts->front();
    // The password is looked up with the same org and account type as the list, so the two belong
    // together.
    return SavedAccount{newest, store->queryPasswordOfAccount(newest, org, kAccountWithPassword)};
}

void KQBaseLoginViewController::remindPassword(bool remember, int32_t type) {
    KQSavedAccountStore* store = m_services.accounts;
    if (!store) {
        return;
    }
    const AppUser& user = AppUser::defaultUser();
    // The name comes from the shared user, not from the screen's fields, so it must be set there
    // before this call; without a name nothing is saved or deleted.
    const std::string account = user.account().value_or(std::string());
    if (account.empty()) {
        return;
    }
    if (remember) {
        // A trade account is remembered by its name alone.
        const auto password = type == kAccountTrade ? std::nullopt : user.password();
        store->saveAccount(account, password, orgOfUser(), type);
    } else {
        store->deleteAccount(account, orgOfUser(), type);
    }
}

// --- Broker switch

void KQBaseLoginViewController::changeToOtherBroker() {
    if (!m_services.chooseBroker) {
        return;
    }
    const auto org = m_services.chooseBroker();
    // No choice or an empty one leaves the screen and the stored broker unchanged.
    if (!org || org->empty()) {
        return;
    }
    // The screen may be replaced inside the call: nothing of it is touched afterwards.
    const auto change = m_services.changeLoginWindowToOtherWithOrg;
    // The function and the org are both held in locals because the call may destroy this
    // controller, and m_services with it.
    const std::string picked = *org;
    if (change) {
        change(picked);
    }
    UserDefaults& defaults = AppSetting::userDefaults();
    // Uses just the shared settings and the local copy, so it still works when the controller is
    // gone. The choice is stored even when no change function is set.
    defaults.setString(picked, kLastLoginBrokerKey);
    defaults.synchronize();
}

// --- After the log-in

KQBaseLoginViewController::Progress KQBaseLoginViewController::progressToTips() {
    return [alive = std::weak_ptr<KQBaseLoginViewController*>(m_alive)](const std::string& text,
                                                                        float fraction) {
        // Lets the service report progress from any thread. The text is copied into the task, as
        // the caller's reference may be gone when the task runs.
        MainQueue::shared().async([alive, text, fraction] {
            if (const auto self = alive.lock()) {
                (*self)->updateTips(text, fraction);
            }
        });
    };
}

void KQBaseLoginViewController::startHttpLogin(bool alertOnEveryFailure) {
    if (!m_services.httpLogin) {
        return;
    }
    const std::string org = orgOfUser();
    // The callback holds no controller, so a failure is logged, and may be shown, even after the
    // screen has closed. The org is the one in use when the request started.
    m_services.httpLogin([alertOnEveryFailure, org](bool success) {
        if (success) {
            return;
        }
        const AppUser& user = AppUser::defaultUser();
        KQ_LOG_WARN("the HTTP account log-in failed");
        // With alertOnEveryFailure false, the alert needs both user conditions, and other users
        // get just the log line. The user is read when the answer arrives, not when the request
        // starts.
        if (alertOnEveryFailure || (user.isLedrinox() && user.loginType() == AppUser::kLoginBroker)) {
            Tools::showAlertWithErrorMsg(LocalizedString(kTextHttpLoginFailed), LocalizedString(kTitleTip),
                                         LocalizedString(kButtonConfirm), org);
        }
    });
}

void KQBaseLoginViewController::didLoginSuccess() {
    // Runs beside the file download: neither waits for the other, and a failed HTTP log-in does
    // not stop the steps below.
    startHttpLogin(false);
    std::weak_ptr<KQBaseLoginViewController*> alive = m_alive;
    if (!m_services.downloadAllFiles) {
        didDownloadAllFiles(true);
        return;
    }
    // The statistics step runs whether or not the download succeeded; the result is passed on to
    // didDownloadAllFiles(), which decides about the ping.
    m_services.downloadAllFiles(progressToTips(), [alive](bool success) {
        if (const auto self = alive.lock()) {
            (*self)->UMLoginCollection();
            (*self)->didDownloadAllFiles(success);
        }
    });
}

void KQBaseLoginViewController::loadFileSystem() {
    // Unlike didLoginSuccess(), this path shows an alert for any HTTP log-in failure.
    startHttpLogin(true);
    std::weak_ptr<KQBaseLoginViewController*> alive = m_alive;
    const std::string org = orgOfUser();
    // Shared by both paths below, so the steps and the alert are the same with or without a
    // loading service. It reports success in either case, and the alert appears even if the
    // controller is gone, since it needs just the org.
    auto finish = [alive, org] {
        if (const auto self = alive.lock()) {
            (*self)->didDownloadAllFiles(true);
        }
        // Over the main window, which the line above has brought up.
        MainQueue::shared().async([org] {
            Tools::showAlertWithErrorMsg(LocalizedString(kTextBlindOrdersOnly), LocalizedString(kTitleTip),
                                         LocalizedString(kButtonConfirm), org);
        });
    };
    if (!m_services.loadFilesSystem) {
        finish();
        return;
    }
    m_services.loadFilesSystem(progressToTips(), std::move(finish));
}

void KQBaseLoginViewController::UMLoginCollection() {
    const AppUser& user = AppUser::defaultUser();
    // Statistics are loaded for the release trade environment alone, and the user check must hold
    // as well.
    if (user.trade_env() == KQAppConfigReader::kTradeEnvRelease && user.isLedrinox()) {
        loadLoginStatisticsPage();
    }
}

void KQBaseLoginViewController::loadLoginStatisticsPage() {
    if (m_services.loadStatisticsPage && !m_services.loginStatisticsPage.empty()) {
        m_services.loadStatisticsPage(m_services.loginStatisticsPage);
    }
}

void KQBaseLoginViewController::didDownloadAllFiles(bool success) {
    // A failed download ends here without a ping.
    if (success && m_services.ping) {
        m_services.ping();
    }
}

void KQBaseLoginViewController::didLoginFailure(const std::string& /*message*/) {
    // The message is not used here; the shared user is cleaned so that the failed log-in does not
    // stay behind in it.
    AppUser::defaultUser().clean();
}

void KQBaseLoginViewController::showMainWindow() {
    if (m_services.showMainWindow) {
        m_services.showMainWindow();
    }
}

}  // namespace kq
