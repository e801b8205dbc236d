/*
 * Keeps the user's ordered list of security codes, mirrors it to a property list file and
 * reconciles it with a server copy. Each local edit changes m_codesArray first and then runs
 * didChange, which counts the edit, notifies, saves and marks the list for upload. File writes run
 * on a serial queue, with m_pending counting those still open. An exchange with the server is a
 * Sync, ended by its reply or its time-out. m_unsentChanges ties the parts together: edits raise
 * it, it is saved beside the list, it holds off an unasked download, and an answered upload lowers
 * it.
 */
#include "features/watchlist/core/JZVFavorContractService.h"

#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/CustomBlk.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/PropertyList.h"
#include "platform/SystemClock.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>

namespace kq {

namespace {

constexpr std::string_view kContractsCodeKey = "contractsCode";
const JZVFavorContractService::Codes kOperatorDefaults = {"E00001",  "E00700",  "E00388", "E08017",
                                                          "A000001", "B600519", "NAAPL",  "NBABA"};
const JZVFavorContractService::Codes kLastResortDefaults = {"E00001"};

}  // namespace

// Writes handed to the serial writer that are not yet on disk, for
// waitForWrites().
struct JZVFavorContractService::PendingWrites {
    std::mutex mutex;
    std::condition_variable drained;
    size_t count = 0;  // guarded by mutex
};

// One synchronisation in flight: its own subscription, its own reply slot, its
// own time-out. It ends once, by the first reply of its kind or by the
// time-out, whichever the main thread sees first, so overlapping
// synchronisations never take each other's replies or end each other's
// subscriptions.
struct JZVFavorContractService::Sync : std::enable_shared_from_this<Sync> {
    Kind kind = Kind::Download;
    KQSubscription subscription;
    // Weak: the clock holds the synchronisation through its time-out, and a strong link back made a cycle
    // that outlived a clock dropped with a synchronisation still pending.
    std::weak_ptr<Clock> clock;
    Clock::Id timeOut = 0;
    // Set by end(); afterwards a late reply or a time-out already posted to the main thread does
    // nothing.
    bool finished = false;
    std::function<void(std::shared_ptr<const VEZBaseResponse>)> onReply;
    std::function<void()> onTimeOut;

    int16_t replyType() const {
        return kind == Kind::Download ? VEZDownloadCustomBlkRequest::kResponseType
                                      : VEZUploadCustomBlkRequest::kResponseType;
    }
    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
        // A reply of the other kind is passed over without ending anything: the subscription stays
        // and the time-out keeps running.
        if (finished || !response || response->type() != replyType()) return;
        const auto self = shared_from_this();  // the time-out's hold ends with cancel()
        // Ended before the callback runs, so a callback that starts a new synchronisation finds
        // this one closed already.
        end();
        if (onReply) onReply(response);
    }
    void timedOut() {
        if (finished) return;
        const auto self = shared_from_this();
        end();
        if (onTimeOut) onTimeOut();
    }
    void end() {
        finished = true;
        if (const auto owner = clock.lock(); owner && timeOut != 0) owner->cancel(timeOut);
        subscription.reset();
    }
};

// The user and the notification center are kept as plain pointers and have to outlive the service.
// brokerDefaults, confirmReplace and onMain are not set here: the constructor supplies onMain, and
// the other two are tested before use.
JZVFavorContractService::Environment JZVFavorContractService::defaultEnvironment(
    std::shared_ptr<QuotesPort> port, AppUser& user) {
    Environment environment;
    environment.port = std::move(port);
    environment.user = &user;
    environment.center = &NotificationCenter::defaultCenter();
    environment.folder = FileManager::pathForPortfilioByAnonymouse();
    environment.clock = SystemClock::shared();
    environment.alert = [](std::string_view message, std::string_view title, std::string_view button) {
        Tools::showAlertWithErrorMsg(message, title, button);
    };
    environment.localized = [](std::string_view key) { return LocalizedString(key); };
    return environment;
}

