/*
 * Logs the user in to a market-data server and logs in again after the link was lost. Public
 * log-ins queue a body with runInTurn(); the bodies run one at a time on the blocking queue, make
 * the proxy's blocking requests and report through completeOnMain(). The full log-ins chain such
 * bodies: best real-time server, then the other real-time servers or a delayed one, depending on
 * the reply. A re-login first tries a short exchange on the link that is already up and turns to
 * the full log-in when that outcome asks for it. The bodies share the AppUser record and the
 * number of the link they ran on, which tells whether a log-in still belongs to the present
 * connection.
 */
#include "marketdata/login/VEZLoginObject.h"

#include "foundation/AlertPresenter.h"
#include "foundation/AppUser.h"
#include "foundation/NetworkErrorMessage.h"
#include "foundation/ServerHost.h"
#include "foundation/VEZServicePackage.h"
#include "marketdata/login/CompleteOnMain.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/login/VEZLinkKeeper.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "marketdata/transport/KQSmartCommunicationProtocol.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/ThreadAssert.h"

#include <utility>

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

// Sent as the request's login type: 0 by loginByOnlyVEZ(), 3 by loginByOnStep(), and 4 or 8 by
// loginServiceByBMPOrUAP() for true or false. The account types belong to the account query
// instead: 0 goes with a bare account, 3 with the passport built by orgAccount().
constexpr int64_t kLoginTypeOnlyVEZ = 0;
constexpr int64_t kLoginTypeOneStep = 3;
constexpr int64_t kLoginTypeBMP = 4;
constexpr int64_t kLoginTypeUAP = 8;
constexpr int64_t kAccountTypePlain = 0;
constexpr int64_t kAccountTypeOrg = 3;

// Both settings are shared by every instance, so they have their own lock rather than an object's
// m_mutex. The accessors copy strings in and out under it; no caller keeps a reference into a
// value that another thread may replace.
std::mutex g_settingsMutex;
std::string g_unionid(VEZLoginObject::kDefaultUnionid);           // guarded by g_settingsMutex
std::string g_termialType(VEZLoginObject::kDefaultTerminalType);  // guarded by g_settingsMutex

// An unset value and an empty one look the same afterwards. Callers that must tell a missing field
// from a present one have to test the optional itself, as loginByOnStep() does.
std::string text(const std::optional<std::string>& value) {
    return value.value_or(std::string());
}

// The passport of an integrated account: organisation code, a full stop, the account.
std::string orgAccount() {
    // Organisation "A1" and account "u7" give "A1.u7". An unset organisation still leaves the full
    // stop, giving ".u7"; nothing is checked here.
    const auto& user = AppUser::defaultUser();
    return fmt::format("{}.{}", text(user.org()), text(user.account()));
}

std::string serverText(const std::shared_ptr<ServerHost>& server) {
    return server ? server->description() : std::string("(null)");
}

// Tells "known passport, but no real-time service" from other failures. Two replies count: a
// refusal with kReplyNoSubscription, or state 0 while the user record shows other than real-time
// authority. Both need a UAP id. The second case reads AppUser, so the answer fits the reply only
// after verifyAccountByPassport() has stored that reply's packages.
bool noRealTimeRights(const RDSUAP_VerifyAccountResponse& verify) {
    const int32_t state = verify.responseState();
    return verify.hasUapID() &&
           (state == VEZLoginObject::kReplyNoSubscription ||
            (state == 0 && AppUser::defaultUser().hkAuthority() != AppUser::kHkAuthorityRealTime));
}

}  // namespace

// Holds the log-in turn for one operation's body; the next waiting operation goes on when it ends.
class VEZLoginObject::Turn {
public:
    // Blocks the calling thread until no other body runs. The predicate is tested again under the
    // lock after each wake-up, so a spurious wake-up, or a turn taken by another thread first,
    // only leads to more waiting.
    explicit Turn(VEZLoginObject& owner) : m_owner(owner) {
        std::unique_lock lock(m_owner.m_mutex);
        m_owner.m_turnFree.wait(lock, [this] { return !m_owner.m_loginUnderWay; });
        m_owner.m_loginUnderWay = true;
    }
    ~Turn() {
        {
            // The flag is cleared under the lock, but the waiter is notified after the lock is
            // released, so the woken thread need not wait for the mutex again. As this is a
            // destructor, every early return of a body gives the turn back too.
            std::lock_guard lock(m_owner.m_mutex);
            m_owner.m_loginUnderWay = false;
        }
        m_owner.m_turnFree.notify_one();
    }
    // A copy would clear the flag a second time, while another operation may already hold the
    // turn.
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    // A plain reference: the owner must outlive the turn. runInTurn() sees to that by holding a
    // shared pointer in the same task.
    VEZLoginObject& m_owner;
};

std::shared_ptr<VEZLoginObject> VEZLoginObject::create(std::shared_ptr<KQRDSRequestProxy> proxy,
                                                       std::shared_ptr<VEZChooseSite> chooseSite) {
    // The proxy is copied here and moved on the next line, so the login object and its keeper
    // share one proxy. Swapping the two uses would hand an empty pointer to the login object.
    auto login = std::make_shared<VEZLoginObject>(Private{}, proxy, std::move(chooseSite));
    // The keeper is made after the object because its callback needs a weak pointer, which exists
    // only once a shared pointer owns the object. A strong capture would form a cycle, login
    // object to keeper to callback and back, and neither would be destroyed.
    login->m_keeper = VEZLinkKeeper::create(std::move(proxy), [weak = std::weak_ptr<VEZLoginObject>(login)] {
        if (const auto self = weak.lock()) self->reLogin(false);
    });
    return login;
}

VEZLoginObject::VEZLoginObject(Private, std::shared_ptr<KQRDSRequestProxy> proxy,
                               std::shared_ptr<VEZChooseSite> chooseSite)
    : m_proxy(std::move(proxy)), m_chooseSite(std::move(chooseSite)) {}

std::string VEZLoginObject::unionid() {
    std::lock_guard lock(g_settingsMutex);
    return g_unionid;
}

// Takes effect with the next verifyAccountByPassport(), which copies the value into its request; a
// request already built keeps the old one.
void VEZLoginObject::setUnionid(std::string value) {
    std::lock_guard lock(g_settingsMutex);
    g_unionid = std::move(value);
}

std::string VEZLoginObject::termialType() {
    std::lock_guard lock(g_settingsMutex);
    return g_termialType;
}

