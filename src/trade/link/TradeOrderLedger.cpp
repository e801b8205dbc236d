#include "trade/link/TradeOrderLedger.h"

#include "platform/AtomicFile.h"
#include "platform/Decimal.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <numeric>
#include <set>
#include <thread>

namespace kq {
namespace {

// How often a lock held by an ending predecessor is asked again.
constexpr std::chrono::milliseconds kHolderPoll(50);

std::string digitsOf(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    return digits;
}

// The moment a row was ordered, when its date and time read as such. A time may carry its date in front.
std::optional<MarketClock::WallTime> rowMoment(const TradeOrderRow& row, MarketClock::WallTime sentAt) {
    std::string time = digitsOf(row.time);
    std::string date = digitsOf(row.date);
    if (time.size() == 14) {
        date = time.substr(0, 8);
        time = time.substr(8);
    }
    if (time.size() != 6) {
        return std::nullopt;
    }
    const int32_t day = date.size() == 8 ? std::stoi(date) : MarketClock::today(sentAt);
    return MarketClock::at(day, std::stoi(time));
}

int leadingState(const std::string& status) {
    const std::string digits = digitsOf(status);
    if (digits.empty() || digits.size() > 6) {
        return 0;
    }
    return (!status.empty() && status.front() == '-' ? -1 : 1) * std::stoi(digits);
}

bool isOpen(TradeOrderIntent::State state) {
    return state == TradeOrderIntent::State::Sent || state == TradeOrderIntent::State::Unknown;
}

bool sameFields(const TradeOrderIntent& intent, const std::string& org, const std::string& account,
                const std::string& stockCode, const std::string& side, const std::string& price,
                const std::string& quantity) {
    return intent.kind == TradeOrderIntent::Kind::Place && !intent.dismissed && intent.org == org &&
           intent.account == account && intent.stockCode == stockCode && intent.side == side &&
           TradeOrderLedger::sameNumber(intent.price, price) &&
           TradeOrderLedger::sameNumber(intent.quantity, quantity);
}

// Beside the file, named by the time it was put aside; never one already there.
std::filesystem::path setAsideName(const std::filesystem::path& file) {
    const auto now = MarketClock::now();
    const int32_t time = MarketClock::timeOfDay(now);
    const std::string stamp = fmt::format("{}-{:06}", MarketClock::today(now), time);
    std::filesystem::path kept = file.string() + ".unreadable-" + stamp;
    std::error_code failed;
    for (int again = 2; std::filesystem::exists(kept, failed); ++again) {
        kept = fmt::format("{}.unreadable-{}-{}", file.string(), stamp, again);
    }
    return kept;
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

TradeOrderLedger::~TradeOrderLedger() {
    std::lock_guard guard(m_mutex);
    unlock();
}

void TradeOrderLedger::unlock() {
    if (m_lock >= 0) {
        ::close(m_lock);
        m_lock = -1;
    }
}

void TradeOrderLedger::close() {
    std::lock_guard guard(m_mutex);
    m_file.clear();
    m_readOnly = false;
    // In memory only, as before any file.
    m_writable = true;
    unlock();
}

bool TradeOrderLedger::open(std::filesystem::path file, Error* error, std::chrono::milliseconds holderWait) {
    std::lock_guard guard(m_mutex);
    unlock();
    m_file = std::move(file);
    m_readOnly = false;
    m_setAside.clear();
    if (m_file.empty()) {
        return true;
    }
    std::error_code failed;
    std::filesystem::create_directories(m_file.parent_path(), failed);
    // Beside the file, not on it: every write replaces the file, and a lock on the one replaced would hold
    // nothing. The kernel lets it go with the process, so a killed terminal leaves none behind.
    const std::string lockPath = m_file.string() + ".lock";
    const LockTaken taken = takeLock(lockPath, holderWait);
    if (taken.held) {
        setError(error, std::string(kErrorDomain), kErrorHeld,
                 fmt::format("the order ledger {} is held by another process", m_file.string()));
        // Another terminal's intents are not this one's to settle or overwrite.
        m_file.clear();
        return false;
    }
    if (!taken.writable) {
        // A folder that takes no writes (a read-only disk): the intents are still read and their fates told;
        // the file is never written, and what is sent now is not kept across a restart.
        m_readOnly = true;
        setError(
            error, std::string(kErrorDomain), kErrorReadOnly,
            fmt::format("the order ledger's lock {} cannot be made ({}): the ledger is read, never written",
                        lockPath, std::strerror(taken.cause)));
    }
    restore(readFile(error));
    save();
    return true;
}

TradeOrderLedger::LockTaken TradeOrderLedger::takeLock(const std::string& lockPath,
                                                       std::chrono::milliseconds holderWait) {
    LockTaken taken;
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lock < 0) {
        // One made before the folder became read-only still tells whether another terminal has the file.
        taken.writable = false;
        taken.cause = errno;
        m_lock = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_lock < 0) return taken;
    }
    const auto giveUp = std::chrono::steady_clock::now() + holderWait;
    int locked = ::flock(m_lock, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kHolderPoll);
        locked = ::flock(m_lock, LOCK_EX | LOCK_NB);
    }
    if (locked != 0) {
        const int cause = errno;
        unlock();
        taken.held = cause == EWOULDBLOCK;
        // A file system without locks: nothing tells that the file is ours alone, so it is only read.
        if (!taken.held && taken.writable) {
            taken.writable = false;
            taken.cause = cause;
        }
    }
    return taken;
}