namespace {
JZVFavorContractService::Environment withPort(JZVFavorContractService::Environment environment) {
    // send() uses the port without a null test, so it goes through requirePort before the
    // environment is stored.
    environment.port = requirePort(std::move(environment.port), "JZVFavorContractService");
    return environment;
}
}  // namespace

std::shared_ptr<JZVFavorContractService> JZVFavorContractService::create(Environment environment) {
    // Shared ownership is required: the server callbacks lock weak_from_this(), which stays empty
    // for an object no shared_ptr owns, and their replies would then be dropped.
    auto store = std::make_shared<JZVFavorContractService>(std::move(environment));
    store->readFavorContract();
    return store;
}

JZVFavorContractService::JZVFavorContractService(Environment environment)
    : m_environment(withPort(std::move(environment))),
      m_writer(DispatchQueue::serial("watchlist.writer")),
      m_pending(std::make_shared<PendingWrites>()) {
    if (!m_environment.clock) m_environment.clock = SystemClock::shared();
    if (!m_environment.onMain) {
        m_environment.onMain = [](std::function<void()> fn) { MainQueue::shared().async(std::move(fn)); };
    }
}

JZVFavorContractService::~JZVFavorContractService() {
    waitForWrites();
}

// --- The list

bool JZVFavorContractService::containContract(const std::string& code) const {
    return std::find(m_codesArray.begin(), m_codesArray.end(), code) != m_codesArray.end();
}

std::string JZVFavorContractService::localized(std::string_view key) const {
    return m_environment.localized ? m_environment.localized(key) : std::string(key);
}

void JZVFavorContractService::showLimitAlert(bool lookedUp) const {
    if (!m_environment.alert) return;
    if (lookedUp) {
        m_environment.alert(localized("已达自选股个数上限！"), localized("提示"), localized("确定"));
    } else {
        m_environment.alert("已达自选股个数上限！", "提示", "确定");
    }
}

// Callers have already changed m_codesArray and set m_modifyType and m_modifyInfo, so a listener
// reads the finished edit. Both counters go up before the save, because the save copies
// m_unsentChanges: with 2 edits unsent, this one is written to disk as 3.
void JZVFavorContractService::didChange(std::string_view notification, nlohmann::json userInfo) {
    ++m_changeGeneration;
    ++m_unsentChanges;
    m_observers->post(std::string(kContractsCodeKey), this);
    saveFavorContract();
    if (m_environment.user) m_environment.user->setNeedupdatePortfolio(true);
    if (m_environment.center)
        m_environment.center->post(std::string(notification), this, std::move(userInfo));
}

// A new code goes to the front. errMsg may be null; it is filled for an empty or a duplicate code,
// while a full list raises the alert instead.
bool JZVFavorContractService::addContractToFavor(const std::string& code, std::string* errMsg) {
    if (code.empty()) {
        if (errMsg) *errMsg = localized("股票代码为空");
        return false;
    }
    // The limit is tested before the duplicate: a full list says so even for a
    // code it holds.
    if (m_codesArray.size() >= kMaxCodes) {
        showLimitAlert(true);
        return false;
    }
    if (containContract(code)) {
        if (errMsg) *errMsg = localized("已经有此股票，不可重复添加");
        return false;
    }
    m_modifyType = kModifyAdd;
    m_modifyInfo = {{std::string(kFCSMTAdd), Codes{code}}};
    m_codesArray.insert(m_codesArray.begin(), code);
    didChange(kAddPortfolioNotification, {{"info", code}});
    return true;
}

