#pragma once

#include "platform/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class JQWTradeConfig;
class KQAppConfig;
class ServerHost;
class UserTradeAccountInfor;
class VEZServicePackage;

// The one in-memory record of who is signed in and what this session may do. The login flows write it,
// nearly everything reads it; nothing of it is persisted (a restart begins from the defaults).
//
// Text fields may be absent (std::nullopt), which some rules tell apart from empty text.
//
// Threads: the login flows write from background queues while screens read on the main thread, so every
// field sits behind one lock and getters hand out copies. Observers are called on the main queue, in the
// order of the assignments; by then the record may hold a newer value than the one announced.
//
// Observation: every setter call is announced under the field's name (the names below, as the login and
// screen code spells them), also one that leaves the value unchanged. The notification's object is this
// record; userInfo holds "key" and, for numbers, flags and text, "new" (null for absent text).
class AppUser {
public:
    using ServicePackages = std::vector<std::shared_ptr<VEZServicePackage>>;
    using TradeConfigMap = std::map<std::string, std::shared_ptr<JQWTradeConfig>>;
    using TradeAccountMap = std::map<std::string, std::shared_ptr<UserTradeAccountInfor>>;
    using PortfolioCodesProvider = std::function<std::vector<std::string>()>;

    // The fields others refresh on.
    static constexpr std::string_view kKeyHkAuthority = "hkAuthority";
    static constexpr std::string_view kKeyTrialServicePkg = "trialServicePkg";
    static constexpr std::string_view kKeyApplyPkgForFreeOver = "applyPkgForFreeOver";
    static constexpr std::string_view kKeyMobilePhone = "m_mobilePhone";
    static constexpr std::string_view kKeyServicePackages = "servicePackages";

    static constexpr std::string_view kDefaultOrg = "KTH";
    // The visitor account of the market-data-only login; a setting, so that an edition can name its own.
    static constexpr std::string_view kDefaultVisitorAccount = "varo_visitor";

    // hkAuthority values.
    static constexpr int64_t kHkAuthorityRealTime = 0;
    static constexpr int64_t kHkAuthorityDelayed = 2;

    // Service package ids this record interprets.
    static constexpr int32_t kPackHKStandard = 30000;
    static constexpr int32_t kPackHKInstitutional = 30100;
    static constexpr int32_t kPackHKProfessional = 30200;
    static constexpr int32_t kPackHKTrial = 30900;
    static constexpr int32_t kPackHKTrialCandidate = 30901;
    static constexpr int32_t kPackHK7DayTrial = 7;
    static constexpr int32_t kPackUSStandard = 30700;
    static constexpr int32_t kPackUSTrial = 30710;
    static constexpr int32_t kPackUSProfessional = 30720;
    static constexpr int32_t kPackGreyMarket = 30220;
    // A package with at most this many days left is one the user is reminded of.
    static constexpr int64_t kReminderDays = 3;

    // loginType values.
    enum LoginType : int16_t {
        kLoginPassport = 0,
        kLoginQQ = 1,
        kLoginWeibo = 2,
        kLoginPhone = 3,
        kLoginWeChat = 4,
        kLoginFacebook = 5,
        kLoginBroker = 6,
        kLoginMarketDataOnly = 7,
    };

    // The shared record, created on first call with the defaults.
    static AppUser& defaultUser();
    // Puts the shared record (and the overseas switch) back to the start-of-run defaults. Observers stay.
    static void resetForTesting();

    // The process-wide overseas switch, published by the login screens from the bundle configuration.
    static void setOverSeaSwitch(bool on);
    static bool overSeaSwitch();

    AppUser();
    AppUser(const AppUser&) = delete;
    AppUser& operator=(const AppUser&) = delete;

    // `key` empty observes every field. The handler runs on the main queue.
    [[nodiscard]] ObserverToken addObserver(std::string key, NotificationCenter::Handler handler);

    // --- Session and identity

    int64_t status() const;
    void setStatus(int64_t value);
    std::optional<std::string> account() const;
    void setAccount(std::optional<std::string> value);
    // Held in memory only; never logged.
    std::optional<std::string> password() const;
    void setPassword(std::optional<std::string> value);
    std::optional<std::string> unionid() const;
    void setUnionid(std::optional<std::string> value);
    // `m_uid` when present, else the stored passport id: the user id of per-user files and keys.
    std::optional<std::string> UAPID() const;
    void setUAPID(std::optional<std::string> value);
    // `m_session` in the public edition with a broker login, or when no simulated-trade id is stored.
    std::optional<std::string> simulatetradeuid() const;
    void setSimulatetradeuid(std::optional<std::string> value);
    std::optional<std::string> simulatetradeunn() const;
    void setSimulatetradeunn(std::optional<std::string> value);
    // Never logged.
    std::optional<std::string> session() const;
    void setSession(std::optional<std::string> value);
    std::optional<std::string> uid() const;
    void setUid(std::optional<std::string> value);
    std::optional<std::string> un() const;
    void setUn(std::optional<std::string> value);
    std::optional<std::string> unn() const;
    void setUnn(std::optional<std::string> value);
    std::optional<std::string> head_url() const;
    void setHead_url(std::optional<std::string> value);
    std::optional<std::string> mobilePhone() const;
    void setMobilePhone(std::optional<std::string> value);
    int32_t mobileVerified() const;
    void setMobileVerified(int32_t value);
    std::optional<std::string> mail() const;
    void setMail(std::optional<std::string> value);
    int32_t mailVerified() const;
    void setMailVerified(int32_t value);
    int32_t hasPass() const;
    void setHasPass(int32_t value);

