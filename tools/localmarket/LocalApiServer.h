#pragma once

#include <cstdint>
#include <functional>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "localmarket/AccountLanguages.h"
#include "localmarket/AccountServicesDesk.h"
#include "localmarket/AccountSettingsDesk.h"
#include "localmarket/ActivityDesk.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/HeadPageDesk.h"
#include "localmarket/IpoDesk.h"
#include "localmarket/MaintenanceWindow.h"
#include "localmarket/MoneyFlowRankings.h"
#include "localmarket/PriceTipsDesk.h"
#include "localmarket/SessionLanguages.h"
#include "localmarket/SubjectDesk.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Bytes.h"

#include <nlohmann/json.hpp>

namespace kq::localmarket {

// The operator's HTTP API of the local market, over HTTPS with a certificate authority of its own kept in the
// data folder (made at first run, made again when its server certificate nears its end; the authority's own
// key is never kept): the base log-in for the demo accounts, the broker-account log-in of a demo account with
// its real-time packages, the package list, the anonymous log-in, the configuration version
// and upgrade check (with the maintenance window set, if any), empty notice lists, a broker notification of
// the day, the statistics page (an empty page), the trading signals of the day charts, the market head page
// (HeadPageDesk), and the site list at the configuration path.
class LocalApiServer {
public:
    static constexpr std::string_view kSiteListPath = "/qel_nuvexa/VUV_Internet.ini";
    static constexpr std::string_view kAnonymousLoginPath = "/kthapp/login/anonymous-login";
    static constexpr std::string_view kThirdLoginPath = "/kthapp/login/3rd-login";
    static constexpr std::string_view kUserAllPowerPath = "/kthapp/user/UserAllPowerByDate";
    static constexpr std::string_view kConfigVersionPath = "/kthapp/Config/cv";
    static constexpr std::string_view kCheckUpgradePath = "/kthapp/ConfigService/CheckUpgrade";
    // The upgrade check's result that announces a maintenance window, and the title of its notice.
    static constexpr int kResultMaintenanceAnnounced = -50101;
    static constexpr std::string_view kMaintenanceTitle = "系统维护通知";
    static constexpr std::string_view kTipsListPath = "/kthapp/tips/list";
    static constexpr std::string_view kTipsQueryPath = "/kthapp/tips/query";
    static constexpr std::string_view kBrokerNotificationsPath = "/News/Notice/brokerNotifications";
    static constexpr std::string_view kStatisticsPath = "/Statistics.aspx";
    // How long a connection may wait idle for the terminal's next request, as a web server's would: longer
    // than the screens' refresh periods (4 to 15 s), so that a screen's refreshes travel one connection
    // rather than a new TLS handshake each.
    static constexpr int kKeepAliveSeconds = 20;
    // A connection takes a server thread while it is open, idle or not: enough for the terminal's kept
    // connections and its web pages' together, with room for a burst of requests beside them.
    static constexpr size_t kWorkerThreads = 32;

    static constexpr std::string_view kTradingSignalPath = "/kthapp/PriceService/QueryTradingSignal";
    // (code, begin, end as yyyymmdd) → the signals' list.
    using TradingSignals = std::function<nlohmann::json(const std::string&, int32_t, int32_t)>;