bool JZVFavorContractService::addContractArrayToFavor(const Codes& codes) {
    if (codes.empty()) return false;
    // Codes already in the list count too, so a batch never brings the list to
    // the limit.
    if (m_codesArray.size() + codes.size() >= kMaxCodes) {
        showLimitAlert(false);
        return false;
    }
    Codes added;
    // Walked backwards because the result goes in at the front as a block: A, B, C added to X
    // gives C, B, A, X, the order single additions would leave. Of a repeated code the last place
    // counts, so A, B, A goes in as A, B.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
        if (!containContract(*it) && std::find(added.begin(), added.end(), *it) == added.end()) {
            added.push_back(*it);
        }
    }
    if (added.empty()) return false;
    m_modifyType = kModifyAdd;
    m_modifyInfo = {{std::string(kFCSMTAdd), added}};
    m_codesArray.insert(m_codesArray.begin(), added.begin(), added.end());
    didChange(kAddPortfolioNotification, {{"itemCodeArray", added}});
    return true;
}

bool JZVFavorContractService::removeContractFromFavor(const std::string& code, std::string* errMsg) {
    if (code.empty()) {
        if (errMsg) *errMsg = localized("股票代码为空");
        return false;
    }
    const auto it = std::find(m_codesArray.begin(), m_codesArray.end(), code);
    if (it == m_codesArray.end()) {
        if (errMsg) *errMsg = localized("无此股票");
        return false;
    }
    m_modifyType = kModifyRemove;
    m_modifyInfo = {{std::string(kFCSMTRemove), Codes{code}}};
    m_codesArray.erase(it);
    didChange(kRemovePortfolioNotification, {{"info", code}});
    return true;
}

bool JZVFavorContractService::removeContractArrayFromFavor(const Codes& codes) {
    if (codes.empty()) return false;
    m_modifyType = kModifyRemove;
    m_modifyInfo = {{std::string(kFCSMTRemove), codes}};
    const std::set<std::string> gone(codes.begin(), codes.end());
    std::erase_if(m_codesArray, [&](const std::string& code) { return gone.contains(code); });
    didChange(kRemovePortfolioNotification, {{"itemCodeArray", codes}});
    return true;
}

// Moves one code to the place of another and shifts those between; it does not swap them. In A, B,
// C, D, moving A to C reads indexes 0 and 2, leaves B, C, D after the erase and ends as B, C, A,
// D. Moving D to B ends as A, D, B, C.
bool JZVFavorContractService::exchangeObjectAtIndexWithCode(const std::string& from, const std::string& to) {
    if (m_codesArray.empty() || from.empty()) return false;
    const auto fromIt = std::find(m_codesArray.begin(), m_codesArray.end(), from);
    const auto toIt = std::find(m_codesArray.begin(), m_codesArray.end(), to);
    if (fromIt == m_codesArray.end() || toIt == m_codesArray.end()) return false;
    // Kept as indexes because erase() invalidates the iterators. toIndex is at most the shortened
    // list's size, so the insert also works at the end.
    const auto fromIndex = fromIt - m_codesArray.begin();
    const auto toIndex = toIt - m_codesArray.begin();
    m_modifyType = kModifyExchange;
    m_modifyInfo = {{std::string(kFCSMTExchangeFrom), from}, {std::string(kFCSMTExchangeTo), to}};
    m_codesArray.erase(m_codesArray.begin() + fromIndex);
    m_codesArray.insert(m_codesArray.begin() + toIndex, from);
    didChange(kExchangePortfolioNotification, nlohmann::json::object());
    return true;
}

ObserverToken JZVFavorContractService::addContractsCodeObserver(
    std::function<void(JZVFavorContractService&)> handler) {
    // The post carries no details, so the handler gets the service itself and reads the list from
    // it.
    return m_observers->addObserver(
        std::string(kContractsCodeKey),
        [this, handler = std::move(handler)](const Notification&) { handler(*this); });
}

// --- The file

std::optional<std::filesystem::path> JZVFavorContractService::filePath() const {
    // No user or an empty ID means no file, and saving and reading then do nothing. An ID of 1001
    // gives the name 1001_ followed by kFileSuffix.
    const auto uapid = m_environment.user ? m_environment.user->UAPID() : std::nullopt;
    if (!uapid || uapid->empty()) return std::nullopt;
    return m_environment.folder / (*uapid + "_" + std::string(kFileSuffix));
}