TradeOrderLedgerFile::Contents TradeOrderLedger::readFile(Error* error) {
    std::error_code failed;
    if (!std::filesystem::exists(m_file, failed)) {
        return {};
    }
    const auto bytes = AtomicFile::readAll(m_file);
    auto read = bytes ? TradeOrderLedgerFile::readAll(
                            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                      : std::nullopt;
    if (read) {
        return std::move(*read);
    }
    // Cut short by a full disk or a crash, or edited by hand: kept aside for a look, never read again, and
    // a fresh ledger begins, so that this run's orders and later runs' are kept.
    // A folder that takes no writes is not asked to move it.
    const auto kept = m_readOnly ? std::filesystem::path() : setAsideName(m_file);
    std::error_code moved;
    if (!kept.empty()) std::filesystem::rename(m_file, kept, moved);
    if (kept.empty() || moved) {
        // Left as it is for a look, and never overwritten: this run's orders are not kept either.
        m_readOnly = true;
        m_setAside = m_file;
        setError(error, std::string(kErrorDomain), kErrorUnreadable,
                 fmt::format("the order ledger {} cannot be read nor moved aside ({}): left as it is, never "
                             "written",
                             m_file.string(), kept.empty() ? "its folder takes no writes" : moved.message()));
        return {};
    }
    m_setAside = kept;
    setError(error, std::string(kErrorDomain), kErrorSetAside,
             fmt::format("the order ledger {} cannot be read: kept as {}, a fresh ledger begun",
                         m_file.string(), kept.string()));
    return {};
}

void TradeOrderLedger::restore(TradeOrderLedgerFile::Contents contents) {
    m_logins = std::move(contents.logins);
    m_entries.clear();
    for (auto& intent : contents.intents) {
        // Whatever was on its way then is on no link of this run.
        if (isOpen(intent.state)) {
            intent.state = TradeOrderIntent::State::Unknown;
            intent.restored = true;
        }
        intent.link = kEarlierRun;
        m_entries.push_back(Entry{std::move(intent), {}});
    }
}

std::filesystem::path TradeOrderLedger::file() const {
    std::lock_guard guard(m_mutex);
    return m_file;
}

std::filesystem::path TradeOrderLedger::setAside() const {
    std::lock_guard guard(m_mutex);
    return m_setAside;
}

bool TradeOrderLedger::writable() const {
    std::lock_guard guard(m_mutex);
    return m_writable;
}

void TradeOrderLedger::setWriteWatcher(std::function<void(bool)> watcher) {
    std::lock_guard guard(m_mutex);
    m_writeWatcher = std::move(watcher);
}

void TradeOrderLedger::loggedInElsewhere(const std::string& org, const std::string& account,
                                         MarketClock::WallTime from) {
    std::lock_guard guard(m_mutex);
    for (const auto& open : m_elsewhere) {
        if (open.org == org && open.account == account && !open.until) return;
    }
    m_elsewhere.push_back({org, account, from, std::nullopt});
}

void TradeOrderLedger::loggedIn(const std::string& org, const std::string& account, MarketClock::WallTime at,
                                std::optional<MarketClock::WallTime> previous) {
    std::lock_guard guard(m_mutex);
    const auto sameAccount = [&](const auto& item) { return item.org == org && item.account == account; };
    // The broker's clock may run apart from ours: a login of ours is known within that.
    const bool ours = previous && std::any_of(m_logins.begin(), m_logins.end(), [&](const auto& login) {
                          return sameAccount(login) && login.at - kClockSkew <= *previous &&
                                 *previous <= login.at + kClockSkew;
                      });
    // A kick-off is the broker's word that the account was taken elsewhere, whoever the broker then names
    // as the login before ours: within the clocks' skew that cannot tell.
    for (auto& away : m_elsewhere) {
        if (sameAccount(away) && !away.until) away.until = at;
    }
    // Another's only when later than our own last: a broker that forgot (restarted) tells an older one.
    std::optional<MarketClock::WallTime> lastOurs;
    for (const auto& login : m_logins) {
        if (sameAccount(login) && (!lastOurs || login.at > *lastOurs)) lastOurs = login.at;
    }
    if (previous && !ours && lastOurs && *lastOurs < *previous && *previous < at) {
        m_elsewhere.push_back({org, account, *previous, at});
    }
    m_logins.push_back({org, account, at});
    save();
}

void TradeOrderLedger::save() {
    if (m_file.empty()) {
        return;
    }
    if (m_readOnly) {
        // Read, never written: told as a write that fails.
        noteWritten(false);
        return;
    }
    // Open intents whatever their age; ended ones of today, which keep their rows from newer equal orders.
    const int32_t today = MarketClock::today();
    std::vector<TradeOrderIntent> kept;
    for (const auto& entry : m_entries) {
        if (isOpen(entry.intent.state) || MarketClock::today(entry.intent.sentAt) >= today) {
            kept.push_back(entry.intent);
        }
    }
    std::vector<TradeOrderLedgerFile::Login> logins;
    for (const auto& login : m_logins) {
        if (MarketClock::today(login.at) >= today) logins.push_back(login);
    }
    const std::string text = TradeOrderLedgerFile::write(kept, logins);
    Error error;
    const bool written = AtomicFile::write(
        m_file, ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()), &error);
    if (!written) {
        KQ_LOG_ERROR("the order ledger {} was not written: {}", m_file.string(), error.description);
    }
    noteWritten(written);
}