void VEZLoginObject::setTermialType(std::string value) {
    std::lock_guard lock(g_settingsMutex);
    g_termialType = std::move(value);
}

// An empty prompt is allowed: reLoginFailed() then shows the message through AlertPresenter. That
// method copies the prompt under the same mutex, so a replacement affects the next failure and not
// one being shown.
void VEZLoginObject::setErrorPrompt(ErrorPrompt prompt) {
    std::lock_guard lock(m_mutex);
    m_errorPrompt = std::move(prompt);
}

// --- Blocking requests

std::shared_ptr<VEZLoginResponse> VEZLoginObject::loginByType(int64_t loginType, const std::string& userName,
                                                              const std::string& password) {
    // Shared by all service log-ins. Null means that no answer came, while a refusal is a non-null
    // reply with a state other than 0. walk() and the re-logins depend on that difference, so a
    // refusal must not be turned into null here.
    KQ_ASSERT_NOT_MAIN_QUEUE();
    VEZLoginRequest request;
    request.setUserType(std::string(kUserTypeClient));
    request.setLoginType(loginType);
    request.setUserName(userName);
    request.setUserPassword(password);
    request.setUsrType(AppUser::defaultUser().loginType());
    auto reply = m_proxy->login(request);
    const std::string result = !reply                        ? std::string("超时")
                               : reply->responseState() != 0 ? reply->msg()
                                                             : std::string("成功");
    // Without a reply there is no state to print, so the error line then shows 0 together with the
    // time-out text. The text and the log level, not the number, tell it from a success.
    if (reply && reply->responseState() == 0) {
        KQ_LOG_INFO("VEZ:登录类型 {} 登录结果：(0){}", loginType, result);
    } else {
        KQ_LOG_ERROR("VEZ:登录类型 {} 登录结果：({}){}", loginType, reply ? reply->responseState() : 0, result);
    }
    return reply;
}

// Checks the three fields before anything is sent. A missing one gives a reply made locally with
// kStateMissingField; being non-null, it ends a walk() at once, since no other server could supply
// the field.
std::shared_ptr<VEZLoginResponse> VEZLoginObject::loginByOnStep() {
    const auto& user = AppUser::defaultUser();
    const auto org = user.org();
    const auto account = user.account();
    const auto password = user.password();
    std::string missing;
    // The first gap found is the one reported, in the order organisation, account, password. With
    // account and password both missing, the user is told about the account.
    if (!org || org->empty()) {
        missing = LocalizedString("机构号不能为空！");
    } else if (!account || account->empty()) {
        missing = LocalizedString("账号不能为空！");
    } else if (!password || password->empty()) {
        missing = LocalizedString("密码不能为空！");
    }
    if (!missing.empty()) {
        auto refusal = std::make_shared<VEZLoginResponse>();
        refusal->setResponseState(kStateMissingField);
        refusal->setMsg(missing);
        KQ_LOG_ERROR("VEZ:一体化登录 {}", missing);
        return refusal;
    }
    // The same form as orgAccount(), but built from the copies checked above, so what was tested
    // is what is sent.
    return loginByType(kLoginTypeOneStep, fmt::format("{}.{}", *org, *account), *password);
}

// No field check as in loginByOnStep(): an unset account or password goes out as an empty string
// and the server's reply decides.
std::shared_ptr<VEZLoginResponse> VEZLoginObject::loginByOnlyVEZ() {
    const auto& user = AppUser::defaultUser();
    return loginByType(kLoginTypeOnlyVEZ, text(user.account()), text(user.password()));
}

// Both kinds use the same account and password; the flag changes just the login type. Real-time
// log-ins after a passport check pass false, and those on the bmp sites pass true.
std::shared_ptr<VEZLoginResponse> VEZLoginObject::loginServiceByBMPOrUAP(bool bmp) {
    const auto& user = AppUser::defaultUser();
    return loginByType(bmp ? kLoginTypeBMP : kLoginTypeUAP, text(user.account()), text(user.password()));
}

std::shared_ptr<VEZAccountInfoResponse> VEZLoginObject::queryAccountInfo() {
    // The passport must be in the "organisation.account" form because the query goes out with the
    // organisation account type. The other overload serves bare accounts.
    const std::string passport = orgAccount();
    KQ_LOG_INFO("查行情权限：{}", passport);
    return queryAccountInfo(kAccountTypeOrg, passport);
}

std::shared_ptr<VEZAccountInfoResponse> VEZLoginObject::queryAccountInfo(int64_t accountType,
                                                                         const std::string& userName) {
    // Returns the reply whatever its state and stores nothing; the callers decide what an absent
    // or empty package list means. The loop below serves the log line alone and passes over null
    // entries, so a time-out and an empty list are both logged as "()".
    KQ_ASSERT_NOT_MAIN_QUEUE();
    VEZAccountInfoRequest request;
    request.setUserPassport(userName);
    request.setAccountType(accountType);
    auto reply = m_proxy->requestAccountInfo(request);
    std::string packages;
    if (reply) {
        for (const auto& package : reply->sp()) {
            packages += package ? package->description() : std::string();
        }
    }
    KQ_LOG_INFO("({})", packages);
    return reply;
}

// Besides asking the server, this changes the user record: on state 0 the packages and the UAP id
// are stored at once, because checkVerify() and noRealTimeRights() read the authority from that
// record next. Other states and a time-out leave the record as it was. The record is not saved
// here; that is left to the log-in that follows.
std::shared_ptr<RDSUAP_VerifyAccountResponse> VEZLoginObject::verifyAccountByPassport() {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    auto& user = AppUser::defaultUser();
    RDSUAP_VerifyAccountRequest request;
    request.setPassPortType(user.loginType());
    request.setUserPassport(text(user.account()));
    request.setUserPassword(text(user.password()));
    request.setUnionid(unionid());
    request.setTermialType(termialType());
    auto reply = m_proxy->requestUAP_VerifyAccount(request);
    if (reply && reply->responseState() == 0) {
        user.setServicePackages(reply->servicePackages());
        user.setUAPID(reply->uapID());
    }
    return reply;
}

// True when the passport was accepted, has a UAP id and the user record holds real-time authority.
// Accepts null. The last condition is not in the reply itself, so the reply passed must be the one
// verifyAccountByPassport() returned last.
bool VEZLoginObject::checkVerify(const RDSUAP_VerifyAccountResponse* verify) {
    return verify && verify->responseState() == 0 && verify->hasUapID() &&
           AppUser::defaultUser().hkAuthority() == AppUser::kHkAuthorityRealTime;
}

