#pragma once

#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class KQAppConfigReader;
class KQSavedAccountStore;
class ServerHost;
class StockMasterFile;

// What every screen of the login window shares around its own log-in calls: the IP-zone question before the
// click, the server hand-over at the click, the finish after a market-data log-in (HTTP account log-in, the
// start-up files, the ping), the start with trading only when no market-data server answers, the saved
// passwords and the switch to another brokerage. It owns no form; subclasses call the steps and override the
// hooks. Main thread only; the work it starts off the main thread comes back on the main queue, to a
// controller that may have gone meanwhile and then receives nothing.
class KQBaseLoginViewController : public ViewController {
public:
    static constexpr std::string_view kRemindPasswordKey = "kRemindPassword";
    static constexpr std::string_view kLastLoginBrokerKey = "kLastLoginBroker";
    static constexpr std::string_view kIpZonePath = "/ParseIpZone?ip:myip";
    static constexpr std::string_view kCountryKey = "contry_id";
    static constexpr std::string_view kOverseasZone = "OTHER";
    static constexpr std::string_view kNetworkInfoKey = "info";
    static constexpr double kLoadLocalDataDelaySeconds = 1.0;
    // The test environment's delayed-quote server: the configured test server on this port.
    static constexpr uint16_t kTestDelayPort = 7712;
    static constexpr std::string_view kTestDelayKey = "uat_delay";
    static constexpr std::string_view kTestServerName = "uat服务器";
    static constexpr std::string_view kTitleTip = "提示";
    static constexpr std::string_view kButtonConfirm = "确定";
    static constexpr std::string_view kTextHttpLoginFailed = "HTTP登录失败，将影响账户体系和资讯功能！";
    static constexpr std::string_view kTextBlindOrdersOnly = "当前行情不可用，只可下盲单！";
    // Saved-account kinds.
    static constexpr int32_t kAccountWithPassword = 0;
    static constexpr int32_t kAccountTrade = 1;

    using Progress = std::function<void(const std::string& text, float fraction)>;

    // The market-data settings of the application configuration.
    struct ServerConfiguration {
        std::shared_ptr<ServerHost> serverHost;  // the test market-data server
        bool isUat = false;                      // the build runs against the test environment
        bool overSea = false;                    // every user counts as overseas
        bool test = false;                       // a build for outside testers
        static ServerConfiguration of(const KQAppConfigReader& reader);
    };
    // One server of each kind: real-time, basic quotes, delayed.
    struct Sites {
        std::shared_ptr<ServerHost> real;
        std::shared_ptr<ServerHost> bmp;
        std::shared_ptr<ServerHost> delay;
    };
    // The test environment's one-server lists: the test server for real-time and basic quotes, a copy of it
    // on kTestDelayPort for delayed quotes.
    static Sites testEnvironmentSites(const ServerHost& serverHost);

    // The session the screen runs in. Every completion runs on the main queue; a hook left empty is a step
    // this session does not have.
    struct Services {
        // The configuration the screen is built with; none leaves the process-wide flags as they are.
        std::optional<ServerConfiguration> configuration;
        // The market-data side's process-wide flags (its test environment, the start-up files of a build for
        // outside testers); the screen sets the overseas override and the HTTP hosts' environment itself.
        std::function<void(const ServerConfiguration&)> publishServerFlags;
        // The market-data site file's download; `done` runs on the main queue once it has ended, whatever
        // its outcome.
        std::function<void(std::function<void()> done)> downloadSiteFile;
        // Reads the site file into the site chooser: true when it lists servers.
        std::function<bool()> loadServerHost;
        // Makes `sites` the chooser's only servers and its best ones (the test environment's).
        std::function<void(const Sites& sites)> setServerSites;
        // The chooser's speed test; `done` gets the best server of each kind (null: none answered).
        std::function<void(std::function<void(const Sites& best)> done)> autoChooseSite;
        // Hands the chosen market-data servers to the site chooser before a log-in.
        std::function<void()> handOverServers;
        // The HTTP account log-in; its outcome never stops the log-in.
        std::function<void(std::function<void(bool)>)> httpLogin;
        // The start-up files after a market-data log-in, and the files already on disk without one.
        std::function<void(Progress, std::function<void(bool)>)> downloadAllFiles;
        std::function<void(Progress, std::function<void()>)> loadFilesSystem;
        std::function<void()> ping;
        std::function<void()> showMainWindow;
        // Runs the broker chooser modally: the organisation picked, nothing when it was closed.
        std::function<std::optional<std::string>()> chooseBroker;
        // Replaces the login window's screen for `org`; this screen may end inside the call.
        std::function<void(const std::string& org)> changeLoginWindowToOtherWithOrg;
        // "https://host:port" of the IP-zone service; empty: the user's zone is not asked.
        std::string ipZoneBaseUrl;
        // The login-statistics page of this screen's edition and its request, whose answer nobody reads;
        // an empty address: no page.
        std::string loginStatisticsPage;
        std::function<void(const std::string& address)> loadStatisticsPage;
        KQSavedAccountStore* accounts = nullptr;
        // The broker's own list of instruments that a broker's login form reads when its broker has one.
        std::shared_ptr<StockMasterFile> brokerMaster;
    };