std::optional<std::filesystem::path> JZVFavorContractService::unsentFilePath() const {
    auto path = filePath();
    if (path) *path += std::string(kUnsentSuffix);
    return path;
}

void JZVFavorContractService::saveFavorContract() {
    if (m_closedForQuit) return;
    const auto path = filePath();
    if (!path) return;
    PlistValue::Array entries;
    entries.reserve(m_codesArray.size());
    for (const auto& code : m_codesArray) entries.emplace_back(code);
    PendingWrites& pending = *m_pending;
    {
        // Counted before the job is queued. A writer that finished first would wrap the unsigned
        // count at 0 and miss its notify.
        std::lock_guard lock(pending.mutex);
        ++pending.count;
    }
    // The job takes copies and does not capture the service. Its share of m_pending keeps the
    // mutex alive until the job has unlocked it, even if the destructor goes on as soon as the
    // count is 0.
    m_writer->async([path = *path, unsentPath = *unsentFilePath(), unsent = m_unsentChanges,
                     value = PlistValue(std::move(entries)), pendingHold = m_pending] {
        PendingWrites& pending = *pendingHold;
        Error error;
        // The count first: a list cut off from its count after a crash must still count as unsent, or the
        // next log-in's download would take the server's older copy over it.
        const std::string count = std::to_string(unsent);
        if (!AtomicFile::write(unsentPath, asBytes(count), &error)) {
            KQ_LOG_WARN("watchlist change count not written: {}", error.description);
        }
        if (!PropertyList::writeFile(path, value, PropertyList::Format::Xml, &error)) {
            KQ_LOG_WARN("watchlist file not written: {}", error.description);
        }
        // Reached after a failed write too, since a skipped decrement would leave waitForWrites()
        // blocked for good.
        std::lock_guard lock(pending.mutex);
        if (--pending.count == 0) pending.drained.notify_all();
    });
}

void JZVFavorContractService::waitForWrites() const {
    PendingWrites& pending = *m_pending;
    std::unique_lock lock(pending.mutex);
    // Returns at once with nothing pending. Must not run on the writer queue: the job would wait
    // for its own decrement.
    pending.drained.wait(lock, [&] { return pending.count == 0; });
}

void JZVFavorContractService::saveForQuit() {
    if (m_closedForQuit) return;
    // Saved before the flag is set, because saveFavorContract() returns at once when
    // m_closedForQuit is true. Edits made after this call stay in memory.
    saveFavorContract();
    m_closedForQuit = true;
    waitForWrites();
}

// Appends to m_codesArray, so it expects the empty list that create() starts from. Without a list
// file the count is not read either; a missing or unreadable count leaves m_unsentChanges as it
// is.
void JZVFavorContractService::readFavorContract() {
    const auto path = filePath();
    if (!path) return;
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) return;
    if (const auto unsentPath = unsentFilePath()) {
        std::ifstream in(*unsentPath);
        uint64_t unsent = 0;
        if (in >> unsent) m_unsentChanges = unsent;
    }
    // Edits left over from an earlier run mark the list for upload again.
    if (m_unsentChanges > 0 && m_environment.user) m_environment.user->setNeedupdatePortfolio(true);
    const auto value = PropertyList::readFile(*path);
    if (!value || !value->isArray()) return;
    for (const auto& entry : value->asArray()) {
        if (entry.isString()) m_codesArray.push_back(entry.asString());
    }
}

// Does not return an empty list: the operator's fixed codes, or what brokerDefaults gives, or else
// the last resort. finishDownload() relies on this when it fills an empty list.
JZVFavorContractService::Codes JZVFavorContractService::p_getDefaultFavorStockForOrg(
    const std::string& org) const {
    if (org == kOperatorOrg) return kOperatorDefaults;
    Codes codes = m_environment.brokerDefaults ? m_environment.brokerDefaults(org) : Codes{};
    return codes.empty() ? kLastResortDefaults : codes;
}