std::string VEZLoginObject::errorMsgWithError(const Error& error) {
    return NetworkErrorMessage::localNetworkErrorMsg(error);
}

// --- Site chooser

std::shared_ptr<ServerHost> VEZLoginObject::bestRealSite() const {
    // Without a chooser the site getters return null or an empty list. A log-in then still runs
    // through its usual steps and reports through its completion.
    return m_chooseSite ? m_chooseSite->bestRealSite() : nullptr;
}

std::shared_ptr<ServerHost> VEZLoginObject::bestDelaySite() const {
    return m_chooseSite ? m_chooseSite->bestDelaySite() : nullptr;
}

std::shared_ptr<ServerHost> VEZLoginObject::bestBmpSite() const {
    return m_chooseSite ? m_chooseSite->bestBmpSite() : nullptr;
}

VEZLoginObject::ServerList VEZLoginObject::realSites() const {
    return m_chooseSite ? m_chooseSite->realSites() : ServerList{};
}

VEZLoginObject::ServerList VEZLoginObject::delaySites() const {
    return m_chooseSite ? m_chooseSite->delaySites() : ServerList{};
}

VEZLoginObject::ServerList VEZLoginObject::bmpSites() const {
    return m_chooseSite ? m_chooseSite->bmpSites() : ServerList{};
}

// --- The walk

void VEZLoginObject::runInTurn(std::function<void(VEZLoginObject&)> work) {
    // The task holds a shared pointer, so the object lives until the body has ended, even if the
    // caller drops it. A body may queue another operation but must not wait for it: that one needs
    // the turn which the waiting body still holds.
    DispatchQueue::blocking()->async([self = shared_from_this(), work = std::move(work)] {
        Turn turn(*self);
        // Taken after the turn begins, so that it describes the link this body starts on and not
        // one that an earlier body replaced. The short re-logins do not connect and rely on this
        // value; connect() overwrites it for the others.
        self->m_turnLink = self->currentLink();
        work(*self);
    });
}

bool VEZLoginObject::connect(const std::shared_ptr<ServerHost>& server, std::optional<Error>* lastError) {
    Error error;
    const bool connected = m_proxy->connectToHost(server, &error);
    // Read again after a failed attempt as well, when it becomes unset unless a link is up.
    // noteLoggedInLink() later compares against it, so every connection a body makes must go
    // through connect().
    m_turnLink = currentLink();
    // Each attempt replaces the error of the one before, and an attempt without an error clears
    // it. After several servers the caller thus sees the last attempt's result, not the first
    // failure.
    if (lastError) {
        *lastError = error.isSet() ? std::optional<Error>(error) : std::nullopt;
    }
    return connected;
}

// Identifies a link by the communicator's loss count. Equal numbers at two moments, both while
// connected, mean that no loss was counted between them. Unset stands for "not connected" or for a
// communicator of another type; as two unset values compare equal, callers test for a value before
// comparing.
std::optional<uint64_t> VEZLoginObject::currentLink() const {
    const auto smart = std::dynamic_pointer_cast<KQSmartCommunicator>(m_proxy->communicator());
    if (!smart || !smart->isConnected()) {
        return std::nullopt;
    }
    return smart->lossCount();
}

void VEZLoginObject::noteLoggedInLink() {
    // Read before locking, so the communicator is not called while m_mutex is held. m_turnLink
    // needs no lock here, because it is written and read within a turn.
    const auto link = currentLink();
    std::lock_guard lock(m_mutex);
    // Keeps the number only if the link is the one the exchange began on. Say the body connected
    // at count 2 and the link dropped and came back during the log-in: the count is now 3, the two
    // differ and nothing is kept, since the new connection has not been logged in.
    m_loggedInLink = link && link == m_turnLink ? link : std::nullopt;
}

// False also when nothing was noted or the link is down. reLoginEnded() uses this to decide
// whether a link that came back during a re-login still needs its own log-in.
bool VEZLoginObject::isLoggedInOnCurrentLink() const {
    const auto link = currentLink();
    std::lock_guard lock(m_mutex);
    return link && link == m_loggedInLink;
}

// Tries the best server and then the standbys until one answers. Any reply ends the walk, a
// refusal included; just a failed connection or a silent server leads to the next. With best A
// silent and standbys A, B, C, a refusal from B is returned with B as the server and C is not
// tried. After a reply the connection stays open for the caller; without one it has been closed.
VEZLoginObject::WalkResult VEZLoginObject::walk(const std::shared_ptr<ServerHost>& best,
                                                const ServerList& standby, LoginStep step, bool logRetry) {
    WalkResult result;
    if (connect(best, &result.lastError)) {
        result.reply = (this->*step)();
    }
    if (result.reply) {
        result.server = best;
        return result;
    }
    // Whatever the best server may still send must meet a closed socket, not the next server's log-in.
    m_proxy->disconnectServer();
    for (const auto& entry : standby) {
        // The best server's own record was tried; a separate record of the same address is another try.
        if (entry == best) {
            continue;
        }
        if (logRetry) {
            KQ_LOG_ERROR("VEZ: 一体化登录失败, 准备换台服务器登录。。。");
        }
        // Overwrites the error of the server before. If this one connects but stays silent, the
        // error is unset at the end and noServerMessage() falls back to its time-out text.
        if (connect(entry, &result.lastError)) {
            result.reply = (this->*step)();
        }
        if (result.reply) {
            result.server = entry;
            return result;
        }
        // Closed before the next attempt for the same reason as the best server above: a late
        // answer must not be taken for that of the next server.
        m_proxy->disconnectServer();
    }
    return result;
}

std::string VEZLoginObject::noServerMessage(const std::optional<Error>& lastError) const {
    return lastError ? errorMsgWithError(*lastError) : LocalizedString("连接服务器超时");
}