void TradeOrderLedger::noteWritten(bool written) {
    if (written == m_writable) {
        return;
    }
    // Told once when it fails, and once when it goes well again.
    m_writable = written;
    if (m_writeWatcher) {
        MainQueue::shared().async([watcher = m_writeWatcher, written] { watcher(written); });
    }
}

void TradeOrderLedger::record(TradeOrderIntent intent) {
    intent.state = TradeOrderIntent::State::Sent;
    std::lock_guard guard(m_mutex);
    m_entries.push_back(Entry{std::move(intent), {}});
    save();
}

TradeOrderLedger::Entry* TradeOrderLedger::latest(const std::string& org, int32_t msgnum, uint64_t link) {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->intent.msgnum == msgnum && it->intent.org == org &&
            (link == kEarlierRun || it->intent.link == link)) {
            return &*it;
        }
    }
    return nullptr;
}

std::optional<TradeOrderIntent> TradeOrderLedger::find(const std::string& org, int32_t msgnum) const {
    std::lock_guard guard(m_mutex);
    const Entry* found = const_cast<TradeOrderLedger*>(this)->latest(org, msgnum);
    if (!found) {
        return std::nullopt;
    }
    return found->intent;
}

std::vector<TradeOrderLedger::Watcher> TradeOrderLedger::takeWatchersIfEnded(Entry& entry) {
    if (isOpen(entry.intent.state)) {
        return {};
    }
    auto watchers = std::exchange(entry.watchers, {});
    if (entry.intent.restored && !entry.intent.dismissed && m_restoredWatcher) {
        watchers.push_back(m_restoredWatcher);
        // Told once: a later look at it finds it ended.
        entry.intent.restored = false;
    }
    return watchers;
}

