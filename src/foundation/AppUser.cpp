/*
 * Keeps the signed-in user's state in one process-wide object: identity, login type, market
 * permissions, trade accounts and trade configuration. The fields sit in one struct behind one
 * mutex. Getters copy out under the lock; a change is made under the lock, noted in a list and
 * posted to observers once the lock is released. Market permissions and the package to remind of
 * are derived when the service packages are set, while names, identifiers and removed market
 * services are worked out at each call. Setting org drops the Hong Kong authority to delayed, so
 * org has to be set before the packages.
 */
#include "foundation/AppUser.h"

#include "foundation/JQWTradeConfig.h"
#include "foundation/UserTradeAccountInfor.h"
#include "foundation/VEZServicePackage.h"
#include "platform/DispatchQueue.h"
#include "platform/Immortal.h"

#include <atomic>
#include <type_traits>
#include <utility>

namespace kq {

namespace {

// Kept outside Fields and atomic, so it can be read with or without m_mutex held. Resetting Fields
// does not touch it, which is why resetForTesting() clears it separately.
std::atomic<bool> g_overSeaSwitch{false};

// What an announcement carries as "new": numbers, flags and text; objects carry nothing.
template <class T>
std::optional<nlohmann::json> announcedValue(const T& value) {
    // An absent optional string becomes JSON null, whereas an unsupported type gives nullopt. In
    // the posted message that is the difference between "new" being null and "new" being missing,
    // so observers can tell "cleared" from "read it back yourself".
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, nlohmann::json>) {
        return nlohmann::json(value);
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    } else {
        return std::nullopt;
    }
}

// Passwords and sessions are announced without their value: observers may log what they receive.
bool isSecret(std::string_view key) {
    // Matches the announcement key, not the accessor name: the session is announced as
    // "m_session". A further secret field has to be listed here under the exact key its setter
    // passes, or its value goes out with the announcement.
    return key == "password" || key == "m_session";
}

// Two absent values do not count as equal, so an account that was never set cannot match a special
// account that was never set either.
bool presentAndEqual(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a && b && *a == *b;
}

bool absentOrEmpty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

AppUser& AppUser::defaultUser() {
    // Never destroyed: workers and screens read the signed-in user up to the very end.
    static AppUser& user = makeImmortal<AppUser>();
    return user;
}

// Overwrites the values in place, so references to the shared object and its observers stay valid.
// The portfolio provider is part of Fields and goes too. Nothing is announced.
void AppUser::resetForTesting() {
    AppUser& user = defaultUser();
    {
        std::lock_guard lock(user.m_mutex);
        user.m_fields = Fields{};
    }
    setOverSeaSwitch(false);
}

void AppUser::setOverSeaSwitch(bool on) {
    g_overSeaSwitch.store(on);
}

bool AppUser::overSeaSwitch() {
    return g_overSeaSwitch.load();
}

AppUser::AppUser() = default;

// Handlers are registered for the main queue whichever thread makes the change, so a handler may
// run after the field has changed again. The last argument is this object, the same sender that
// announce() posts with.
ObserverToken AppUser::addObserver(std::string key, NotificationCenter::Handler handler) {
    return m_observers->addObserver(std::move(key), DispatchQueue::main(), std::move(handler), this);
}

// Returns a copy, since a reference would outlive the lock. For shared pointers and maps of them
// only the pointers are copied: the objects behind them are shared with every other holder, and
// m_mutex does not protect their contents.
template <class T>
T AppUser::read(T Fields::*field) const {
    std::lock_guard lock(m_mutex);
    return m_fields.*field;
}

// T is deduced from both the field and the value, so a setter's parameter must have exactly the
// field's type. There is no comparison with the old value: storing an equal one is announced as
// well.
template <class T>
void AppUser::write(T Fields::*field, T value, std::string_view key) {
    Changes changes;
    {
        std::lock_guard lock(m_mutex);
        m_fields.*field = std::move(value);
        // Read back from the field because value has been moved from by now, and read under the
        // lock so that the announced value is the one this call stored, not one from a concurrent
        // writer.
        changes.push_back({key, isSecret(key) ? std::nullopt : announcedValue(m_fields.*field)});
    }
    // Posted after the lock is released. The mutex is not recursive, so anything reached from the
    // post that called a getter while it was still held would deadlock.
    announce(changes);
}

// Must be called without m_mutex held. Each change is posted under its own key, in list order:
// setHasPass(1) posts "m_hasPass" with {"key": "m_hasPass", "new": 1}, while setPassword() posts
// "password" with the key alone.
void AppUser::announce(const Changes& changes) {
    for (const Change& change : changes) {
        nlohmann::json userInfo = {{"key", change.key}};
        if (change.value) {
            userInfo["new"] = *change.value;
        }
        m_observers->post(std::string(change.key), this, std::move(userInfo));
    }
}

// --- Plain fields

int64_t AppUser::status() const {
    return read(&Fields::status);
}

void AppUser::setStatus(int64_t value) {
    write(&Fields::status, value, "status");
}

std::optional<std::string> AppUser::account() const {
    return read(&Fields::account);
}

void AppUser::setAccount(std::optional<std::string> value) {
    write(&Fields::account, std::move(value), "account");
}

std::optional<std::string> AppUser::password() const {
    return read(&Fields::password);
}

void AppUser::setPassword(std::optional<std::string> value) {
    write(&Fields::password, std::move(value), "password");
}

std::optional<std::string> AppUser::unionid() const {
    return read(&Fields::unionid);
}

void AppUser::setUnionid(std::optional<std::string> value) {
    write(&Fields::unionid, std::move(value), "unionid");
}

// Has no plain getter: UAPID() returns this value only while m_uid is absent.
void AppUser::setUAPID(std::optional<std::string> value) {
    write(&Fields::UAPID, std::move(value), "UAPID");
}

// The stored value is not necessarily what simulatetradeuid() returns, as that may answer with the
// session instead.
void AppUser::setSimulatetradeuid(std::optional<std::string> value) {
    write(&Fields::m_simulatetradeuid, std::move(value), "m_simulatetradeuid");
}

std::optional<std::string> AppUser::simulatetradeunn() const {
    return read(&Fields::m_simulatetradeunn);
}

void AppUser::setSimulatetradeunn(std::optional<std::string> value) {
    write(&Fields::m_simulatetradeunn, std::move(value), "m_simulatetradeunn");
}

std::optional<std::string> AppUser::session() const {
    return read(&Fields::m_session);
}

// The key spelling matters: isSecret() recognises "m_session" and keeps the value out of the
// announcement.
void AppUser::setSession(std::optional<std::string> value) {
    write(&Fields::m_session, std::move(value), "m_session");
}

std::optional<std::string> AppUser::uid() const {
    return read(&Fields::m_uid);
}

// Also changes what UAPID() and specialUAPID() answer, as m_uid takes precedence there, but only
// "m_uid" is announced. Code that follows the UAPID has to observe both keys.
void AppUser::setUid(std::optional<std::string> value) {
    write(&Fields::m_uid, std::move(value), "m_uid");
}

std::optional<std::string> AppUser::un() const {
    return read(&Fields::m_un);
}

void AppUser::setUn(std::optional<std::string> value) {
    write(&Fields::m_un, std::move(value), "m_un");
}

std::optional<std::string> AppUser::unn() const {
    return read(&Fields::m_unn);
}

void AppUser::setUnn(std::optional<std::string> value) {
    write(&Fields::m_unn, std::move(value), "m_unn");
}

std::optional<std::string> AppUser::head_url() const {
    return read(&Fields::m_head_url);
}

void AppUser::setHead_url(std::optional<std::string> value) {
    write(&Fields::m_head_url, std::move(value), "m_head_url");
}

std::optional<std::string> AppUser::mobilePhone() const {
    return read(&Fields::m_mobilePhone);
}

void AppUser::setMobilePhone(std::optional<std::string> value) {
    write(&Fields::m_mobilePhone, std::move(value), "m_mobilePhone");
}

int32_t AppUser::mobileVerified() const {
    return read(&Fields::m_mobileVerified);
}

void AppUser::setMobileVerified(int32_t value) {
    write(&Fields::m_mobileVerified, value, "m_mobileVerified");
}

std::optional<std::string> AppUser::mail() const {
    return read(&Fields::m_mail);
}

void AppUser::setMail(std::optional<std::string> value) {
    write(&Fields::m_mail, std::move(value), "m_mail");
}

int32_t AppUser::mailVerified() const {
    return read(&Fields::m_mailVerified);
}

void AppUser::setMailVerified(int32_t value) {
    write(&Fields::m_mailVerified, value, "m_mailVerified");
}

int32_t AppUser::hasPass() const {
    return read(&Fields::m_hasPass);
}

void AppUser::setHasPass(int32_t value) {
    write(&Fields::m_hasPass, value, "m_hasPass");
}

std::optional<std::string> AppUser::wb_uid() const {
    return read(&Fields::m_wb_uid);
}

void AppUser::setWb_uid(std::optional<std::string> value) {
    write(&Fields::m_wb_uid, std::move(value), "m_wb_uid");
}

std::optional<std::string> AppUser::wb_nick() const {
    return read(&Fields::m_wb_nick);
}

void AppUser::setWb_nick(std::optional<std::string> value) {
    write(&Fields::m_wb_nick, std::move(value), "m_wb_nick");
}

std::optional<std::string> AppUser::fb_uid() const {
    return read(&Fields::m_fb_uid);
}

void AppUser::setFb_uid(std::optional<std::string> value) {
    write(&Fields::m_fb_uid, std::move(value), "m_fb_uid");
}

std::optional<std::string> AppUser::fb_nick() const {
    return read(&Fields::m_fb_nick);
}

void AppUser::setFb_nick(std::optional<std::string> value) {
    write(&Fields::m_fb_nick, std::move(value), "m_fb_nick");
}

std::optional<std::string> AppUser::txz_uid() const {
    return read(&Fields::m_txz_uid);
}

void AppUser::setTxz_uid(std::optional<std::string> value) {
    write(&Fields::m_txz_uid, std::move(value), "m_txz_uid");
}

std::optional<std::string> AppUser::txz_nick() const {
    return read(&Fields::m_txz_nick);
}

void AppUser::setTxz_nick(std::optional<std::string> value) {
    write(&Fields::m_txz_nick, std::move(value), "m_txz_nick");
}

std::optional<std::string> AppUser::trade_uid() const {
    return read(&Fields::m_trade_uid);
}

void AppUser::setTrade_uid(std::optional<std::string> value) {
    write(&Fields::m_trade_uid, std::move(value), "m_trade_uid");
}

std::optional<std::string> AppUser::trade_nick() const {
    return read(&Fields::m_trade_nick);
}

void AppUser::setTrade_nick(std::optional<std::string> value) {
    write(&Fields::m_trade_nick, std::move(value), "m_trade_nick");
}

std::optional<std::string> AppUser::qq_uid() const {
    return read(&Fields::m_qq_uid);
}

void AppUser::setQq_uid(std::optional<std::string> value) {
    write(&Fields::m_qq_uid, std::move(value), "m_qq_uid");
}

std::optional<std::string> AppUser::qq_nick() const {
    return read(&Fields::m_qq_nick);
}

void AppUser::setQq_nick(std::optional<std::string> value) {
    write(&Fields::m_qq_nick, std::move(value), "m_qq_nick");
}

std::optional<std::string> AppUser::wechat_uid() const {
    return read(&Fields::m_wechat_uid);
}

void AppUser::setWechat_uid(std::optional<std::string> value) {
    write(&Fields::m_wechat_uid, std::move(value), "m_wechat_uid");
}

std::optional<std::string> AppUser::wechat_nick() const {
    return read(&Fields::m_wechat_nick);
}

void AppUser::setWechat_nick(std::optional<std::string> value) {
    write(&Fields::m_wechat_nick, std::move(value), "m_wechat_nick");
}

std::optional<std::string> AppUser::hq_uid() const {
    return read(&Fields::m_hq_uid);
}

void AppUser::setHq_uid(std::optional<std::string> value) {
    write(&Fields::m_hq_uid, std::move(value), "m_hq_uid");
}

std::optional<std::string> AppUser::hq_nick() const {
    return read(&Fields::m_hq_nick);
}

void AppUser::setHq_nick(std::optional<std::string> value) {
    write(&Fields::m_hq_nick, std::move(value), "m_hq_nick");
}

int16_t AppUser::loginType() const {
    return read(&Fields::loginType);
}

void AppUser::setLoginType(int16_t value) {
    write(&Fields::loginType, value, "loginType");
}

bool AppUser::isLedrinox() const {
    return read(&Fields::ledrinox);
}

void AppUser::setLedrinox(bool value) {
    write(&Fields::ledrinox, value, "ledrinox");
}

std::optional<std::string> AppUser::org() const {
    return read(&Fields::org);
}

std::optional<std::string> AppUser::macAppStoreAccount() const {
    return read(&Fields::macAppStoreAccount);
}

void AppUser::setMacAppStoreAccount(std::optional<std::string> value) {
    write(&Fields::macAppStoreAccount, std::move(value), "macAppStoreAccount");
}

std::string AppUser::visitorAccount() const {
    return read(&Fields::visitorAccount);
}

void AppUser::setVisitorAccount(std::string value) {
    write(&Fields::visitorAccount, std::move(value), "visitorAccount");
}

int16_t AppUser::trade_env() const {
    return read(&Fields::trade_env);
}

void AppUser::setTrade_env(int16_t value) {
    write(&Fields::trade_env, value, "trade_env");
}

std::shared_ptr<KQAppConfig> AppUser::appConfig() const {
    return read(&Fields::appConfig);
}

// A shared pointer is announced by key only, so observers fetch the new object through the getter.
// The same goes for the other setters of objects and maps.
void AppUser::setAppConfig(std::shared_ptr<KQAppConfig> value) {
    write(&Fields::appConfig, std::move(value), "appConfig");
}

std::optional<std::string> AppUser::nickName() const {
    return read(&Fields::nickName);
}

void AppUser::setNickName(std::optional<std::string> value) {
    write(&Fields::nickName, std::move(value), "nickName");
}

std::optional<std::string> AppUser::imageURL() const {
    return read(&Fields::imageURL);
}

void AppUser::setImageURL(std::optional<std::string> value) {
    write(&Fields::imageURL, std::move(value), "imageURL");
}

nlohmann::json AppUser::stockNotic() const {
    return read(&Fields::stockNotic);
}

void AppUser::setStockNotic(nlohmann::json value) {
    write(&Fields::stockNotic, std::move(value), "stockNotic");
}

bool AppUser::needupdatePortfolio() const {
    return read(&Fields::needupdatePortfolio);
}

void AppUser::setNeedupdatePortfolio(bool value) {
    write(&Fields::needupdatePortfolio, value, "needupdatePortfolio");
}

// Absent and empty are kept apart here, although both leave the derived permissions at their
// defaults.
std::optional<AppUser::ServicePackages> AppUser::servicePackages() const {
    return read(&Fields::servicePackages);
}

std::shared_ptr<VEZServicePackage> AppUser::trialServicePkg() const {
    return read(&Fields::trialServicePkg);
}

// Holds until the next setServicePackages() or clean(), both of which choose this package anew and
// overwrite it.
void AppUser::setTrialServicePkg(std::shared_ptr<VEZServicePackage> value) {
    write(&Fields::trialServicePkg, std::move(value), "trialServicePkg");
}

bool AppUser::applyPkgForFreeOver() const {
    return read(&Fields::applyPkgForFreeOver);
}

void AppUser::setApplyPkgForFreeOver(bool value) {
    write(&Fields::applyPkgForFreeOver, value, "applyPkgForFreeOver");
}

bool AppUser::isOpenPurchase() const {
    return read(&Fields::openPurchase);
}

void AppUser::setOpenPurchase(bool value) {
    write(&Fields::openPurchase, value, "openPurchase");
}

int64_t AppUser::hkAuthority() const {
    return read(&Fields::hkAuthority);
}

// A value set here is lost when setOrg() or setServicePackages() runs later, since both start from
// delayed again. Set it after them.
void AppUser::setHkAuthority(int64_t value) {
    write(&Fields::hkAuthority, value, "hkAuthority");
}

bool AppUser::hasAnpanLimit() const {
    return read(&Fields::hasAnpanLimit);
}

void AppUser::setHasAnpanLimit(bool value) {
    write(&Fields::hasAnpanLimit, value, "hasAnpanLimit");
}

bool AppUser::isUSBMP() const {
    return read(&Fields::USBMP);
}

// The flag works in reverse to a permission: true means no US permission, as the label in
// getAccountNameForRiHuo() shows, and a US package turns it false.
void AppUser::setUSBMP(bool value) {
    write(&Fields::USBMP, value, "USBMP");
}

bool AppUser::isUSCompliance() const {
    return read(&Fields::USCompliance);
}

void AppUser::setUSCompliance(bool value) {
    write(&Fields::USCompliance, value, "USCompliance");
}

// The user's own flag alone. isOverSea() also takes the process-wide switch into account and is
// what the market service checks use.
bool AppUser::overSea() const {
    return read(&Fields::overSea);
}

void AppUser::setOverSea(bool value) {
    write(&Fields::overSea, value, "overSea");
}

std::shared_ptr<ServerHost> AppUser::server() const {
    return read(&Fields::server);
}

void AppUser::setServer(std::shared_ptr<ServerHost> value) {
    write(&Fields::server, std::move(value), "server");
}

bool AppUser::isTradeSimulate() const {
    return read(&Fields::isSimulatetrade);
}

void AppUser::setIsSimulatetrade(bool value) {
    write(&Fields::isSimulatetrade, value, "isSimulatetrade");
}

std::optional<std::string> AppUser::currTradeaccount() const {
    return read(&Fields::currTradeaccount);
}

void AppUser::setCurrTradeaccount(std::optional<std::string> value) {
    write(&Fields::currTradeaccount, std::move(value), "currTradeaccount");
}

std::optional<std::string> AppUser::currTradeOrg() const {
    return read(&Fields::currTradeOrg);
}

// This is the key isRemoveService() looks up in tradeConfigMap. While it is absent, or has no
// configuration under it, no market service counts as removed.
void AppUser::setCurrTradeOrg(std::optional<std::string> value) {
    write(&Fields::currTradeOrg, std::move(value), "currTradeOrg");
}

// The map is a copy, so adding or erasing in it leaves the user unchanged; the records in it are
// the shared ones.
AppUser::TradeAccountMap AppUser::mUserTradeAccount() const {
    return read(&Fields::mUserTradeAccount);
}

void AppUser::setMUserTradeAccount(AppUser::TradeAccountMap value) {
    write(&Fields::mUserTradeAccount, std::move(value), "mUserTradeAccount");
}

AppUser::TradeConfigMap AppUser::tradeConfigMap() const {
    return read(&Fields::tradeConfigMap);
}

void AppUser::setTradeConfigMap(AppUser::TradeConfigMap value) {
    write(&Fields::tradeConfigMap, std::move(value), "tradeConfigMap");
}

// --- Fields with rules

std::optional<std::string> AppUser::effectiveUAPID(const Fields& fields) {
    return fields.m_uid ? fields.m_uid : fields.UAPID;
}

std::optional<std::string> AppUser::UAPID() const {
    std::lock_guard lock(m_mutex);
    return effectiveUAPID(m_fields);
}

std::optional<std::string> AppUser::simulatetradeuid() const {
    std::lock_guard lock(m_mutex);
    const Fields& f = m_fields;
    // A broker login in the public edition trades on the simulated account under its session.
    if ((f.ledrinox && f.loginType == kLoginBroker) || absentOrEmpty(f.m_simulatetradeuid)) {
        return f.m_session;
    }
    return f.m_simulatetradeuid;
}

// Both fields change under one lock, so no reader sees the new org with the old org's real-time
// authority. The authority is dropped even when the same org is set again; setServicePackages() or
// setHkAuthority() has to grant it afresh.
void AppUser::setOrg(std::optional<std::string> value) {
    Changes changes;
    {
        std::lock_guard lock(m_mutex);
        m_fields.org = std::move(value);
        changes.push_back({"org", announcedValue(m_fields.org)});
        m_fields.hkAuthority = kHkAuthorityDelayed;
        changes.push_back({kKeyHkAuthority, announcedValue(m_fields.hkAuthority)});
    }
    announce(changes);
}

void AppUser::setServicePackages(std::optional<ServicePackages> value) {
    Changes changes;
    {
        std::lock_guard lock(m_mutex);
        applyServicePackages(m_fields, std::move(value), changes);
    }
    announce(changes);
}

// The caller holds m_mutex and announces the collected changes after releasing it; clean() relies
// on this to include the packages in its own locked step. The permissions are first set to their
// lowest level and the packages then only add to them, so nothing from an earlier list survives.
// packID() and days() run under the lock and must not call back into AppUser.
void AppUser::applyServicePackages(Fields& fields, std::optional<ServicePackages> packages,
                                   Changes& changes) {
    fields.servicePackages = std::move(packages);
    // The defaults are recorded before the grants, so a key can occur several times in one list.
    // With a US package, "USBMP" is announced as true and then false; the last entry is the value
    // that stays.
    changes.push_back({kKeyServicePackages, std::nullopt});
    fields.hkAuthority = kHkAuthorityDelayed;
    changes.push_back({kKeyHkAuthority, announcedValue(fields.hkAuthority)});
    fields.USBMP = true;
    changes.push_back({"USBMP", announcedValue(fields.USBMP)});
    fields.hasAnpanLimit = false;
    changes.push_back({"hasAnpanLimit", announcedValue(fields.hasAnpanLimit)});

    std::shared_ptr<VEZServicePackage> trialCandidate;
    std::shared_ptr<VEZServicePackage> hkCandidate;
    std::shared_ptr<VEZServicePackage> usCandidate;
    // Counts the standard, institutional and professional Hong Kong packages however many days
    // they have left, unlike hkCandidate, which needs one close to its end.
    int hkRealTimeCount = 0;
    if (fields.servicePackages) {
        for (const auto& package : *fields.servicePackages) {
            if (!package) {
                continue;
            }
            const int32_t id = package->packID();
            const bool hkStandard =
                id == kPackHKStandard || id == kPackHKInstitutional || id == kPackHKProfessional;
            const bool hkTrial = id == kPackHKTrialCandidate || id == kPackHK7DayTrial;
            // kPackHKTrial grants real time but is in neither group, so it never becomes the
            // package to remind of.
            if (hkStandard || hkTrial || id == kPackHKTrial) {
                // Announced once per package, as each one grants real time again.
                fields.hkAuthority = kHkAuthorityRealTime;
                changes.push_back({kKeyHkAuthority, announcedValue(fields.hkAuthority)});
            }
            if (id == kPackGreyMarket) {
                fields.hasAnpanLimit = true;
                changes.push_back({"hasAnpanLimit", announcedValue(fields.hasAnpanLimit)});
            }
            if (id == kPackUSStandard || id == kPackUSTrial || id == kPackUSProfessional) {
                fields.USBMP = false;
                changes.push_back({"USBMP", announcedValue(fields.USBMP)});
                // The limit is inclusive, and zero or negative days pass as well. When several
                // packages qualify, the last one in the list wins, as each overwrites the
                // candidate.
                if (package->days() <= kReminderDays) {
                    usCandidate = package;
                }
            }
            if (hkStandard) {
                ++hkRealTimeCount;
                if (package->days() <= kReminderDays) {
                    hkCandidate = package;
                }
            }
            // Trial packages become candidates without a check of the days left.
            if (hkTrial) {
                trialCandidate = package;
            }
        }
    }
    // A paid Hong Kong package makes a trial one irrelevant to remind of.
    if (trialCandidate && hkRealTimeCount == 0) {
        fields.trialServicePkg = trialCandidate;
    } else if (hkCandidate && hkRealTimeCount > 0) {
        fields.trialServicePkg = hkCandidate;
    } else {
        fields.trialServicePkg = usCandidate;
    }
    changes.push_back({kKeyTrialServicePkg, std::nullopt});
}

// The process-wide switch overrides the user's flag only towards true. This overload does not
// lock, so isRemoveService() can call it while holding m_mutex.
bool AppUser::isOverSea(const Fields& fields) {
    return overSeaSwitch() || fields.overSea;
}

bool AppUser::isOverSea() const {
    std::lock_guard lock(m_mutex);
    return isOverSea(m_fields);
}

// --- Trading

std::shared_ptr<UserTradeAccountInfor> AppUser::findTradeUser(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_fields.mUserTradeAccount.find(std::string(key));
    return found == m_fields.mUserTradeAccount.end() ? nullptr : found->second;
}

// Replaces an existing record under the same key. The announcement does not say which key changed.
void AppUser::setTradeUserForKey(std::shared_ptr<UserTradeAccountInfor> account, std::string key) {
    {
        std::lock_guard lock(m_mutex);
        m_fields.mUserTradeAccount[std::move(key)] = std::move(account);
    }
    announce({{"mUserTradeAccount", std::nullopt}});
}

void AppUser::delCurTradeAccount(const std::optional<std::string>& key) {
    // An absent or empty key changes nothing and is not announced, whereas a key that is merely
    // unknown still leads to an announcement below.
    if (absentOrEmpty(key)) {
        return;
    }
    // Declared outside the locked block so that the record is wiped, and possibly destroyed, after
    // m_mutex is released; its code then cannot block or re-enter AppUser under the lock.
    std::shared_ptr<UserTradeAccountInfor> dropped;
    {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_fields.mUserTradeAccount.find(*key);
            found != m_fields.mUserTradeAccount.end()) {
            dropped = std::move(found->second);
            m_fields.mUserTradeAccount.erase(found);
        }
    }
    // Whoever still holds the record (a screen, a later clean-up of its session) finds no password in it.
    if (dropped) dropped->forgetSecrets();
    announce({{"mUserTradeAccount", std::nullopt}});
}