// The common end of a successful full log-in; it must run inside the turn, as noteLoggedInLink()
// compares with that turn's link. The user record is filled and saved first, then the link is
// noted, and after that the keep-alive and the channels start. Unset packages overwrite those
// held, so a caller that wants to keep them has to pass them in.
void VEZLoginObject::recordLogin(std::optional<std::vector<std::shared_ptr<VEZServicePackage>>> packages,
                                 std::optional<std::string> uapID, std::shared_ptr<ServerHost> server) {
    auto& user = AppUser::defaultUser();
    user.setServicePackages(std::move(packages));
    user.setUAPID(std::move(uapID));
    user.setServer(std::move(server));
    user.save();
    noteLoggedInLink();
    // The keep-alive and its receive watchdog run on every logged-in link, the first one included.
    m_proxy->ping();
    m_proxy->reopenChannels();
    // The keeper is used on the main thread, while this runs on the blocking queue. The weak
    // pointer lets the task do nothing if the keeper has gone by the time it runs.
    MainQueue::shared().async([keeper = std::weak_ptr<VEZLinkKeeper>(m_keeper)] {
        if (const auto owner = keeper.lock()) owner->loggedIn();
    });
}

// --- Account log-ins

void VEZLoginObject::loginByOneStepWithBestServer(std::shared_ptr<ServerHost> server,
                                                  ServerList standbyServers, StepCompletion completion) {
    runInTurn([server, standbyServers, completion](VEZLoginObject& self) {
        const auto result = self.walk(server, standbyServers, &VEZLoginObject::loginByOnStep, true);
        // No disconnect is needed in this branch, because a walk without a reply has already
        // closed its last connection. The branches below start with an open link and have to close
        // it themselves when they refuse.
        if (!result.reply) {
            completeOnMain(completion, kStateNoServer, false, self.noServerMessage(result.lastError));
            return;
        }
        const int32_t state = result.reply->responseState();
        // State 0 alone is not enough for a real-time log-in: the account query must also list at
        // least one package. If it times out or lists none, control drops out of this block with
        // state still 0 and reaches the fallback test below.
        if (state == 0) {
            const auto info = self.queryAccountInfo();
            if (info && !info->sp().empty()) {
                self.recordLogin(info->sp(), orgAccount(), result.server);
                completeOnMain(completion, kStateLoggedIn, false, std::string());
                return;
            }
            KQ_LOG_ERROR("登录返回有权限，但查不到服务包");
        }
        // State 0 appears here for the account without packages. All these states report
        // kStateRefused with fallBack true and no message, and loginByOneStepWithCompletion() goes
        // on to the delayed servers. Any other state ends the log-in with the server's own
        // message.
        if (state == 0 || state == kReplyNoSubscription || state == kReplyNoClickQuote ||
            state == kReplyBadPassword || state == kReplyMainlandOnly) {
            KQ_LOG_ERROR("VEZ: 一体化延迟登录:response.responseState = {}", state);
            self.m_proxy->disconnectServer();
            completeOnMain(completion, kStateRefused, true, std::string());
            return;
        }
        self.m_proxy->disconnectServer();
        completeOnMain(completion, kStateRefused, false, result.reply->msg());
    });
}

void VEZLoginObject::loginDelayByOneStepWithBestServer(std::shared_ptr<ServerHost> server,
                                                       ServerList standbyServers,
                                                       StateCompletion completion) {
    runInTurn([server, standbyServers, completion](VEZLoginObject& self) {
        const auto result = self.walk(server, standbyServers, &VEZLoginObject::loginByOnStep, false);
        if (!result.reply) {
            completeOnMain(completion, kStateNoServer, self.noServerMessage(result.lastError));
            return;
        }
        const int32_t state = result.reply->responseState();
        // A missing subscription counts as success here, as delayed quotes are what is asked for.
        // The real-time variant answers the same state with a fallback to this method.
        if (state == 0 || state == kReplyNoSubscription) {
            // Without packages in the answer the user keeps those already held.
            const auto info = self.queryAccountInfo();
            self.recordLogin(info && !info->sp().empty() ? std::optional(info->sp())
                                                         : AppUser::defaultUser().servicePackages(),
                             orgAccount(), result.server);
            completeOnMain(completion, kStateLoggedIn, std::string());
            return;
        }
        self.m_proxy->disconnectServer();
        completeOnMain(completion, kStateRefused, result.reply->msg());
    });
}

void VEZLoginObject::loginOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server, ServerList standbyServers,
                                                StepCompletion completion) {
    runInTurn([server, standbyServers, completion](VEZLoginObject& self) {
        const auto result = self.walk(server, standbyServers, &VEZLoginObject::loginByOnlyVEZ, false);
        if (!result.reply) {
            completeOnMain(completion, kStateNoServer, false, self.noServerMessage(result.lastError));
            return;
        }
        const int32_t state = result.reply->responseState();
        if (state == 0) {
            const std::string account = text(AppUser::defaultUser().account());
            const auto info = self.queryAccountInfo(kAccountTypePlain, account);
            // Unlike the one-step log-in, state 0 succeeds whatever the query says: an empty list
            // is recorded as empty and a time-out as unset. The bare account serves as the UAP id,
            // as there is no organisation in this kind of log-in.
            self.recordLogin(info ? std::optional(info->sp()) : std::nullopt, account, result.server);
            completeOnMain(completion, kStateLoggedIn, false, std::string());
            return;
        }
        self.m_proxy->disconnectServer();
        // The message is left out when falling back, since the delayed log-in that follows brings
        // its own. kReplyMainlandOnly is not in this list, unlike in the one-step log-in, so it
        // ends here with the server's message.
        const bool fallBack =
            state == kReplyNoSubscription || state == kReplyNoClickQuote || state == kReplyBadPassword;
        completeOnMain(completion, kStateRefused, fallBack, fallBack ? std::string() : result.reply->msg());
    });
}

void VEZLoginObject::loginDelayOnlyVEZWithBestServer(std::shared_ptr<ServerHost> server,
                                                     ServerList standbyServers, StateCompletion completion) {
    runInTurn([server, standbyServers, completion](VEZLoginObject& self) {
        const auto result = self.walk(server, standbyServers, &VEZLoginObject::loginByOnlyVEZ, false);
        if (!result.reply) {
            completeOnMain(completion, kStateNoServer, self.noServerMessage(result.lastError));
            return;
        }
        // Only state 0 passes, and no account query is made. loginWithCompletion() relies on this
        // method too and puts the verified packages and id back after it.
        if (result.reply->responseState() == 0) {
            // No packages: the user record then holds delayed rights.
            self.recordLogin(std::nullopt, AppUser::defaultUser().account(), result.server);
            completeOnMain(completion, kStateLoggedIn, std::string());
            return;
        }
        self.m_proxy->disconnectServer();
        completeOnMain(completion, kStateRefused, result.reply->msg());
    });
}

// --- Passport-verified log-ins