void TradeOrderLedger::notify(std::vector<Watcher> watchers, const TradeOrderIntent& intent) {
    if (watchers.empty()) {
        return;
    }
    MainQueue::shared().async([watchers = std::move(watchers), intent] {
        for (const auto& watcher : watchers) {
            watcher(intent);
        }
    });
}

bool TradeOrderLedger::settle(const std::string& org, int32_t msgnum, bool accepted, uint64_t link,
                              const std::string& orderId) {
    std::vector<Watcher> watchers;
    TradeOrderIntent ended;
    {
        std::lock_guard guard(m_mutex);
        Entry* found = latest(org, msgnum, link);
        if (!found || !isOpen(found->intent.state)) {
            return false;
        }
        found->intent.state = accepted ? TradeOrderIntent::State::Accepted : TradeOrderIntent::State::Refused;
        if (accepted && found->intent.kind == TradeOrderIntent::Kind::Place && !orderId.empty()) {
            found->intent.orderId = orderId;
        }
        ended = found->intent;
        watchers = takeWatchersIfEnded(*found);
        save();
    }
    notify(std::move(watchers), ended);
    return true;
}

bool TradeOrderLedger::markUnknown(const std::string& org, int32_t msgnum, uint64_t link) {
    std::lock_guard guard(m_mutex);
    Entry* found = latest(org, msgnum, link);
    if (!found || found->intent.state != TradeOrderIntent::State::Sent) {
        return false;
    }
    found->intent.state = TradeOrderIntent::State::Unknown;
    save();
    return true;
}

bool TradeOrderLedger::settleLate(const std::string& org, int32_t msgnum, bool accepted, uint64_t link,
                                  const std::string& orderId) {
    {
        std::lock_guard guard(m_mutex);
        Entry* found = latest(org, msgnum, link);
        if (!found || !isOpen(found->intent.state)) {
            return false;
        }
        auto& intent = found->intent;
        if (accepted && intent.kind == TradeOrderIntent::Kind::Place && orderId.empty()) {
            // The broker took it, yet only its lists tell which order it became.
            intent.state = TradeOrderIntent::State::Unknown;
            intent.acceptedLate = true;
            save();
            return true;
        }
    }
    return settle(org, msgnum, accepted, link, orderId);
}

bool TradeOrderLedger::dismiss(const std::string& org, int32_t msgnum) {
    std::lock_guard guard(m_mutex);
    Entry* found = latest(org, msgnum);
    if (!found || !isOpen(found->intent.state)) {
        return false;
    }
    // Still reconciled, so that its row, once found, is nobody else's.
    found->intent.dismissed = true;
    found->watchers.clear();
    save();
    return true;
}

std::vector<TradeOrderIntent> TradeOrderLedger::unknown(const std::string& org) const {
    std::vector<TradeOrderIntent> list;
    std::lock_guard guard(m_mutex);
    for (const auto& entry : m_entries) {
        if (entry.intent.org == org && entry.intent.state == TradeOrderIntent::State::Unknown) {
            list.push_back(entry.intent);
        }
    }
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.sentAt < b.sentAt; });
    return list;
}

bool TradeOrderLedger::holdsIdentical(const std::string& org, const std::string& account,
                                      const std::string& stockCode, const std::string& side,
                                      const std::string& price, const std::string& quantity) const {
    std::lock_guard guard(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.intent.state == TradeOrderIntent::State::Unknown &&
               sameFields(entry.intent, org, account, stockCode, side, price, quantity);
    });
}

bool TradeOrderLedger::sendsIdentical(const std::string& org, const std::string& account,
                                      const std::string& stockCode, const std::string& side,
                                      const std::string& price, const std::string& quantity) const {
    std::lock_guard guard(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.intent.state == TradeOrderIntent::State::Sent &&
               sameFields(entry.intent, org, account, stockCode, side, price, quantity);
    });
}

bool TradeOrderLedger::sameNumber(const std::string& a, const std::string& b) {
    if (a == b) {
        return true;
    }
    const Decimal left = Decimal::fromString(a);
    const Decimal right = Decimal::fromString(b);
    return !left.isNaN() && !right.isNaN() && left == right;
}