void AppUser::delAllTradeAccount() {
    decltype(m_fields.mUserTradeAccount) dropped;
    {
        std::lock_guard lock(m_mutex);
        // The swap empties the live map in one step, so other threads see either all accounts or
        // none, and the wiping below works on a private map without the lock.
        dropped.swap(m_fields.mUserTradeAccount);
    }
    for (const auto& [org, record] : dropped) {
        if (record) record->forgetSecrets();
    }
    // One announcement for the whole removal, sent even if there were no accounts.
    announce({{"mUserTradeAccount", std::nullopt}});
}

std::shared_ptr<JQWTradeConfig> AppUser::tradeConfigForOrg(std::string_view org) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_fields.tradeConfigMap.find(std::string(org));
    return found == m_fields.tradeConfigMap.end() ? nullptr : found->second;
}

void AppUser::setTradeConfigForOrg(std::shared_ptr<JQWTradeConfig> config, std::string org) {
    {
        std::lock_guard lock(m_mutex);
        m_fields.tradeConfigMap[std::move(org)] = std::move(config);
    }
    announce({{"tradeConfigMap", std::nullopt}});
}

// Anything that is missing, from the current org to the switches themselves, gives false, meaning
// the service is kept. With ledrinox set the answer is false without consulting the configuration.
bool AppUser::isRemoveService(MarketService service) const {
    std::shared_ptr<JQWTradeConfig> config;
    bool overSea = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_fields.ledrinox || !m_fields.currTradeOrg) {
            return false;
        }
        const auto found = m_fields.tradeConfigMap.find(*m_fields.currTradeOrg);
        if (found == m_fields.tradeConfigMap.end()) {
            return false;
        }
        // The configuration and the oversea state are taken under the same lock, so they belong to
        // the same moment. The shared pointer keeps the configuration alive if it is replaced in
        // the map meanwhile, and marketService() is called without the lock.
        config = found->second;
        overSea = isOverSea(m_fields);
    }
    const auto switches = config ? config->marketService() : nullptr;
    if (!switches) {
        return false;
    }
    const auto removes = [service](const MarketServiceFlags& flags) {
        switch (service) {
        case MarketService::A:
            return flags.RemoveAService();
        case MarketService::HGT:
            return flags.RemoveHGTService();
        case MarketService::SGT:
            return flags.RemoveSGTervice();
        }
        // Reached only for a value outside the listed enumerators; such a service counts as kept.
        return false;
    };
    const auto overSeaPart = switches->overSea();
    const auto mainLandPart = switches->mainLand();
    // Only the part for the user's own region counts. For an oversea user, a mainland part that
    // removes A shares has no effect, and the result depends on the oversea part alone.
    return (overSeaPart && removes(*overSeaPart) && overSea) ||
           (mainLandPart && removes(*mainLandPart) && !overSea);
}