void VEZLoginObject::loginBestProductServerWithServer(std::shared_ptr<ServerHost> server,
                                                      ProductCompletion completion) {
    // Tries one server in two exchanges on the same connection: the passport check, then the
    // service log-in. The second flag of the completion tells the caller to try other servers. It
    // is true when the connection failed or the check timed out, and false once the server has
    // answered the check, because that answer concerns the account.
    runInTurn([server, completion](VEZLoginObject& self) {
        std::optional<Error> error;
        if (!self.connect(server, &error)) {
            const std::string message = self.noServerMessage(error);
            KQ_LOG_ERROR("VEZ: {}最优服务器连接失败:{}", serverText(server), message);
            self.m_proxy->disconnectServer();
            completeOnMain(completion, false, true, message, std::shared_ptr<VEZBaseResponse>(), int32_t{0});
            return;
        }
        const auto verify = self.verifyAccountByPassport();
        if (!verify) {
            const std::string message = LocalizedString("UAP认证超时");
            self.m_proxy->disconnectServer();
            KQ_LOG_ERROR("VEZ登录最优服务器{}: {}", serverText(server), message);
            completeOnMain(completion, false, true, message, std::shared_ptr<VEZBaseResponse>(), int32_t{0});
            return;
        }
        const int32_t state = verify->responseState();
        // Captures by reference, which is sound because it is called within this body and not
        // stored. It closes the link before reporting, so the next step of the chain starts
        // without it.
        const auto fail = [&](const std::string& message) {
            self.m_proxy->disconnectServer();
            KQ_LOG_ERROR("VEZ登录最优服务器{}: {}", serverText(server), message);
            completeOnMain(completion, false, false, message, std::shared_ptr<VEZBaseResponse>(verify),
                           state);
        };
        // Has to come before the rights test: a reply with state 0 but no UAP id would otherwise
        // match the "no real-time authority" case below and be reported as a lack of rights.
        if (state == 0 && !verify->hasUapID()) {
            fail(verify->getResponseMsg());
            return;
        }
        if (!checkVerify(verify.get())) {
            // Missing rights are an expected outcome and are not logged as an error. The reply
            // goes along with the completion, and loginWithCompletion() examines it with
            // noRealTimeRights() to choose the delayed log-in.
            if (state == kReplyNoSubscription ||
                (state == 0 && AppUser::defaultUser().hkAuthority() != AppUser::kHkAuthorityRealTime)) {
                self.m_proxy->disconnectServer();
                completeOnMain(completion, false, false, verify->msg(),
                               std::shared_ptr<VEZBaseResponse>(verify), state);
            } else {
                fail(verify->getResponseMsg());
            }
            return;
        }
        // Sent on the connection that has just passed the check. From here on a failure, even a
        // time-out, does not ask for other servers, because fail() reports with that flag false.
        const auto login = self.loginServiceByBMPOrUAP(false);
        if (login && login->responseState() == 0) {
            self.recordLogin(verify->servicePackages(), verify->uapID(), server);
            completeOnMain(completion, true, false, std::string(), std::shared_ptr<VEZBaseResponse>(verify),
                           state);
            return;
        }
        fail(login ? login->msg() : LocalizedString("登录超时，无法登录服务器！"));
    });
}

void VEZLoginObject::loginByAutoChooseServiceWithServersProduct(ServerList servers,
                                                                std::shared_ptr<ServerHost> exceptServer,
                                                                AutoProductCompletion completion) {
    // Goes through the servers until one answers the passport check. A failed connection or an
    // unanswered check moves on; any answer settles the outcome, good or bad. If the first server
    // does not connect and the second refuses the passport, the third is not asked.
    runInTurn([servers, exceptServer, completion](VEZLoginObject& self) {
        std::string lastError;
        for (const auto& entry : servers) {
            // Compares host and port rather than pointers, so another record of the excluded
            // server's address is skipped as well. walk() differs here: it skips the very same
            // record and tries an equal address again.
            if (!entry || (exceptServer && entry->host() == exceptServer->host() &&
                           entry->port() == exceptServer->port())) {
                continue;
            }
            std::optional<Error> error;
            if (!self.connect(entry, &error)) {
                lastError = self.noServerMessage(error);
                KQ_LOG_ERROR("VEZ: {}({})服务器连接失败: {}", serverText(entry),
                             ServerHost::maskedHost(entry->host()), lastError);
                continue;
            }
            const auto verify = self.verifyAccountByPassport();
            if (!verify) {
                lastError = LocalizedString("UAP认证超时");
                self.m_proxy->disconnectServer();
                KQ_LOG_ERROR("VEZ轮询登录服务器{}: {}", serverText(entry), lastError);
                continue;
            }
            const std::shared_ptr<VEZBaseResponse> reply = verify;
            if (!checkVerify(verify.get())) {
                self.m_proxy->disconnectServer();
                if (noRealTimeRights(*verify)) {
                    // The text serves as a signal and not just as a message: loginWithCompletion()
                    // compares it with kBasicQuoteMessage to start the delayed log-in. Changing
                    // the text in one place alone would turn that fallback into a plain failure.
                    completeOnMain(completion, false, std::string(kBasicQuoteMessage), reply);
                    return;
                }
                lastError = verify->getResponseMsg();
                KQ_LOG_ERROR("VEZ轮询登录服务器, 认证失败！{}: {}", serverText(entry), lastError);
                completeOnMain(completion, false, lastError, reply);
                return;
            }
            const auto login = self.loginServiceByBMPOrUAP(false);
            if (login && login->responseState() == 0) {
                self.recordLogin(verify->servicePackages(), verify->uapID(), entry);
                completeOnMain(completion, true, std::string(), reply);
                return;
            }
            lastError = login ? login->msg() : LocalizedString("登录超时，无法登录服务器！");
            KQ_LOG_ERROR("VEZ轮询登录服务器{}: {}", serverText(entry), lastError);
            completeOnMain(completion, false, lastError, reply);
            return;
        }
        KQ_LOG_ERROR("VEZ: 轮询完毕，没有找到合适的实时服务器");
        // lastError is still empty when no server was tried, because the list was empty or held
        // nothing but null entries and the excluded server. The general text is used then.
        completeOnMain(completion, false, lastError.empty() ? LocalizedString("未找到合适服务器") : lastError,
                       std::shared_ptr<VEZBaseResponse>());
    });
}