bool TradeOrderLedger::matches(const TradeOrderIntent& intent, const TradeOrderRow& row, bool modified) {
    switch (intent.kind) {
    case TradeOrderIntent::Kind::Place: {
        if (!intent.orderId.empty()) {
            return row.orderId == intent.orderId;
        }
        if (row.stockCode != intent.stockCode || row.side != intent.side ||
            contains(intent.priorIds, row.orderId)) {
            return false;
        }
        if (!modified &&
            (!sameNumber(row.price, intent.price) || !sameNumber(row.quantity, intent.quantity))) {
            return false;
        }
        const auto moment = rowMoment(row, intent.sentAt);
        return !moment || *moment >= intent.sentAt - kClockSkew;
    }
    case TradeOrderIntent::Kind::Modify:
        return row.orderId == intent.orderId && sameNumber(row.price, intent.price) &&
               sameNumber(row.quantity, intent.quantity);
    case TradeOrderIntent::Kind::Cancel: {
        const int state = leadingState(row.status);
        return row.orderId == intent.orderId && (state == kStateCancelled || state == kStatePendingCancel);
    }
    }
    return false;
}

TradeOrderLedger::Known TradeOrderLedger::known(const std::string& org, const std::string& account) const {
    Known known;
    for (const auto& entry : m_entries) {
        const TradeOrderIntent& intent = entry.intent;
        if (intent.org != org || intent.orderId.empty()) {
            continue;
        }
        if (intent.kind == TradeOrderIntent::Kind::Place) {
            if (intent.state == TradeOrderIntent::State::Accepted) known.claimed.insert(intent.orderId);
            continue;
        }
        if (intent.account != account) {
            continue;
        }
        const auto [at, added] = known.namedAt.emplace(intent.orderId, intent.sentAt);
        if (!added) at->second = std::min(at->second, intent.sentAt);
        if (intent.kind == TradeOrderIntent::Kind::Modify &&
            intent.state != TradeOrderIntent::State::Refused) {
            known.modified.insert(intent.orderId);
        }
    }
    return known;
}

bool TradeOrderLedger::canBe(const TradeOrderIntent& intent, const TradeOrderRow& row, const Known& known) {
    if (intent.orderId.empty() && known.claimed.count(row.orderId)) {
        return false;
    }
    // A modify or cancel can only name an order that stood: one named before this was sent is older.
    const auto named = known.namedAt.find(row.orderId);
    if (intent.orderId.empty() && named != known.namedAt.end() && named->second < intent.sentAt) {
        return false;
    }
    if (!matches(intent, row, known.modified.count(row.orderId) > 0)) {
        return false;
    }
    // An accepted intent's order is of its own day: an older one is not in today's list.
    const auto moment = rowMoment(row, MarketClock::now());
    return intent.state != TradeOrderIntent::State::Accepted || !moment ||
           MarketClock::today(*moment) == MarketClock::today(intent.sentAt);
}