// --- The server copy

std::string JZVFavorContractService::userPassport() const {
    // Parts that are absent count as empty text but the dot stays: org ABC with account 123 gives
    // ABC.123, and without an account ABC followed by the dot.
    const AppUser* user = m_environment.user;
    if (!user) return {};
    if (user->isLedrinox()) return "VAZ." + user->UAPID().value_or("");
    return user->org().value_or("") + "." + user->currTradeaccount().value_or("");
}

// True means the server copy is left alone: a download then fills an empty list from
// brokerDefaults, and an upload only clears the flag. That holds for a market-data-only log-in
// with delayed authority and for a user with specialUAPID.
bool JZVFavorContractService::shouldSynchronizePortfolio() const {
    const AppUser* user = m_environment.user;
    if (!user) return false;
    if (user->loginType() == AppUser::kLoginMarketDataOnly &&
        user->hkAuthority() == AppUser::kHkAuthorityDelayed) {
        return true;
    }
    return user->specialUAPID();
}

void JZVFavorContractService::after(Clock::Duration delay, std::function<void()> fn) {
    m_environment.clock->schedule(
        m_environment.clock->now() + delay,
        [onMain = m_environment.onMain, fn = std::move(fn)]() mutable { onMain(std::move(fn)); });
}

std::shared_ptr<JZVFavorContractService::Sync> JZVFavorContractService::startSync(Kind kind) {
    auto sync = std::make_shared<Sync>();
    sync->kind = kind;
    sync->clock = m_environment.clock;
    // The clock holds the synchronisation until its time-out is cancelled or
    // fires.
    sync->timeOut = m_environment.clock->schedule(
        m_environment.clock->now() + kSyncTimeOut,
        [onMain = m_environment.onMain, sync] { onMain([sync] { sync->timedOut(); }); });
    return sync;
}

void JZVFavorContractService::send(const std::shared_ptr<Sync>& sync,
                                   std::shared_ptr<VEZBaseRequest> request) {
    // An ended synchronisation has no time-out left, so a subscription opened for it would not be
    // closed by one.
    if (sync->finished) return;
    // The list's reply names no security.
    sync->subscription =
        m_environment.port->request(std::move(request), std::string(), sync,
                                    [weak = std::weak_ptr<Sync>(sync)](const QuoteUpdate& update) {
                                        if (const auto self = weak.lock())
                                            self->onReceiveResponse(update.message);
                                    });
}

// No value means the reply has no group of that name; an empty list means the group is there with
// no code kept. The first group of the name is used.
std::optional<JZVFavorContractService::Codes> JZVFavorContractService::getCustomBlkStockCodesWithGroupName(
    std::string_view groupName, const VEZDownloadCustomBlkResponse& response) {
    for (const auto& group : response.zxgArray()) {
        if (!group || !group->groupName() || *group->groupName() != groupName) continue;
        const Codes all = group->zxgArray().value_or(Codes{});
        Codes kept;
        for (const auto& code : all) {
            // The empty test comes first, since front() on an empty string is undefined. Server
            // order is kept among the codes that pass.
            if (!code.empty() && kKeptMarketLetters.find(code.front()) != std::string_view::npos) {
                kept.push_back(code);
            }
        }
        if (kept.size() != all.size()) {
            std::string list;
            for (const auto& code : all) list += (list.empty() ? "" : ",") + code;
            KQ_LOG_ERROR("自选股有其他未知代码:{}", list);
        }
        return kept;
    }
    return std::nullopt;
}