void VEZLoginObject::loginBestBMPServerWithServer(std::shared_ptr<ServerHost> server,
                                                  std::shared_ptr<VEZBaseResponse> verify,
                                                  BMPCompletion completion) {
    runInTurn([server, verify, completion](VEZLoginObject& self) {
        // The reply comes from an earlier passport check and is passed as its base type. If it is
        // null or of another type, the log-in still goes ahead, but packages and UAP id are
        // recorded as unset.
        const auto verified = std::dynamic_pointer_cast<RDSUAP_VerifyAccountResponse>(verify);
        std::shared_ptr<VEZLoginResponse> login;
        // The completion carries no text, so the connection error is not asked for. A failed
        // connection and a failed log-in both end below with the link closed and the request to
        // try other servers.
        if (self.connect(server, nullptr)) {
            login = self.loginServiceByBMPOrUAP(true);
        }
        if (login && login->responseState() == 0) {
            self.recordLogin(verified ? std::optional(verified->servicePackages()) : std::nullopt,
                             verified ? verified->uapID() : std::nullopt, server);
            completeOnMain(completion, true, false);
            return;
        }
        self.m_proxy->disconnectServer();
        completeOnMain(completion, false, true);
    });
}

void VEZLoginObject::loginByAutoChooseServiceBMP(ServerList servers, std::shared_ptr<VEZBaseResponse> verify,
                                                 std::shared_ptr<ServerHost> exceptServer,
                                                 AutoBMPCompletion completion) {
    runInTurn([servers, verify, exceptServer, completion](VEZLoginObject& self) {
        const auto verified = std::dynamic_pointer_cast<RDSUAP_VerifyAccountResponse>(verify);
        // Declared outside the loop so that the last attempt's error is still there for the
        // message after it.
        std::optional<Error> error;
        for (const auto& entry : servers) {
            if (!entry || (exceptServer && entry->host() == exceptServer->host() &&
                           entry->port() == exceptServer->port())) {
                continue;
            }
            std::shared_ptr<VEZLoginResponse> login;
            if (self.connect(entry, &error)) {
                login = self.loginServiceByBMPOrUAP(true);
            }
            // Unlike the real-time round, a refused log-in does not end the loop here; the link is
            // closed and the next server is tried. Success is the one early exit.
            if (login && login->responseState() == 0) {
                self.recordLogin(verified ? std::optional(verified->servicePackages()) : std::nullopt,
                                 verified ? verified->uapID() : std::nullopt, entry);
                completeOnMain(completion, true, std::string());
                return;
            }
            self.m_proxy->disconnectServer();
        }
        completeOnMain(completion, false, self.noServerMessage(error));
    });
}

// --- Full log-ins with server choice

void VEZLoginObject::loginWithCompletion(LoginCompletion completion) {
    const auto self = shared_from_this();
    // Read once and kept, so the server tried first is also the one excluded from the round over
    // the others, even if the chooser's best site changes in between.
    const auto best = bestRealSite();
    // The account has no real-time service: the delayed market-data-only log-in, under the verified identity
    // and packages.
    auto toDelayed = [self, completion](std::shared_ptr<VEZBaseResponse> reply) {
        const auto verify = std::dynamic_pointer_cast<RDSUAP_VerifyAccountResponse>(reply);
        self->loginDelayOnlyVEZWithBestServer(self->bestDelaySite(), self->delaySites(),
                                              [verify, completion](int16_t state, const std::string& text) {
                                                  // The delayed log-in has just recorded the plain
                                                  // account and no packages. The values from the
                                                  // passport check are written over them and saved
                                                  // again, which is why this must wait for its success
                                                  // and not run before it.
                                                  if (state == kStateLoggedIn) {
                                                      if (verify) {
                                                          auto& user = AppUser::defaultUser();
                                                          user.setServicePackages(verify->servicePackages());
                                                          user.setUAPID(verify->uapID());
                                                          user.save();
                                                      }
                                                      if (completion) completion(true, std::string());
                                                  } else if (completion) {
                                                      completion(false, text);
                                                  }
                                              });
    };
    // Some paths arrive with the connection still open, such as a service log-in refused after a
    // passed check in the round over all servers. Closing here leaves no half-finished log-in
    // behind, whichever step failed.
    auto fail = [self, completion](const std::string& message) {
        self->m_proxy->disconnectServer();
        if (completion) completion(false, message);
    };
    loginBestProductServerWithServer(best, [self, best, completion, toDelayed,
                                            fail](bool success, bool tryOthers, const std::string& message,
                                                  std::shared_ptr<VEZBaseResponse> verify, int32_t) {
        if (success) {
            if (completion) completion(true, std::string());
            return;
        }
        // Three ways on from a failed best server: a network failure tries the other real-time
        // servers, missing rights lead to the delayed log-in, and the rest ends with the message.
        // The completion is called once on each path, at its last step.
        if (tryOthers) {
            self->loginByAutoChooseServiceWithServersProduct(
                self->realSites(), best,
                [completion, toDelayed, fail](bool found, const std::string& text,
                                              std::shared_ptr<VEZBaseResponse> reply) {
                    if (found) {
                        if (completion) completion(true, std::string());
                    } else if (text == kBasicQuoteMessage) {
                        toDelayed(reply);
                    } else {
                        fail(text);
                    }
                });
            return;
        }
        const auto verified = std::dynamic_pointer_cast<RDSUAP_VerifyAccountResponse>(verify);
        if (verified && noRealTimeRights(*verified)) {
            toDelayed(verify);
        } else {
            fail(message);
        }
    });
}

void VEZLoginObject::loginByOneStepWithCompletion(StateCompletion completion) {
    const auto self = shared_from_this();
    loginByOneStepWithBestServer(
        bestRealSite(), realSites(),
        [self, completion](int16_t state, bool fallBack, const std::string& message) {
            // Without the fallback flag the result is final. That includes kStateNoServer: if no
            // real-time server answered, the delayed ones are not tried. With the flag set, the
            // caller's completion is handed on to the delayed log-in and not called here.
            if (state == kStateLoggedIn || !fallBack) {
                if (completion) completion(state, message);
                return;
            }
            self->loginDelayByOneStepWithBestServer(self->bestDelaySite(), self->delaySites(), completion);
        });
}

void VEZLoginObject::loginByOnlyVEZWithCompletion(StateCompletion completion) {
    const auto self = shared_from_this();
    loginOnlyVEZWithBestServer(bestRealSite(), realSites(),
                               [self, completion](int16_t state, bool fallBack, const std::string& message) {
                                   // The same rule as in loginByOneStepWithCompletion(): success,
                                   // or a refusal without the fallback flag, goes straight to the
                                   // caller, and the rest is left to the delayed log-in.
                                   if (state == kStateLoggedIn || !fallBack) {
                                       if (completion) completion(state, message);
                                       return;
                                   }
                                   self->loginDelayOnlyVEZWithBestServer(self->bestDelaySite(),
                                                                         self->delaySites(), completion);
                               });
}