    // Bound outside accounts.
    std::optional<std::string> wb_uid() const;
    void setWb_uid(std::optional<std::string> value);
    std::optional<std::string> wb_nick() const;
    void setWb_nick(std::optional<std::string> value);
    std::optional<std::string> fb_uid() const;
    void setFb_uid(std::optional<std::string> value);
    std::optional<std::string> fb_nick() const;
    void setFb_nick(std::optional<std::string> value);
    std::optional<std::string> txz_uid() const;
    void setTxz_uid(std::optional<std::string> value);
    std::optional<std::string> txz_nick() const;
    void setTxz_nick(std::optional<std::string> value);
    std::optional<std::string> trade_uid() const;
    void setTrade_uid(std::optional<std::string> value);
    std::optional<std::string> trade_nick() const;
    void setTrade_nick(std::optional<std::string> value);
    std::optional<std::string> qq_uid() const;
    void setQq_uid(std::optional<std::string> value);
    std::optional<std::string> qq_nick() const;
    void setQq_nick(std::optional<std::string> value);
    std::optional<std::string> wechat_uid() const;
    void setWechat_uid(std::optional<std::string> value);
    std::optional<std::string> wechat_nick() const;
    void setWechat_nick(std::optional<std::string> value);
    std::optional<std::string> hq_uid() const;
    void setHq_uid(std::optional<std::string> value);
    std::optional<std::string> hq_nick() const;
    void setHq_nick(std::optional<std::string> value);

    int16_t loginType() const;
    void setLoginType(int16_t value);

    // --- Edition

    bool isLedrinox() const;
    void setLedrinox(bool value);
    std::optional<std::string> org() const;
    // Also puts hkAuthority back to delayed.
    void setOrg(std::optional<std::string> value);
    std::optional<std::string> macAppStoreAccount() const;
    void setMacAppStoreAccount(std::optional<std::string> value);
    std::string visitorAccount() const;
    void setVisitorAccount(std::string value);
    int16_t trade_env() const;
    void setTrade_env(int16_t value);
    std::shared_ptr<KQAppConfig> appConfig() const;
    void setAppConfig(std::shared_ptr<KQAppConfig> value);

    std::optional<std::string> nickName() const;
    void setNickName(std::optional<std::string> value);
    std::optional<std::string> imageURL() const;
    void setImageURL(std::optional<std::string> value);
    nlohmann::json stockNotic() const;
    void setStockNotic(nlohmann::json value);
    bool needupdatePortfolio() const;
    void setNeedupdatePortfolio(bool value);

    // --- Rights

    std::optional<ServicePackages> servicePackages() const;
    // Stores the list and recomputes hkAuthority, USBMP, hasAnpanLimit and trialServicePkg.
    void setServicePackages(std::optional<ServicePackages> value);
    std::shared_ptr<VEZServicePackage> trialServicePkg() const;
    void setTrialServicePkg(std::shared_ptr<VEZServicePackage> value);
    // Whether the free Hong Kong real-time application is used up: no until the server says so.
    bool applyPkgForFreeOver() const;
    void setApplyPkgForFreeOver(bool value);
    bool isOpenPurchase() const;
    void setOpenPurchase(bool value);
    int64_t hkAuthority() const;
    void setHkAuthority(int64_t value);
    bool hasAnpanLimit() const;
    void setHasAnpanLimit(bool value);
    bool isUSBMP() const;
    void setUSBMP(bool value);
    bool isUSCompliance() const;
    void setUSCompliance(bool value);
    bool overSea() const;
    void setOverSea(bool value);
    // The overseas switch when on, else the user's own flag.
    bool isOverSea() const;

    std::shared_ptr<ServerHost> server() const;
    void setServer(std::shared_ptr<ServerHost> value);

    // --- Trading

    bool isTradeSimulate() const;
    void setIsSimulatetrade(bool value);
    std::optional<std::string> currTradeaccount() const;
    void setCurrTradeaccount(std::optional<std::string> value);
    std::optional<std::string> currTradeOrg() const;
    void setCurrTradeOrg(std::optional<std::string> value);

    TradeAccountMap mUserTradeAccount() const;
    void setMUserTradeAccount(TradeAccountMap value);
    std::shared_ptr<UserTradeAccountInfor> findTradeUser(std::string_view key) const;
    // Stores the broker account the trade login signed in with, under its organisation code.
    void setTradeUserForKey(std::shared_ptr<UserTradeAccountInfor> account, std::string key);
    // An absent or empty key does nothing.
    void delCurTradeAccount(const std::optional<std::string>& key);
    void delAllTradeAccount();