bool AppUser::isRemoveAService() const {
    return isRemoveService(MarketService::A);
}

bool AppUser::isRemoveHGTService() const {
    return isRemoveService(MarketService::HGT);
}

bool AppUser::isRemoveSGTervice() const {
    return isRemoveService(MarketService::SGT);
}

// --- Derived

bool AppUser::specialUAPID() const {
    std::lock_guard lock(m_mutex);
    const auto uapid = effectiveUAPID(m_fields);
    if (!uapid || !m_fields.org || !m_fields.account) {
        return false;
    }
    return *uapid == *m_fields.org + "." + *m_fields.account;
}

// An empty phone number counts the same as an absent one.
bool AppUser::specialKTHID() const {
    std::lock_guard lock(m_mutex);
    return m_fields.ledrinox && m_fields.loginType == kLoginBroker && absentOrEmpty(m_fields.m_mobilePhone);
}

// Which account is compared depends on the login. The ledrinox flag is checked first and makes the
// login type irrelevant; after that a broker login compares the current trade account, and a
// market-data login compares the account with both the visitor and the store account. Other login
// types give false.
bool AppUser::isMacAppStoreSpecialAccount() const {
    std::lock_guard lock(m_mutex);
    const Fields& f = m_fields;
    if (f.ledrinox) {
        return presentAndEqual(f.account, f.macAppStoreAccount);
    }
    if (f.loginType == kLoginBroker) {
        return presentAndEqual(f.currTradeaccount, f.macAppStoreAccount);
    }
    if (f.loginType == kLoginMarketDataOnly) {
        return (f.account && *f.account == f.visitorAccount) ||
               presentAndEqual(f.account, f.macAppStoreAccount);
    }
    return false;
}