void JZVFavorContractService::downloadPortfolioWithCompletion(DownloadCompletion completion, bool userAsked) {
    if (!filePath()) return;
    if (shouldSynchronizePortfolio()) {
        downloadPortfolioByOtherOrgWithCompletion(std::move(completion));
        return;
    }
    auto sync = startSync(Kind::Download);
    // Weak, so a pending download does not keep the service alive; a reply that comes after it is
    // gone is ignored.
    const std::weak_ptr<JZVFavorContractService> weak = weak_from_this();
    sync->onReply = [weak, completion, userAsked](std::shared_ptr<const VEZBaseResponse> response) {
        if (const auto self = weak.lock()) {
            self->finishDownload(std::dynamic_pointer_cast<const VEZDownloadCustomBlkResponse>(response),
                                 completion, userAsked);
        }
    };
    sync->onTimeOut = [weak, completion] {
        const auto self = weak.lock();
        if (self && completion) completion(false, self->localized("下载自选股超时"));
    };
    auto request = std::make_shared<VEZDownloadCustomBlkRequest>();
    request->setUserPassport(userPassport());
    send(sync, std::move(request));
}

JZVFavorContractService::Codes JZVFavorContractService::defaultCodes() const {
    const AppUser* user = m_environment.user;
    const std::string org =
        !user || user->isLedrinox() ? std::string(kOperatorOrg) : user->org().value_or("");
    return p_getDefaultFavorStockForOrg(org);
}

bool JZVFavorContractService::mayTakeServerCopy(const std::optional<Codes>& codes, bool userAsked) const {
    // Nothing local can be lost when the list is empty, and a user who asked for the download
    // overrides even unsent edits.
    if (userAsked || m_codesArray.empty()) {
        return true;
    }
    // Tested before the server's content, so even a full server list is refused: with 3 edits
    // unsent, the local list stays whatever the server holds.
    if (m_unsentChanges > 0) {
        KQ_LOG_WARN(
            "watchlist: {} local change(s) not uploaded yet; the server's older copy ({} codes) is not taken",
            m_unsentChanges, codes ? codes->size() : 0);
        return false;
    }
    if (codes && !codes->empty() && *codes != defaultCodes()) {
        return true;
    }
    // An empty or default list on the server is what a server that lost its data answers.
    if (m_environment.confirmReplace && m_environment.confirmReplace(codes.value_or(Codes{}), m_codesArray)) {
        return true;
    }
    KQ_LOG_WARN("watchlist: the server's list is {}; the local list of {} codes is kept",
                codes && !codes->empty() ? "the default one" : "empty", m_codesArray.size());
    return false;
}

void JZVFavorContractService::finishDownload(const std::shared_ptr<const VEZDownloadCustomBlkResponse>& reply,
                                             DownloadCompletion completion, bool userAsked) {
    const auto codes = reply ? getCustomBlkStockCodesWithGroupName(kGroupName, *reply) : std::nullopt;
    // refresh tells listeners that the list in memory was replaced or filled, result that the
    // server copy was taken. An empty list on both sides ends with refresh true from the defaults
    // and result false.
    bool refresh = false;
    bool result = false;
    // Equal in codes and order: the server already has what the edits led to. Adding a code and
    // removing it again leaves 2 unsent changes and the same list, and the count goes back to 0
    // here.
    if (codes && *codes == m_codesArray) {
        m_unsentChanges = 0;
    } else if (!mayTakeServerCopy(codes, userAsked)) {
        // The local list stays and goes up with the next upload.
        if (m_environment.user) m_environment.user->setNeedupdatePortfolio(true);
    } else {
        // The server wins whole; this is not a local change, so the stale flag
        // stays as it is.
        m_codesArray = codes.value_or(Codes{});
        m_unsentChanges = 0;
        saveFavorContract();
        refresh = true;
        result = true;
    }
    if (m_codesArray.empty()) {
        const Codes defaults = defaultCodes();
        m_codesArray.insert(m_codesArray.end(), defaults.begin(), defaults.end());
        // Defaults go to disk without raising m_unsentChanges, so a later download may still
        // replace them.
        saveFavorContract();
        refresh = true;
    }
    if (completion) completion(refresh, std::nullopt);
    if (m_environment.center) {
        m_environment.center->post(std::string(kDownloadPortfolioNotification), this,
                                   {{"refresh", refresh}, {"result", result}});
    }
}

