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

class KQSavedAccountStore;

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
    static constexpr std::string_view kTitleTip = "提示";
    static constexpr std::string_view kButtonConfirm = "确定";
    static constexpr std::string_view kTextHttpLoginFailed = "HTTP登录失败，将影响账户体系和资讯功能！";
    static constexpr std::string_view kTextBlindOrdersOnly = "当前行情不可用，只可下盲单！";
    // Saved-account kinds.
    static constexpr int32_t kAccountWithPassword = 0;
    static constexpr int32_t kAccountTrade = 1;

    using Progress = std::function<void(const std::string& text, float fraction)>;

    // The session the screen runs in. Every completion runs on the main queue; a hook left empty is a step
    // this session does not have.
    struct Services {
        // The market-data site file's download, then (1 s later) its reading: true when it lists servers.
        std::function<void()> downloadSiteFile;
        std::function<bool()> loadServerHost;
        std::function<void()> autoChooseSite;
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
        KQSavedAccountStore* accounts = nullptr;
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
    virtual void UMLoginCollection() {}

    // The organisation of the user, or the public one.
    static std::string orgOfUser();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void initSystem();
    void loadLocalData();
    void startHttpLogin(bool alertOnEveryFailure);
    Progress progressToTips();

    Services m_services;
    ObserverToken m_networkToken;
    // Completions of work off the main thread find the screen gone once it has ended.
    std::shared_ptr<KQBaseLoginViewController*> m_alive;
};

}  // namespace kq