std::vector<std::pair<TradeOrderLedger::Entry*, const TradeOrderRow*>> TradeOrderLedger::pairPlaces(
    const std::string& org, const std::string& account, const std::vector<TradeOrderRow>& rows,
    std::map<const Entry*, std::string>& lookalikes) {
    const Known knownOrders = known(org, account);
    std::vector<Entry*> places;
    for (auto& entry : m_entries) {
        const TradeOrderIntent& intent = entry.intent;
        if (intent.org != org || intent.account != account || intent.kind != TradeOrderIntent::Kind::Place) {
            continue;
        }
        if (!intent.orderId.empty() && intent.state != TradeOrderIntent::State::Unknown) {
            continue;
        }
        // Orders accepted in their replies own a row each, which an unknown one must not take.
        if (intent.state == TradeOrderIntent::State::Unknown ||
            intent.state == TradeOrderIntent::State::Accepted) {
            places.push_back(&entry);
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Entry* a, const Entry* b) { return a->intent.sentAt < b->intent.sentAt; });
    // The broker's rows in the order it took them; rows without a time last, as listed.
    std::vector<std::pair<std::optional<MarketClock::WallTime>, const TradeOrderRow*>> ordered;
    for (const auto& row : rows) {
        ordered.emplace_back(rowMoment(row, MarketClock::now()), &row);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first && (!b.first || *a.first < *b.first);
    });
    // Accepted orders own a row each, which an unknown one must not take: they choose first; then the
    // others in the order they were sent, so that of two intents that fit one row the older has it.
    const auto rank = [](const Entry* entry) {
        if (!entry->intent.orderId.empty()) return 0;  // known by number: its row is its own
        return entry->intent.state == TradeOrderIntent::State::Accepted ? 1 : 2;
    };
    std::stable_sort(places.begin(), places.end(),
                     [&](const Entry* a, const Entry* b) { return rank(a) < rank(b); });
    // The rows each can be. An unknown one's fate is never guessed: a row someone else may have placed
    // settles nothing.
    std::vector<std::vector<size_t>> fits(places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const TradeOrderIntent& intent = places[i]->intent;
        for (size_t r = 0; r < ordered.size(); ++r) {
            const TradeOrderRow& row = *ordered[r].second;
            if (!canBe(intent, row, knownOrders)) continue;
            // A late acceptance says the broker has this one's order: any row that fits may be it.
            if (intent.state == TradeOrderIntent::State::Unknown && !intent.acceptedLate &&
                mayBeElsewhere(intent, row)) {
                continue;
            }
            fits[i].push_back(r);
        }
    }
    // As many intents paired as can be (augmenting paths): one that takes a row another needs moves that
    // other on to a row of its own when there is one. An intent once paired stays paired as later ones
    // come, so the order above decides ties.
    std::vector<int> holder(ordered.size(), -1);
    std::vector<int> held(places.size(), -1);
    std::vector<char> seen;
    const std::function<bool(size_t)> augment = [&](size_t i) {
        // A row nobody holds first, in the broker's order: others move only when none is left.
        for (const size_t r : fits[i]) {
            if (!seen[r] && holder[r] < 0) {
                seen[r] = 1;
                holder[r] = static_cast<int>(i);
                held[i] = static_cast<int>(r);
                return true;
            }
        }
        for (const size_t r : fits[i]) {
            if (seen[r]) continue;
            seen[r] = 1;
            if (holder[r] < 0 || augment(static_cast<size_t>(holder[r]))) {
                holder[r] = static_cast<int>(i);
                held[i] = static_cast<int>(r);
                return true;
            }
        }
        return false;
    };
    const auto pairIn = [&](const std::vector<size_t>& order) {
        holder.assign(ordered.size(), -1);
        held.assign(places.size(), -1);
        for (const size_t i : order) {
            seen.assign(ordered.size(), 0);
            augment(i);
        }
    };
    std::vector<size_t> byRank(places.size());
    std::iota(byRank.begin(), byRank.end(), size_t{0});
    pairIn(byRank);
    // Who has a row is settled; which row, in the order they were sent: the broker took the older first.
    std::vector<size_t> bySending;
    std::copy_if(byRank.begin(), byRank.end(), std::back_inserter(bySending),
                 [&](size_t i) { return held[i] >= 0; });
    std::stable_sort(bySending.begin(), bySending.end(),
                     [&](size_t a, size_t b) { return places[a]->intent.sentAt < places[b]->intent.sentAt; });
    pairIn(bySending);
    std::vector<std::pair<Entry*, const TradeOrderRow*>> pairs;
    for (size_t i = 0; i < places.size(); ++i) {
        pairs.emplace_back(places[i], held[i] < 0 ? nullptr : ordered[static_cast<size_t>(held[i])].second);
    }
    // An unknown one left without a row: an order like it that nobody else holds and that someone else may
    // have placed is said to be there, not taken.
    std::set<const TradeOrderRow*> told;
    for (auto& [entry, got] : pairs) {
        TradeOrderIntent& intent = entry->intent;
        if (got || intent.state != TradeOrderIntent::State::Unknown || intent.acceptedLate) continue;
        std::string lookalike;
        for (size_t r = 0; r < ordered.size() && lookalike.empty(); ++r) {
            const TradeOrderRow* row = ordered[r].second;
            if (holder[r] < 0 && !told.count(row) && canBe(intent, *row, knownOrders) &&
                mayBeElsewhere(intent, *row)) {
                told.insert(row);
                lookalike = row->orderId;
            }
        }
        lookalikes[entry] = lookalike;
    }
    return pairs;
}