void JZVFavorContractService::downloadPortfolioByOtherOrgWithCompletion(DownloadCompletion completion) {
    const std::weak_ptr<JZVFavorContractService> weak = weak_from_this();
    after(kOtherOrgDelay, [weak, completion = std::move(completion)] {
        const auto self = weak.lock();
        if (!self) return;
        // Checked after the delay, so codes added meanwhile are kept and the defaults go only into
        // an empty list.
        if (!self->m_codesArray.empty()) {
            if (completion) completion(false, self->localized("自选股未发生变动"));
            return;
        }
        const AppUser* user = self->m_environment.user;
        const std::string org = user ? user->currTradeOrg().value_or("") : std::string();
        const Codes defaults =
            self->m_environment.brokerDefaults ? self->m_environment.brokerDefaults(org) : Codes{};
        if (!defaults.empty()) {
            self->m_codesArray.insert(self->m_codesArray.end(), defaults.begin(), defaults.end());
            self->saveFavorContract();
        }
        if (completion) completion(true, std::nullopt);
    });
}

void JZVFavorContractService::updatePortfolioWithCompletion(UploadCompletion completion) {
    AppUser* user = m_environment.user;
    if (shouldSynchronizePortfolio()) {
        if (user) user->setNeedupdatePortfolio(false);
        if (completion) completion(true);
        return;
    }
    // The list, the generation and the count are taken together, so that they describe the same
    // state when the reply comes.
    const Codes copy = m_codesArray;
    const uint64_t generation = m_changeGeneration;
    // If 3 edits were unsent here and 2 more follow before the reply, 5 minus 3 leaves 2. std::min
    // covers a count that a download reset to 0 meanwhile, where an unsigned subtraction would
    // wrap.
    const uint64_t unsent = m_unsentChanges;
    auto sync = startSync(Kind::Upload);
    const std::weak_ptr<JZVFavorContractService> weak = weak_from_this();
    sync->onReply = [weak, completion, generation, unsent](std::shared_ptr<const VEZBaseResponse>) {
        const auto self = weak.lock();
        if (!self) return;
        // The changes the copy held are on the server; later ones are not.
        self->m_unsentChanges -= std::min(unsent, self->m_unsentChanges);
        // Writes the lowered count to disk, so the next start does not take the uploaded edits for
        // unsent ones.
        self->saveFavorContract();
        // A change made after the copy was taken is not on the server: its stale
        // flag must survive.
        self->after(kStaleClearDelay, [weak, generation] {
            const auto store = weak.lock();
            // The generation only goes up, so one edit after the copy is enough to differ: 7 at
            // the copy, 8 now, and the flag stays set.
            if (store && store->m_environment.user && store->m_changeGeneration == generation) {
                store->m_environment.user->setNeedupdatePortfolio(false);
            }
        });
        if (completion) completion(true);
    };
    sync->onTimeOut = [weak, completion] {
        const auto self = weak.lock();
        if (!self) return;
        // m_unsentChanges is left as it was, so an unasked download still refuses a differing
        // server list while edits are unsent.
        if (self->m_environment.user) self->m_environment.user->setNeedupdatePortfolio(true);
        if (completion) completion(false);
    };
    auto request = std::make_shared<VEZUploadCustomBlkRequest>();
    request->setUserPassport(userPassport());
    request->setZxgGroups({std::make_shared<CustomBlk>(std::string(kGroupName), copy)});
    // Its frames leave back to back, the end frame last; on a closed link nothing is sent and the time-out
    // ends the upload.
    send(sync, std::move(request));
}

}  // namespace kq