// --- Re-login

VEZLoginObject::Route VEZLoginObject::routeOfUser() {
    const auto& user = AppUser::defaultUser();
    const int16_t loginType = user.loginType();
    // The order matters. A Ledrinox user with the market-data-only login type takes the Product
    // route, because this test comes before the one for that type; just the broker type is let
    // through to OneStep.
    if (user.isLedrinox() && loginType != AppUser::kLoginBroker) {
        return Route::Product;
    }
    if (loginType == AppUser::kLoginBroker) {
        return Route::OneStep;
    }
    if (loginType == AppUser::kLoginMarketDataOnly) {
        return Route::OnlyVEZ;
    }
    return Route::None;
}

void VEZLoginObject::reLogin(bool afresh) {
    // This flag and m_reLoginJoined are used without the mutex, so reLogin() belongs on the thread
    // on which the completions arrive. However many calls come in meanwhile, they are remembered
    // as one.
    if (m_reLoginRunning) {
        // Two re-logins on the one link would close each other's connections; this one waits its turn.
        KQ_LOG_INFO("VEZ: a re-login is under way; this one joins it");
        m_reLoginJoined = true;
        return;
    }
    const Route route = routeOfUser();
    // Such a user has no log-in of this object to repeat. The notice is still posted for a plain
    // re-login, but the running flag stays clear and no result notification follows from here.
    if (route == Route::None) {
        if (!afresh) {
            NotificationCenter::defaultCenter().post(std::string(kNotificationWillReLogin));
        }
        return;
    }
    // Set before the notification is posted, so an observer that calls reLogin() in response joins
    // this one and does not start a second.
    m_reLoginRunning = true;
    {
        std::lock_guard lock(m_mutex);
        // Forgets the earlier log-in. A match found by reLoginEnded() must come from an exchange
        // made since this point, not from the log-in before the loss.
        m_loggedInLink.reset();
    }
    KQ_LOG_INFO("VEZ: re-login started{}", afresh ? " (full log-in)" : "");
    if (!afresh) {
        NotificationCenter::defaultCenter().post(std::string(kNotificationWillReLogin));
    }
    if (afresh) {
        runFullLogin(route);
        return;
    }
    const auto self = shared_from_this();
    auto outcome = [self, route](bool success, bool tryFull, const std::string& message) {
        self->handleReLoginOutcome(route, success, tryFull, message);
    };
    // The short re-logins send their requests on the connection that is already up and do not
    // choose a server. That comes later, through handleReLoginOutcome(), when they ask for the
    // full log-in.
    switch (route) {
    case Route::Product:
        reLoginWithCompletion(std::move(outcome));
        break;
    case Route::OneStep:
        reLoginByOneStepWithCompletion(std::move(outcome));
        break;
    case Route::OnlyVEZ:
        reLoginByOnlyVEZWithCompletion(std::move(outcome));
        break;
    case Route::None:
        break;
    }
}

void VEZLoginObject::handleReLoginOutcome(Route route, bool success, bool tryFull,
                                          const std::string& message) {
    if (success) {
        if (route == Route::OneStep) {
            KQ_LOG_INFO("VEZ: 一体化重新登录成功");
        }
        reLoginSucceeded();
        return;
    }
    // The running flag stays set while the full log-in goes on, so both stages count as one
    // re-login, and calls made during either of them join it.
    if (tryFull) {
        if (route == Route::OneStep) {
            KQ_LOG_INFO("VEZ: 一体化重新登录备用服务器");
        }
        runFullLogin(route);
        return;
    }
    if (route == Route::OneStep) {
        KQ_LOG_ERROR("VEZ: 一体化重新登录错误，{}", message);
    }
    reLoginFailed(message);
}

void VEZLoginObject::runFullLogin(Route route) {
    // Each route ends in reLoginSucceeded() or reLoginFailed(). One of them must be reached, as
    // they clear the running flag through reLoginEnded(); without that, every later re-login would
    // just join this one.
    const auto self = shared_from_this();
    switch (route) {
    case Route::Product:
        loginWithCompletion([self](bool success, const std::string& message) {
            success ? self->reLoginSucceeded() : self->reLoginFailed(message);
        });
        break;
    case Route::OneStep:
        loginByOneStepWithCompletion([self](int16_t state, const std::string& message) {
            if (state == kStateLoggedIn) {
                self->reLoginSucceeded();
                return;
            }
            KQ_LOG_ERROR("VEZ: 一体化重新登录备用服务器错误，{}", message);
            self->reLoginFailed(message);
        });
        break;
    case Route::OnlyVEZ:
        loginByOnlyVEZWithCompletion([self](int16_t state, const std::string& message) {
            state == kStateLoggedIn ? self->reLoginSucceeded() : self->reLoginFailed(message);
        });
        break;
    case Route::None:
        break;
    }
}

void VEZLoginObject::reLoginSucceeded() {
    // The short re-logins do not pass through recordLogin(), so the keep-alive and the channels
    // are started here. After a full log-in both calls are made a second time.
    m_proxy->ping();
    m_proxy->resetServer();
    // Before the announcement: a screen that opens its channel on it finds the channel open and adds nothing.
    m_proxy->reopenChannels();
    KQ_LOG_INFO("VEZ: re-login succeeded");
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    // Comes last because it may start the next re-login; the announcement of this one has then
    // already gone out.
    reLoginEnded();
}

bool VEZLoginObject::isReLoginUnderWay() const {
    return m_reLoginRunning;
}

void VEZLoginObject::reLoginEnded() {
    // Cleared before anything else: the reLogin() call below would otherwise see a running
    // re-login and merely join it. The exchange also clears the joined mark, so one mark leads to
    // at most one further round.
    m_reLoginRunning = false;
    if (!std::exchange(m_reLoginJoined, false)) {
        return;
    }
    // The link came back during the re-login: what that one did belonged to the link before, unless its
    // exchanges ran on the link that came back.
    if (isLoggedInOnCurrentLink()) {
        KQ_LOG_INFO("VEZ: the link came back during the re-login, which logged in on it");
        return;
    }
    const auto comm = m_proxy->communicator();
    // If the link is down there is nothing to log in on, so the joined call is dropped here.
    if (comm && comm->isConnected()) {
        KQ_LOG_INFO("VEZ: the link came back during the re-login; logging in again on it");
        reLogin(false);
    }
}