std::vector<std::string> AppUser::portfolioCodes() const {
    // The provider is copied out and called without the lock, so it may itself use AppUser.
    // Calling an empty std::function would throw, hence the check; without a provider the list is
    // empty.
    PortfolioCodesProvider provider = read(&Fields::portfolioCodesProvider);
    return provider ? provider() : std::vector<std::string>{};
}

// Does not go through write(), so replacing the provider is not announced.
void AppUser::setPortfolioCodesProvider(PortfolioCodesProvider provider) {
    std::lock_guard lock(m_mutex);
    m_fields.portfolioCodesProvider = std::move(provider);
}

// The caller holds m_mutex. A non-empty m_unn comes first, except for a QQ login, which shows
// nickName instead. Without it, passport, phone, broker and market-data logins show the account
// and the others nickName.
std::string AppUser::accountName(const Fields& fields) {
    std::optional<std::string> name;
    if (!absentOrEmpty(fields.m_unn)) {
        name = fields.loginType == kLoginQQ ? fields.nickName : fields.m_unn;
    } else {
        switch (fields.loginType) {
        case kLoginPassport:
        case kLoginPhone:
        case kLoginBroker:
        case kLoginMarketDataOnly:
            name = fields.account;
            break;
        default:
            name = fields.nickName;
            break;
        }
    }
    // Stands in only for an absent name: a QQ login without a nickName shows "--" even if m_unn is
    // set, while a name that is present but empty is returned as it is.
    return name.value_or("--");
}