bool TradeOrderLedger::mayBeElsewhere(const TradeOrderIntent& intent, const TradeOrderRow& row) const {
    if (!intent.orderId.empty()) {
        return false;
    }
    const auto marks = m_ourMarks.find(intent.org);
    if (!row.terminal.empty() && marks != m_ourMarks.end() && !marks->second.empty() &&
        !marks->second.count(row.terminal)) {
        return true;
    }
    const auto moment = rowMoment(row, MarketClock::now());
    return std::any_of(m_elsewhere.begin(), m_elsewhere.end(), [&](const Elsewhere& away) {
        if (away.org != intent.org || away.account != intent.account) return false;
        // Over, by a login of ours, before the intent went (both moments of our clock): nobody else
        // ordered while this one could be on its way.
        if (away.until && *away.until <= intent.sentAt) return false;
        // A row of no readable time may have appeared at any moment since.
        if (!moment) return true;
        return *moment >= away.from - kClockSkew && (!away.until || *moment <= *away.until + kClockSkew);
    });
}

bool TradeOrderLedger::awaitsRows(const std::string& org) const {
    std::lock_guard guard(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        const TradeOrderIntent& intent = entry.intent;
        return intent.org == org &&
               (intent.state == TradeOrderIntent::State::Unknown ||
                (intent.kind == TradeOrderIntent::Kind::Place &&
                 intent.state == TradeOrderIntent::State::Accepted && intent.orderId.empty()));
    });
}

bool TradeOrderLedger::learnPushed(const std::string& org, const std::string& account,
                                   const TradeOrderRow& row) {
    if (row.orderId.empty()) {
        return false;
    }
    std::lock_guard guard(m_mutex);
    const Known knownOrders = known(org, account);
    // One row alone tells little: it names an order only when no other new order on its way or in doubt
    // could be the one it shows. Today's list, which shows them all, pairs the rest.
    Entry* only = nullptr;
    size_t could = 0;
    for (auto& entry : m_entries) {
        const TradeOrderIntent& intent = entry.intent;
        if (intent.org != org || intent.account != account || intent.kind != TradeOrderIntent::Kind::Place ||
            !intent.orderId.empty() || intent.state == TradeOrderIntent::State::Refused) {
            continue;
        }
        if (canBe(intent, row, knownOrders)) {
            only = &entry;
            ++could;
        }
    }
    if (could != 1 || only->intent.state != TradeOrderIntent::State::Accepted) {
        return false;
    }
    only->intent.orderId = row.orderId;
    save();
    return true;
}