    KQBaseLoginViewController();
    explicit KQBaseLoginViewController(Services services);
    ~KQBaseLoginViewController() override;

    const Services& services() const { return m_services; }

    // IP zone: asked before each appearance and when the network comes back.
    void requestMyIP();
    void networkHasChanged(const Notification& notification);
    // Applies an IP-zone answer: the user is overseas when "contry_id" reads OTHER in any case.
    static void applyIpZoneAnswer(const std::optional<nlohmann::json>& answer);

    // Saved passwords. readPassword moves an entry of older versions into the store once, then answers the
    // newest account of kind 0 of the user's organisation with its password.
    struct SavedAccount {
        std::string account;
        std::optional<std::string> password;
    };
    std::optional<SavedAccount> readPassword();
    void remindPassword(bool remember, int32_t type);

    // The broker switch: the chooser, then the login window of the organisation picked.
    void changeToOtherBroker();

    // The log-in's finishing steps, for the subclasses.
    virtual void willLogin();
    virtual void didLoginSuccess();
    void loadFileSystem();
    virtual void didLoginFailure(const std::string& message);
    void showMainWindow();

    // Hooks.
    virtual void didDownloadAllFiles(bool success);
    virtual void updateTips(const std::string& /*text*/, float /*fraction*/) {}
    // The public edition's login-statistics page, in the release environment; a broker's screen replaces it.
    virtual void UMLoginCollection();

    // The organisation of the user, or the public one.
    static std::string orgOfUser();

    // The configuration's test server, and the servers the speed test chose; null until known.
    const std::shared_ptr<ServerHost>& serverHost() const { return m_serverHost; }
    const std::shared_ptr<ServerHost>& bestRealServer() const { return m_best.real; }
    const std::shared_ptr<ServerHost>& bestBMPServer() const { return m_best.bmp; }
    const std::shared_ptr<ServerHost>& bestDelayServer() const { return m_best.delay; }
    // Whether the site list has been read since the screen was built (1 s on, once the site file is in).
    bool hasLoadedLocalData() const { return m_localDataLoaded; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    // Requests the screen's login-statistics page, when it has one.
    void loadLoginStatisticsPage();

private:
    void loadServerConfigration();
    void initSystem();
    void loadLocalDataWhenReady();
    void loadLocalData();
    bool loadServerHost();
    void startHttpLogin(bool alertOnEveryFailure);
    Progress progressToTips();

    Services m_services;
    std::shared_ptr<ServerHost> m_serverHost;
    bool m_testEnvironment = false;
    Sites m_best;
    bool m_siteFilePending = false;
    bool m_delayPassed = false;
    bool m_localDataLoaded = false;
    ObserverToken m_networkToken;
    // Completions of work off the main thread find the screen gone once it has ended.
    std::shared_ptr<KQBaseLoginViewController*> m_alive;
};

}  // namespace kq