    LocalApiServer(DemoAccounts accounts, std::filesystem::path authorityFolder);
    // The window the upgrade check announces; unset: none, an empty answer. Set before start().
    void setMaintenance(std::optional<MaintenanceWindow> window) { m_maintenance = std::move(window); }
    // Answers the trading-signal query from `signals`; unset: an empty list. Set before start().
    void setTradingSignals(TradingSignals answer) { m_signals = std::move(answer); }
    // Further routes (the local broker's documents), added by start(). Set before start().
    using Routes = std::function<void(peers::HttpTestServer&)>;
    void setExtraRoutes(Routes routes) { m_extraRoutes = std::move(routes); }
    // Routes of pictures over every other, on the HTTPS and the plain server alike (ServedPictures). Set
    // before start().
    void setPictureRoutes(Routes routes) { m_pictureRoutes = std::move(routes); }
    // The market head page; unset: that of the default seed on session clocks. Set before start().
    void setHeadPageDesk(std::shared_ptr<const HeadPageDesk> desk) { m_headPage = std::move(desk); }
    // Told the language each account's base log-in names; unset: not kept. Set before start().
    void setAccountLanguages(std::shared_ptr<AccountLanguages> languages) {
        m_languages = std::move(languages);
    }
    // The money-flow rankings; unset: not answered. Set before start().
    void setMoneyFlowRankings(std::shared_ptr<const MoneyFlowRankings> d) { m_moneyFlow = std::move(d); }
    // The investment subjects and the share upload; its stocks are set before start().
    SubjectDesk& subjectDesk() { return m_subjects; }
    // The new listings; its universe is set before start().
    IpoDesk& ipoDesk() { return m_ipo; }
    AccountSettingsDesk& accountSettingsDesk() { return m_accountSettings; }
    ActivityDesk& activityDesk() { return m_activities; }
    ~LocalApiServer();
    LocalApiServer(const LocalApiServer&) = delete;
    LocalApiServer& operator=(const LocalApiServer&) = delete;

    // Makes or opens the authority and listens on 127.0.0.1 at `port` (0: a free one).
    bool start(uint16_t port, Bytes siteList, std::string* error);
    void stop();

    // "https://127.0.0.1:<port>"
    std::string baseUrl() const;
    // "http://127.0.0.1:<port>": what the terminal fetches in plain HTTP from the data host (the head
    // pictures, the users' group's among them), and the pages it opens in the user's browser, on a listener
    // of its own.
    std::string plainBaseUrl() const;
    std::filesystem::path caCertFile() const;

private:
    // Tells the account languages and the session languages the language a request names, for the session
    // it names (and for the accounts whose log-in is not seen).
    void noteLanguage(const peers::HttpApiPeer::Request& request) const;
    // Tells the session languages the language of a session a log-in handed out.
    void noteSession(const std::string& session, const peers::HttpApiPeer::Request& request) const;
    peers::HttpApiPeer::Reply baseLogin(const peers::HttpApiPeer::Request& request) const;
    peers::HttpApiPeer::Reply thirdLogin(const peers::HttpApiPeer::Request& request) const;
    static peers::HttpApiPeer::Reply userAllPower();
    // One notice for the organisation the request names ("org_<org>_mob"), valid from today for a year.
    static peers::HttpApiPeer::Reply brokerNotifications(const peers::HttpApiPeer::Request& request);
    // The "data" of a successful log-in of `name`, with a fresh session.
    static nlohmann::json loginData(const std::string& name);
    // The packages' expiry, a year from today, as the API writes dates.
    static std::string expiryText();
    static std::string newSession();
    peers::HttpApiPeer::Reply tradingSignals(const peers::HttpApiPeer::Request& request) const;
    // The upgrade check's answer with the window set.
    peers::HttpApiPeer::Reply announceMaintenance(const peers::HttpApiPeer::Request& request) const;

    const DemoAccounts m_accounts;
    std::shared_ptr<AccountLanguages> m_languages;  // set before start
    // What the pages opened in the user's browser speak; shared with their routes.
    const std::shared_ptr<SessionLanguages> m_sessionLanguages = std::make_shared<SessionLanguages>();
    // The users' price alerts; its sessions are those the log-ins hand out.
    mutable PriceTipsDesk m_tips;
    SubjectDesk m_subjects;
    IpoDesk m_ipo;
    AccountSettingsDesk m_accountSettings;
    // Sessions are remembered by the const log-in answers, as the tips desk does.
    mutable ActivityDesk m_activities;
    AccountServicesDesk m_accountServices{m_accounts};
    const std::filesystem::path m_authorityFolder;
    TradingSignals m_signals;
    std::optional<MaintenanceWindow> m_maintenance;
    Routes m_extraRoutes;
    Routes m_pictureRoutes;
    std::shared_ptr<const HeadPageDesk> m_headPage;
    std::shared_ptr<const MoneyFlowRankings> m_moneyFlow;
    std::optional<peers::TestCertificateAuthority> m_authority;
    std::unique_ptr<peers::HttpApiPeer> m_api;
    std::unique_ptr<peers::HttpTestServer> m_plain;
};

}  // namespace kq::localmarket