std::string AppUser::getAccountName() const {
    std::lock_guard lock(m_mutex);
    return accountName(m_fields);
}

// Appends the permissions to the account name. Account "1001" with a 7-day Hong Kong trial and no
// US package gives "1001【HK试用 US无权限】": trial for Hong Kong, no permission for the US.
// accountName() is used rather than getAccountName(), which would lock the mutex a second time.
std::string AppUser::getAccountNameForRiHuo() const {
    std::lock_guard lock(m_mutex);
    const Fields& f = m_fields;
    std::string hk = "实时";
    // Delayed authority settles the label whatever packages there are. With real time, one of the
    // two listed trial packages is enough for the trial label, even beside a standard package;
    // kPackHKTrial keeps the real-time label.
    if (f.hkAuthority != kHkAuthorityRealTime) {
        hk = "延迟";
    } else if (f.servicePackages) {
        for (const auto& package : *f.servicePackages) {
            const int32_t id = package ? package->packID() : 0;
            if (package && (id == kPackHK7DayTrial || id == kPackHKTrialCandidate)) {
                hk = "试用";
                break;
            }
        }
    }
    const std::string us = f.USBMP ? "无权限" : "有权限";
    return accountName(f) + "【HK" + hk + " US" + us + "】";
}

// --- Life cycle

void AppUser::clean() {
    Changes changes;
    {
        std::lock_guard lock(m_mutex);
        m_fields.account.reset();
        changes.push_back({"account", nlohmann::json(nullptr)});
        m_fields.password.reset();
        // The changes are listed by hand here and do not pass the isSecret() check in write(), so
        // the password's entry is given no value explicitly.
        changes.push_back({"password", std::nullopt});
        m_fields.nickName.reset();
        changes.push_back({"nickName", nlohmann::json(nullptr)});
        m_fields.imageURL.reset();
        changes.push_back({"imageURL", nlohmann::json(nullptr)});
        m_fields.loginType = kLoginPassport;
        changes.push_back({"loginType", announcedValue(m_fields.loginType)});
        // Without packages only the defaults remain: delayed Hong Kong authority, USBMP true,
        // hasAnpanLimit false and no package to remind of. Their announcements join the same list.
        applyServicePackages(m_fields, std::nullopt, changes);
        m_fields.needupdatePortfolio = false;
        changes.push_back({"needupdatePortfolio", announcedValue(m_fields.needupdatePortfolio)});
    }
    announce(changes);
}

void AppUser::save() {}

}  // namespace kq