void VEZLoginObject::reLoginFailed(const std::string& message) {
    ErrorPrompt prompt;
    {
        // Copied under the lock and called after its release. A prompt that itself calls
        // setErrorPrompt() would otherwise wait for a mutex its own thread holds.
        std::lock_guard lock(m_mutex);
        prompt = m_errorPrompt;
    }
    if (prompt) {
        prompt(message);
    } else if (const auto presenter = AlertPresenter::shared()) {
        presenter->showError(message, std::string());
    }
    KQ_LOG_WARN("VEZ: re-login failed: {}", message);
    // Posted before reLoginEnded(), so this failure is announced ahead of any new re-login started
    // there.
    NotificationCenter::defaultCenter().post(std::string(kNotificationReConnectFailure));
    reLoginEnded();
}

void VEZLoginObject::reLoginByOneStepWithCompletion(ReLoginCompletion completion) {
    runInTurn([completion](VEZLoginObject& self) {
        // No connect() here: the exchange runs on the link noted by runInTurn(). If that link
        // drops and returns in the meantime, noteLoggedInLink() finds another number and does not
        // take it as logged in.
        const auto reply = self.loginByOnStep();
        if (!reply) {
            self.m_proxy->disconnectServer();
            completeOnMain(completion, false, true, LocalizedString("重新登录超时"));
            return;
        }
        const int32_t state = reply->responseState();
        if (state == 0) {
            KQ_LOG_INFO("VEZ: 一体化重新登录成功");
            auto& user = AppUser::defaultUser();
            // The packages held are left alone; just the id is refreshed. The server also stays as
            // recorded, since the link has not moved.
            user.setUAPID(orgAccount());
            user.save();
            self.noteLoggedInLink();
            completeOnMain(completion, true, false, std::string());
            return;
        }
        self.m_proxy->disconnectServer();
        // These replies close the link and ask for the full log-in, which may end on a delayed
        // server. Any other refusal, a missing field from loginByOnStep() included, fails the
        // re-login without trying further servers.
        if (state == kReplyNoSubscription || state == kReplyNoClickQuote || state == kReplyBadPassword ||
            state == kReplyMainlandOnly) {
            KQ_LOG_ERROR("VEZ: 一体化重新登录成延迟权限，response.responseState ={}", state);
            completeOnMain(completion, false, true, reply->msg());
            return;
        }
        completeOnMain(completion, false, false, reply->msg());
    });
}

void VEZLoginObject::reLoginByOnlyVEZWithCompletion(ReLoginCompletion completion) {
    runInTurn([completion](VEZLoginObject& self) {
        const auto reply = self.loginByOnlyVEZ();
        if (!reply) {
            self.m_proxy->disconnectServer();
            completeOnMain(completion, false, true, LocalizedString("重新登录超时"));
            return;
        }
        const int32_t state = reply->responseState();
        if (state == 0) {
            auto& user = AppUser::defaultUser();
            const std::string account = text(user.account());
            // A query that times out does not undo the log-in: the user keeps the packages already
            // held. A reply replaces them, even with an empty list.
            if (const auto info = self.queryAccountInfo(kAccountTypePlain, account)) {
                user.setServicePackages(info->sp());
            }
            user.setUAPID(account);
            user.save();
            self.noteLoggedInLink();
            completeOnMain(completion, true, false, std::string());
            return;
        }
        self.m_proxy->disconnectServer();
        const bool tryFull =
            state == kReplyNoSubscription || state == kReplyNoClickQuote || state == kReplyBadPassword;
        completeOnMain(completion, false, tryFull, reply->msg());
    });
}

void VEZLoginObject::reLoginWithCompletion(ReLoginCompletion completion) {
    runInTurn([completion](VEZLoginObject& self) {
        auto& user = AppUser::defaultUser();
        // Must be read before the passport check, which rewrites the user record on state 0.
        // Afterwards the rights before the loss could no longer be compared with those of now.
        const bool hadDelayedRights = user.hkAuthority() != AppUser::kHkAuthorityRealTime;
        const auto verify = self.verifyAccountByPassport();
        if (!verify) {
            self.m_proxy->disconnectServer();
            completeOnMain(completion, false, true, LocalizedString("UAP认证超时"));
            return;
        }
        std::shared_ptr<VEZLoginResponse> login;
        // Rights before and now decide the step. Real-time both times: service log-in on this
        // link. Real-time before and gone now: the bmp log-in on this link. Delayed before: the
        // full log-in, whether the rights have since changed or not, as long as the passport is
        // accepted or lacks just the subscription.
        if (checkVerify(verify.get())) {
            if (hadDelayedRights) {
                // Real-time rights now: the full log-in moves the user to a real-time server.
                self.m_proxy->disconnectServer();
                completeOnMain(completion, false, true, std::string());
                return;
            }
            login = self.loginServiceByBMPOrUAP(false);
        } else if (noRealTimeRights(*verify)) {
            if (hadDelayedRights) {
                self.m_proxy->disconnectServer();
                completeOnMain(completion, false, true, std::string());
                return;
            }
            login = self.loginServiceByBMPOrUAP(true);
        } else {
            // The passport itself was refused, or the reply had no UAP id. The full log-in would
            // send the same account and password, so it is not asked for.
            self.m_proxy->disconnectServer();
            completeOnMain(completion, false, false, verify->getResponseMsg());
            return;
        }
        if (!login) {
            self.m_proxy->disconnectServer();
            completeOnMain(completion, false, true, LocalizedString("重新登录超时"));
            return;
        }
        // A refusal ends the re-login, while the time-out above asks for the full log-in: there no
        // answer was given, so another server may still accept.
        if (login->responseState() != 0) {
            self.m_proxy->disconnectServer();
            completeOnMain(completion, false, false, login->msg());
            return;
        }
        // verifyAccountByPassport() stores these values for state 0 only. After a
        // kReplyNoSubscription reply followed by the bmp log-in they reach the user record here
        // for the first time, and the save keeps them in both cases.
        user.setServicePackages(verify->servicePackages());
        user.setUAPID(verify->uapID());
        user.save();
        self.noteLoggedInLink();
        completeOnMain(completion, true, false, std::string());
    });
}

}  // namespace kq