std::vector<TradeOrderIntent> TradeOrderLedger::reconcile(const std::string& org, const std::string& account,
                                                          const std::vector<TradeOrderRow>& rows,
                                                          uint64_t link) {
    std::vector<std::pair<std::vector<Watcher>, TradeOrderIntent>> ended;
    std::vector<std::pair<std::vector<Watcher>, TradeOrderIntent>> told;
    {
        std::lock_guard guard(m_mutex);
        // The marks the broker puts on orders known to be ours, to tell another terminal's from them.
        for (const auto& entry : m_entries) {
            const TradeOrderIntent& intent = entry.intent;
            if (intent.org != org || intent.kind != TradeOrderIntent::Kind::Place ||
                intent.state != TradeOrderIntent::State::Accepted || intent.orderId.empty()) {
                continue;
            }
            for (const auto& row : rows) {
                if (row.orderId == intent.orderId && !row.terminal.empty())
                    m_ourMarks[org].insert(row.terminal);
            }
        }
        std::map<const Entry*, const TradeOrderRow*> found;
        std::map<const Entry*, std::string> lookalikes;
        for (const auto& [entry, row] : pairPlaces(org, account, rows, lookalikes)) {
            if (entry->intent.state == TradeOrderIntent::State::Accepted) {
                if (row) entry->intent.orderId = row->orderId;
            } else {
                found[entry] = row;
            }
        }
        std::vector<Entry*> unknowns;
        for (auto& entry : m_entries) {
            if (entry.intent.org == org && entry.intent.account == account &&
                entry.intent.state == TradeOrderIntent::State::Unknown) {
                unknowns.push_back(&entry);
            }
        }
        std::stable_sort(unknowns.begin(), unknowns.end(),
                         [](const Entry* a, const Entry* b) { return a->intent.sentAt < b->intent.sentAt; });
        for (Entry* entry : unknowns) {
            TradeOrderIntent& intent = entry->intent;
            const TradeOrderRow* row = nullptr;
            if (intent.kind == TradeOrderIntent::Kind::Place) {
                row = found.count(entry) ? found[entry] : nullptr;
            } else {
                // A modify or cancel names its order.
                const auto it = std::find_if(rows.begin(), rows.end(), [&](const TradeOrderRow& candidate) {
                    return matches(intent, candidate);
                });
                row = it != rows.end() ? &*it : nullptr;
            }
            if (row) {
                intent.state = TradeOrderIntent::State::Accepted;
                if (intent.kind == TradeOrderIntent::Kind::Place) intent.orderId = row->orderId;
            } else if (intent.acceptedLate) {
                intent.state = TradeOrderIntent::State::Accepted;
            } else if (const auto lookalike = lookalikes.find(entry);
                       !intent.dismissed && lookalike != lookalikes.end() && !lookalike->second.empty()) {
                // Not ours to claim nor to call not found: said once, and held until the user decides.
                if (lookalike->second == intent.lookalikeId) continue;
                intent.lookalikeId = lookalike->second;
                auto watchers = entry->watchers;
                if (intent.restored && m_restoredWatcher) {
                    watchers.push_back(m_restoredWatcher);
                    // Of an earlier run, no prompt of this one can ask: the words told are the user's to
                    // act on, and it holds back nothing after them.
                    intent.dismissed = true;
                }
                told.emplace_back(std::move(watchers), intent);
                continue;
            } else if (intent.link == kEarlierRun || intent.link != link) {
                // Its link has ended: the broker has it or never will.
                intent.state = TradeOrderIntent::State::Refused;
            } else {
                // Still on its way, perhaps: a later list tells.
                continue;
            }
            const bool restored = intent.restored;
            auto watchers = takeWatchersIfEnded(*entry);
            TradeOrderIntent fate = intent;
            fate.restored = restored;
            ended.emplace_back(std::move(watchers), std::move(fate));
        }
        save();
    }
    std::vector<TradeOrderIntent> list;
    for (auto& [watchers, intent] : told) {
        notify(std::move(watchers), intent);
        list.push_back(std::move(intent));
    }
    for (auto& [watchers, intent] : ended) {
        notify(std::move(watchers), intent);
        MainQueue::shared().async([this, org = intent.org, orderId = intent.orderId,
                                   accepted = intent.state == TradeOrderIntent::State::Accepted,
                                   restored = intent.restored] {
            NotificationCenter::defaultCenter().post(std::string(kNotificationReconciled), this,
                                                     {{std::string(kUserInfoOrg), org},
                                                      {std::string(kUserInfoOrderId), orderId},
                                                      {std::string(kUserInfoAccepted), accepted},
                                                      {std::string(kUserInfoRestored), restored}});
        });
        list.push_back(std::move(intent));
    }
    return list;
}

void TradeOrderLedger::whenSettled(const std::string& org, int32_t msgnum, Watcher watcher) {
    std::vector<Watcher> watchers;
    TradeOrderIntent ended;
    {
        std::lock_guard guard(m_mutex);
        Entry* found = latest(org, msgnum);
        if (!found) {
            return;
        }
        found->watchers.push_back(std::move(watcher));
        ended = found->intent;
        watchers = takeWatchersIfEnded(*found);
    }
    notify(std::move(watchers), ended);
}

void TradeOrderLedger::setRestoredWatcher(Watcher watcher) {
    std::lock_guard guard(m_mutex);
    m_restoredWatcher = std::move(watcher);
}

void TradeOrderLedger::clear() {
    std::lock_guard guard(m_mutex);
    m_entries.clear();
    m_elsewhere.clear();
    m_logins.clear();
    m_ourMarks.clear();
    save();
}

}  // namespace kq