    TradeConfigMap tradeConfigMap() const;
    void setTradeConfigMap(TradeConfigMap value);
    std::shared_ptr<JQWTradeConfig> tradeConfigForOrg(std::string_view org) const;
    void setTradeConfigForOrg(std::shared_ptr<JQWTradeConfig> config, std::string org);

    // The current broker's trade configuration removes the service for this user; never in the public
    // edition.
    bool isRemoveAService() const;
    bool isRemoveHGTService() const;
    bool isRemoveSGTervice() const;

    // --- Derived

    // The passport id is the organisation code and the account joined by a dot (a broker-account login).
    bool specialUAPID() const;
    // A broker login in the public edition with no mobile phone bound.
    bool specialKTHID() const;
    bool isMacAppStoreSpecialAccount() const;
    // The watchlist codes, read from the watchlist store each time; empty until the store installs itself.
    std::vector<std::string> portfolioCodes() const;
    void setPortfolioCodesProvider(PortfolioCodesProvider provider);
    // Display name; "--" when there is none.
    std::string getAccountName() const;
    // The display name followed by the Hong Kong and US rights, for the daily-activity statistics.
    std::string getAccountNameForRiHuo() const;

    // --- Life cycle

    // Forgets the failed login: account, password, outside-account name and picture, login type, packages.
    void clean();
    // Nothing is persisted; kept because the login flows call it after each market-data login.
    void save();

private:
    // Field names follow the login and screen code.
    struct Fields {
        TradeConfigMap tradeConfigMap;
        int64_t status = 0;
        std::optional<std::string> account;
        std::optional<std::string> password;
        std::optional<std::string> unionid;
        std::optional<std::string> UAPID;
        std::optional<std::string> m_simulatetradeuid;
        std::optional<std::string> m_simulatetradeunn;
        std::optional<std::string> m_session;
        std::optional<std::string> m_uid;
        std::optional<std::string> m_un;
        std::optional<std::string> m_unn;
        std::optional<std::string> m_head_url;
        std::optional<std::string> m_mobilePhone;
        int32_t m_mobileVerified = 0;
        std::optional<std::string> m_mail;
        int32_t m_mailVerified = 0;
        int32_t m_hasPass = 0;
        std::optional<std::string> m_wb_uid;
        std::optional<std::string> m_wb_nick;
        std::optional<std::string> m_fb_uid;
        std::optional<std::string> m_fb_nick;
        std::optional<std::string> m_txz_uid;
        std::optional<std::string> m_txz_nick;
        std::optional<std::string> m_trade_uid;
        std::optional<std::string> m_trade_nick;
        std::optional<std::string> m_qq_uid;
        std::optional<std::string> m_qq_nick;
        std::optional<std::string> m_wechat_uid;
        std::optional<std::string> m_wechat_nick;
        std::optional<std::string> m_hq_uid;
        std::optional<std::string> m_hq_nick;
        int16_t loginType = kLoginPassport;
        bool ledrinox = true;
        std::optional<std::string> org = std::string(kDefaultOrg);
        std::optional<std::string> macAppStoreAccount;
        std::string visitorAccount = std::string(kDefaultVisitorAccount);
        std::optional<std::string> nickName;
        std::optional<std::string> imageURL;
        nlohmann::json stockNotic = nlohmann::json::object();
        bool needupdatePortfolio = false;
        std::optional<ServicePackages> servicePackages;
        std::shared_ptr<VEZServicePackage> trialServicePkg;
        bool applyPkgForFreeOver = false;
        std::shared_ptr<ServerHost> server;
        bool openPurchase = false;
        TradeAccountMap mUserTradeAccount;
        bool isSimulatetrade = false;
        std::optional<std::string> currTradeaccount;
        std::optional<std::string> currTradeOrg;
        int64_t hkAuthority = kHkAuthorityDelayed;
        bool hasAnpanLimit = false;
        bool USBMP = true;
        bool USCompliance = false;
        bool overSea = false;
        int16_t trade_env = 0;
        std::shared_ptr<KQAppConfig> appConfig;
        PortfolioCodesProvider portfolioCodesProvider;
    };

    // One announcement, collected under the lock and posted after it is released.
    struct Change {
        std::string_view key;
        std::optional<nlohmann::json> value;  // nothing for fields that hold objects
    };
    using Changes = std::vector<Change>;

    template <class T>
    T read(T Fields::*field) const;
    template <class T>
    void write(T Fields::*field, T value, std::string_view key);
    void announce(const Changes& changes);
    // The rules below work on one snapshot of the fields, taken under the lock.
    static std::optional<std::string> effectiveUAPID(const Fields& fields);
    static bool isOverSea(const Fields& fields);
    static std::string accountName(const Fields& fields);
    static void applyServicePackages(Fields& fields, std::optional<ServicePackages> packages,
                                     Changes& changes);
    enum class MarketService { A, HGT, SGT };
    bool isRemoveService(MarketService service) const;

    mutable std::mutex m_mutex;
    Fields m_fields;  // guarded by m_mutex
    const std::shared_ptr<NotificationCenter> m_observers = NotificationCenter::create();
};

}  // namespace kq
