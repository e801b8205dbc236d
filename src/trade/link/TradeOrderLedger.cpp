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

// The moment a row was ordered, when its date and time read as such; a row without a date is of `today`. A
// time may carry its date in front.
std::optional<MarketClock::WallTime> rowMoment(const TradeOrderRow& row, int32_t today) {
    std::string time = digitsOf(row.time);
    std::string date = digitsOf(row.date);
    if (time.size() == 14) {
        date = time.substr(0, 8);
        time = time.substr(8);
    }
    if (time.size() != 6) {
        return std::nullopt;
    }
    return MarketClock::at(date.size() == 8 ? std::stoi(date) : today, std::stoi(time));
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
    return intent.kind == TradeOrderIntent::Kind::Place && intent.org == org && intent.account == account &&
           intent.stockCode == stockCode && intent.side == side &&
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

// Whether `a` went before `b`: by the steady clock within a run; an earlier run's went before any of this
// one; two of earlier runs by the wall clock, all there is of them.
bool sentBefore(const TradeOrderIntent& a, const TradeOrderIntent& b) {
    if (a.sentSteady && b.sentSteady) return *a.sentSteady < *b.sentSteady;
    if (a.sentSteady || b.sentSteady) return !a.sentSteady;
    return a.sentAt < b.sentAt;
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
    restoreOffsets(contents.offsets);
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
    const auto fromSteady = steadyOf(from);
    for (const auto& open : m_elsewhere) {
        if (open.org == org && open.account == account && !open.until) return;
    }
    m_elsewhere.push_back({org, account, fromSteady, std::nullopt, std::nullopt, true});
}

void TradeOrderLedger::loggedIn(const std::string& org, const std::string& account,
                                MarketClock::WallTime sentAt, MarketClock::WallTime at,
                                const TradeBrokerLogin& previous) {
    std::lock_guard guard(m_mutex);
    const auto atSteady = steadyOf(at);
    const auto sentSteady = std::min(steadyOf(sentAt), atSteady);
    const auto sameAccount = [&](const auto& item) { return item.org == org && item.account == account; };
    // A kick-off is the broker's word that the account was taken elsewhere, whoever it names as the login
    // before ours.
    for (auto& away : m_elsewhere) {
        if (sameAccount(away) && !away.until) away.until = atSteady;
    }
    if (const auto ours = ourLogin(org, account, previous, atSteady)) {
        auto& login = m_logins[*ours];
        // The broker wrote its moment while our request was with it.
        measureOffset(org, *previous.at, *login.sentSteady, *login.atSteady);
        if (!previous.ip.empty()) login.ip = previous.ip;
        if (!previous.device.empty()) login.device = previous.device;
    } else {
        markAwaySinceOurLink(org, account, atSteady, previous);
    }
    const auto link = std::find_if(m_ourLinks.begin(), m_ourLinks.end(), sameAccount);
    if (link == m_ourLinks.end()) {
        m_ourLinks.push_back({org, account, std::nullopt});
    } else {
        link->end.reset();
    }
    m_logins.push_back({org, account, at, std::min(sentAt, at), {}, {}, atSteady, sentSteady});
    save();
}

void TradeOrderLedger::brokerTimeStated(const std::string& org, MarketClock::WallTime broker,
                                        MarketClock::WallTime sentAt, MarketClock::WallTime at) {
    std::lock_guard guard(m_mutex);
    const auto atSteady = steadyOf(at);
    if (measureOffset(org, broker, std::min(steadyOf(sentAt), atSteady), atSteady)) save();
}

bool TradeOrderLedger::namedElsewhere(const std::string& org, const std::string& account,
                                      const TradeBrokerLogin& previous) const {
    // What the broker named for logins known to be ours, newest last.
    std::string ip, device;
    for (const auto& login : m_logins) {
        if (login.org != org || login.account != account) continue;
        if (!login.ip.empty()) ip = login.ip;
        if (!login.device.empty()) device = login.device;
    }
    return (!ip.empty() && !previous.ip.empty() && ip != previous.ip) ||
           (!device.empty() && !previous.device.empty() && device != previous.device);
}

std::optional<size_t> TradeOrderLedger::ourLogin(const std::string& org, const std::string& account,
                                                 const TradeBrokerLogin& previous,
                                                 Clock::TimePoint before) const {
    if (!previous.at || namedElsewhere(org, account, previous)) return std::nullopt;
    // Only a login of this run is measured against the broker's clock by this run.
    for (size_t i = m_logins.size(); i-- > 0;) {
        const auto& login = m_logins[i];
        if (login.org == org && login.account == account && login.atSteady && *login.atSteady < before &&
            brokerWithin(org, secondOf(previous.at), login.sentSteady, login.atSteady) == Within::Yes) {
            return i;
        }
    }
    return std::nullopt;
}

void TradeOrderLedger::markAwaySinceOurLink(const std::string& org, const std::string& account,
                                            Clock::TimePoint at, const TradeBrokerLogin& named) {
    std::optional<Clock::TimePoint> from;
    for (const auto& link : m_ourLinks) {
        if (link.org == org && link.account == account) from = link.end;
    }
    // No end seen in this run: our link may have been down since our last login, of this run or (from
    // empty) of an earlier one, whose moment this run cannot compare.
    if (!from) {
        for (const auto& login : m_logins) {
            if (login.org == org && login.account == account && login.atSteady) from = login.atSteady;
        }
    }
    m_elsewhere.push_back({org, account, from, at,
                           named.at ? std::optional<TradeBrokerLogin>(named) : std::nullopt,
                           namedElsewhere(org, account, named)});
}

void TradeOrderLedger::linkEnded(const std::string& org, const std::string& account,
                                 MarketClock::WallTime at) {
    std::lock_guard guard(m_mutex);
    const auto end = steadyOf(at);
    for (auto& link : m_ourLinks) {
        if (link.org == org && link.account == account && !link.end) link.end = end;
    }
}

std::optional<TradeOrderLedgerFile::ClockOffset> TradeOrderLedger::clockOffset(const std::string& org) const {
    std::lock_guard guard(m_mutex);
    for (auto& offset : offsetsToKeep()) {
        if (offset.org == org) return offset;
    }
    return std::nullopt;
}

bool TradeOrderLedger::clockMeasured(const std::string& org) const {
    std::lock_guard guard(m_mutex);
    const auto known = m_offsets.find(org);
    return known != m_offsets.end() && known->second.measured;
}

void TradeOrderLedger::readClocks() {
    const ClockReading now{MarketClock::now(), MarketClock::steadyNow()};
    if (!m_firstReading) {
        m_firstReading = now;
        m_lastReading = now;
        return;
    }
    const auto wallMoved = now.wall - m_lastReading.wall;
    const auto steadyMoved =
        std::chrono::duration_cast<MarketClock::WallTime::duration>(now.steady - m_lastReading.steady);
    m_lastReading = now;
    const auto apart = wallMoved - steadyMoved;
    if (apart <= kClockStep && -apart <= kClockStep) return;
    m_wallAhead += apart;
    KQ_LOG_WARN("the wall clock stepped by {} ms: the brokers' clocks are measured again",
                std::chrono::duration_cast<std::chrono::milliseconds>(apart).count());
    m_lastStep = now.steady;
    // What was measured before still says where the broker's clock may be, and rules nothing out.
    for (auto& [org, offset] : m_offsets)
        offset.measured = false;
}

Clock::TimePoint TradeOrderLedger::steadyOf(MarketClock::WallTime wall) {
    readClocks();
    // By the steps noticed alone, so that one wall moment is always one steady moment.
    return m_firstReading->steady +
           std::chrono::duration_cast<Clock::Duration>(wall - m_wallAhead - m_firstReading->wall);
}

MarketClock::WallTime TradeOrderLedger::onRunsLine(Clock::TimePoint steady) const {
    const ClockReading first = m_firstReading.value_or(m_lastReading);
    return first.wall + std::chrono::duration_cast<MarketClock::WallTime::duration>(steady - first.steady);
}

std::vector<TradeOrderLedgerFile::ClockOffset> TradeOrderLedger::offsetsToKeep() const {
    using std::chrono::milliseconds;
    // The next run reads them against its wall clock, as far as ours now stands from the run's line.
    const auto wallAhead = m_wallAhead;
    std::vector<TradeOrderLedgerFile::ClockOffset> offsets;
    for (const auto& [org, offset] : m_offsets) {
        // Rounded outwards: the bound stays a bound.
        offsets.push_back({org, std::chrono::floor<milliseconds>(offset.low - wallAhead),
                           std::chrono::ceil<milliseconds>(offset.high - wallAhead)});
    }
    return offsets;
}

void TradeOrderLedger::restoreOffsets(const std::vector<TradeOrderLedgerFile::ClockOffset>& offsets) {
    readClocks();
    const auto wallAhead = m_wallAhead;
    m_offsets.clear();
    m_keptOffsets.clear();
    for (const auto& offset : offsets) {
        if (offset.low > offset.high) continue;
        // A hint: the clocks may have been set since.
        m_keptOffsets[offset.org] = {offset.low, offset.high, false};
        m_offsets[offset.org] = {offset.low + wallAhead, offset.high + wallAhead, false};
    }
}

bool TradeOrderLedger::measureOffset(const std::string& org, MarketClock::WallTime broker,
                                     Clock::TimePoint from, Clock::TimePoint until) {
    // The broker's moment is somewhere in the second it wrote, the event somewhere in [from, until] of ours.
    const Offset measured{broker - onRunsLine(until), broker + std::chrono::seconds(1) - onRunsLine(from),
                          true};
    const auto known = m_offsets.find(org);
    if (known == m_offsets.end() || !known->second.measured || measured.high <= known->second.low ||
        known->second.high <= measured.low) {
        // The first of this run or since a step, or the broker's clock moved since: what was known no longer
        // holds.
        m_offsets[org] = measured;
        return true;
    }
    const Offset narrowed{std::max(known->second.low, measured.low),
                          std::min(known->second.high, measured.high), true};
    const bool moved = narrowed.low != known->second.low || narrowed.high != known->second.high;
    known->second = narrowed;
    return moved;
}

bool TradeOrderLedger::measureByRow(const TradeOrderIntent& intent, const TradeOrderRow& row) {
    if (intent.kind != TradeOrderIntent::Kind::Place || !intent.sentSteady || !intent.acceptedSteady ||
        intent.orderId.empty() || !sameNumber(row.orderId, intent.orderId)) {
        return false;
    }
    // Sent before the wall clock last stepped: measured again from the next acceptance on.
    if (m_lastStep && *intent.sentSteady < *m_lastStep) return false;
    const auto moment = brokerMoment(intent.org, row);
    return moment && measureOffset(intent.org, *moment, *intent.sentSteady, *intent.acceptedSteady);
}

MarketClock::WallTime TradeOrderLedger::onBrokersClock(const std::string& org, MarketClock::WallTime ours,
                                                       std::optional<Clock::TimePoint> steady) const {
    const auto& offsets = steady ? m_offsets : m_keptOffsets;
    const auto known = offsets.find(org);
    if (known == offsets.end()) return ours;
    const auto middle = known->second.low + (known->second.high - known->second.low) / 2;
    return (steady ? onRunsLine(*steady) : ours) + middle;
}

std::optional<MarketClock::WallTime> TradeOrderLedger::brokerMoment(const std::string& org,
                                                                    const TradeOrderRow& row) const {
    return rowMoment(row, MarketClock::today(onBrokersClock(org, m_lastReading.wall, m_lastReading.steady)));
}

std::optional<TradeOrderLedger::BrokerSpan> TradeOrderLedger::secondOf(
    std::optional<MarketClock::WallTime> broker) {
    if (!broker) return std::nullopt;
    return BrokerSpan{*broker, *broker + std::chrono::seconds(1)};
}

TradeOrderLedger::Within TradeOrderLedger::brokerWithin(const std::string& org,
                                                        std::optional<BrokerSpan> broker,
                                                        std::optional<Clock::TimePoint> from,
                                                        std::optional<Clock::TimePoint> until) const {
    const auto known = m_offsets.find(org);
    // A hint, kept from an earlier run or measured before a step, rules on nothing.
    if (!broker || known == m_offsets.end() || !known->second.measured) {
        return Within::Maybe;
    }
    const auto earliest = from ? std::optional(onRunsLine(*from) + known->second.low) : std::nullopt;
    if (earliest && broker->until <= *earliest) {
        return Within::No;
    }
    if (!until) {
        return Within::Yes;
    }
    const auto latest = onRunsLine(*until) + known->second.high;
    if (broker->from > latest) {
        return Within::No;
    }
    return earliest && latest - *earliest <= kSameLogin ? Within::Yes : Within::Maybe;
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
    const std::string text = TradeOrderLedgerFile::write(kept, logins, offsetsToKeep());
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
    intent.sentSteady = steadyOf(intent.sentAt);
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
        if (accepted && found->intent.kind == TradeOrderIntent::Kind::Place) {
            readClocks();
            found->intent.acceptedAt = m_lastReading.wall;
            found->intent.acceptedSteady = m_lastReading.steady;
            if (!orderId.empty()) found->intent.orderId = orderId;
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
            readClocks();
            intent.acceptedAt = m_lastReading.wall;
            intent.acceptedSteady = m_lastReading.steady;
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
    std::stable_sort(list.begin(), list.end(), sentBefore);
    return list;
}

bool TradeOrderLedger::holdsIdentical(const std::string& org, const std::string& account,
                                      const std::string& stockCode, const std::string& side,
                                      const std::string& price, const std::string& quantity) const {
    return anyEqual(TradeOrderIntent::State::Unknown, false, org, account, stockCode, side, price, quantity);
}

bool TradeOrderLedger::doubtsIdentical(const std::string& org, const std::string& account,
                                       const std::string& stockCode, const std::string& side,
                                       const std::string& price, const std::string& quantity) const {
    return anyEqual(TradeOrderIntent::State::Unknown, true, org, account, stockCode, side, price, quantity);
}

bool TradeOrderLedger::sendsIdentical(const std::string& org, const std::string& account,
                                      const std::string& stockCode, const std::string& side,
                                      const std::string& price, const std::string& quantity) const {
    return anyEqual(TradeOrderIntent::State::Sent, false, org, account, stockCode, side, price, quantity);
}

bool TradeOrderLedger::anyEqual(TradeOrderIntent::State state, bool dismissed, const std::string& org,
                                const std::string& account, const std::string& stockCode,
                                const std::string& side, const std::string& price,
                                const std::string& quantity) const {
    std::lock_guard guard(m_mutex);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.intent.state == state && entry.intent.dismissed == dismissed &&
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
        return modified || (sameNumber(row.price, intent.price) && sameNumber(row.quantity, intent.quantity));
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
        const auto [first, added] = known.namedBy.emplace(intent.orderId, &intent);
        if (!added && sentBefore(intent, *first->second)) first->second = &intent;
        if (intent.kind == TradeOrderIntent::Kind::Modify &&
            intent.state != TradeOrderIntent::State::Refused) {
            known.modified.insert(intent.orderId);
        }
    }
    return known;
}

bool TradeOrderLedger::canBe(const TradeOrderIntent& intent, const TradeOrderRow& row,
                             const Known& known) const {
    if (intent.orderId.empty() && known.claimed.count(row.orderId)) {
        return false;
    }
    // A modify or cancel can only name an order that stood: one named before this was sent is older.
    const auto named = known.namedBy.find(row.orderId);
    if (intent.orderId.empty() && named != known.namedBy.end() && sentBefore(*named->second, intent)) {
        return false;
    }
    if (!matches(intent, row, known.modified.count(row.orderId) > 0)) {
        return false;
    }
    // An accepted intent's order is of its own day: an older one is not in today's list.
    const auto moment = brokerMoment(intent.org, row);
    if (intent.state != TradeOrderIntent::State::Accepted || !moment) return true;
    const auto day = MarketClock::at(MarketClock::today(*moment));
    const BrokerSpan rowsDay{day, day + std::chrono::hours(24)};
    return brokerWithin(intent.org, rowsDay, intent.sentSteady,
                        intent.acceptedSteady ? intent.acceptedSteady : intent.sentSteady) != Within::No;
}

bool TradeOrderLedger::timeFits(const TradeOrderIntent& intent, const TradeOrderRow& row) const {
    // Known by number: its row is its own, whenever the broker says it was ordered.
    if (!intent.orderId.empty()) return true;
    // The broker may take a request late, however late: no bound the other way.
    return brokerWithin(intent.org, secondOf(brokerMoment(intent.org, row)), intent.sentSteady,
                        std::nullopt) != Within::No;
}

std::vector<TradeOrderLedger::Entry*> TradeOrderLedger::placesToPair(const std::string& org,
                                                                     const std::string& account) {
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
                     [](const Entry* a, const Entry* b) { return sentBefore(a->intent, b->intent); });
    // Accepted orders choose first; then the others in the order they were sent, so that of two intents
    // that fit one row the older has it.
    const auto rank = [](const Entry* entry) {
        if (!entry->intent.orderId.empty()) return 0;  // known by number: its row is its own
        return entry->intent.state == TradeOrderIntent::State::Accepted ? 1 : 2;
    };
    std::stable_sort(places.begin(), places.end(),
                     [&](const Entry* a, const Entry* b) { return rank(a) < rank(b); });
    return places;
}

std::vector<const TradeOrderRow*> TradeOrderLedger::inBrokersOrder(
    const std::string& org, const std::vector<TradeOrderRow>& rows) const {
    // Rows without a time last, as listed.
    std::vector<std::pair<std::optional<MarketClock::WallTime>, const TradeOrderRow*>> timed;
    for (const auto& row : rows) {
        timed.emplace_back(brokerMoment(org, row), &row);
    }
    std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) {
        return a.first && (!b.first || *a.first < *b.first);
    });
    std::vector<const TradeOrderRow*> ordered;
    for (const auto& [moment, row] : timed) {
        ordered.push_back(row);
    }
    return ordered;
}

void TradeOrderLedger::findFits(Pairing& pairing, const Known& known) const {
    // An unknown one's fate is never guessed: a row someone else may have placed settles nothing.
    pairing.fits.assign(pairing.places.size(), {});
    for (size_t i = 0; i < pairing.places.size(); ++i) {
        const TradeOrderIntent& intent = pairing.places[i]->intent;
        for (size_t r = 0; r < pairing.rows.size(); ++r) {
            const TradeOrderRow& row = *pairing.rows[r];
            if (!canBe(intent, row, known) || !timeFits(intent, row)) continue;
            // A late acceptance says the broker has this one's order: any row that fits may be it.
            if (intent.state == TradeOrderIntent::State::Unknown && !intent.acceptedLate &&
                mayBeElsewhere(intent, row)) {
                continue;
            }
            pairing.fits[i].push_back(r);
        }
    }
}

std::vector<int> TradeOrderLedger::pairMost(const std::vector<std::vector<size_t>>& fits, size_t rows,
                                            const std::vector<size_t>& order) {
    // One that takes a row another needs moves that other on to a row of its own when there is one. An
    // intent once paired stays paired as later ones come, so `order` decides ties.
    std::vector<int> holder(rows, -1);
    std::vector<int> held(fits.size(), -1);
    std::vector<char> seen;
    const auto take = [&](size_t i, size_t r) {
        holder[r] = static_cast<int>(i);
        held[i] = static_cast<int>(r);
    };
    const std::function<bool(size_t)> augment = [&](size_t i) {
        // A row nobody holds first, in the broker's order: others move only when none is left.
        for (const size_t r : fits[i]) {
            if (!seen[r] && holder[r] < 0) {
                seen[r] = 1;
                take(i, r);
                return true;
            }
        }
        for (const size_t r : fits[i]) {
            if (seen[r]) continue;
            seen[r] = 1;
            if (holder[r] < 0 || augment(static_cast<size_t>(holder[r]))) {
                take(i, r);
                return true;
            }
        }
        return false;
    };
    for (const size_t i : order) {
        seen.assign(rows, 0);
        augment(i);
    }
    return held;
}

void TradeOrderLedger::pairInSendingOrder(Pairing& pairing) const {
    const auto& places = pairing.places;
    std::vector<size_t> byRank(places.size());
    std::iota(byRank.begin(), byRank.end(), size_t{0});
    const auto first = pairMost(pairing.fits, pairing.rows.size(), byRank);
    // Who has a row is settled; which row, in the order they were sent: the broker took the older first.
    std::vector<size_t> bySending;
    std::copy_if(byRank.begin(), byRank.end(), std::back_inserter(bySending),
                 [&](size_t i) { return first[i] >= 0; });
    std::stable_sort(bySending.begin(), bySending.end(),
                     [&](size_t a, size_t b) { return sentBefore(places[a]->intent, places[b]->intent); });
    pairing.held = pairMost(pairing.fits, pairing.rows.size(), bySending);
}

TradeOrderLedger::Lookalikes TradeOrderLedger::lookalikesOf(const Pairing& pairing,
                                                            const Known& known) const {
    std::set<size_t> taken;
    for (const int r : pairing.held) {
        if (r >= 0) taken.insert(static_cast<size_t>(r));
    }
    // An order like it that nobody else holds, which someone else may have placed or which fits but for its
    // time, is said to be there, not taken.
    // Where only the clocks stand in the way (no offset of this run, nothing that shows another login), it
    // is said so: the row may well be its own.
    const bool measured = [&] {
        const auto known =
            m_offsets.find(pairing.places.empty() ? std::string() : pairing.places[0]->intent.org);
        return known != m_offsets.end() && known->second.measured;
    }();
    Lookalikes lookalikes;
    for (size_t i = 0; i < pairing.places.size(); ++i) {
        const Entry* entry = pairing.places[i];
        const TradeOrderIntent& intent = entry->intent;
        if (pairing.held[i] >= 0 || intent.state != TradeOrderIntent::State::Unknown || intent.acceptedLate) {
            continue;
        }
        Lookalike& lookalike = lookalikes[entry];
        for (size_t r = 0; r < pairing.rows.size() && !lookalike.row; ++r) {
            const TradeOrderRow& row = *pairing.rows[r];
            if (taken.count(r) || !canBe(intent, row, known)) continue;
            bool shown = false;
            if (mayBeElsewhere(intent, row, &shown) || !timeFits(intent, row)) {
                taken.insert(r);
                lookalike = {&row, !measured && !shown};
            }
        }
    }
    return lookalikes;
}

std::vector<std::pair<TradeOrderLedger::Entry*, const TradeOrderRow*>> TradeOrderLedger::pairPlaces(
    const std::string& org, const std::string& account, const std::vector<TradeOrderRow>& rows,
    Lookalikes& lookalikes) {
    const Known knownOrders = known(org, account);
    Pairing pairing;
    pairing.places = placesToPair(org, account);
    pairing.rows = inBrokersOrder(org, rows);
    findFits(pairing, knownOrders);
    pairInSendingOrder(pairing);
    std::vector<std::pair<Entry*, const TradeOrderRow*>> pairs;
    for (size_t i = 0; i < pairing.places.size(); ++i) {
        const int r = pairing.held[i];
        pairs.emplace_back(pairing.places[i], r < 0 ? nullptr : pairing.rows[static_cast<size_t>(r)]);
    }
    lookalikes = lookalikesOf(pairing, knownOrders);
    return pairs;
}

bool TradeOrderLedger::mayBeElsewhere(const TradeOrderIntent& intent, const TradeOrderRow& row,
                                      bool* shown) const {
    if (!intent.orderId.empty()) {
        return false;
    }
    const auto marks = m_ourMarks.find(intent.org);
    if (!row.terminal.empty() && marks != m_ourMarks.end() && !marks->second.empty() &&
        !marks->second.count(row.terminal)) {
        if (shown) *shown = true;
        return true;
    }
    const auto moment = secondOf(brokerMoment(intent.org, row));
    bool elsewhere = false;
    for (const Elsewhere& away : m_elsewhere) {
        if (away.org != intent.org || away.account != intent.account) continue;
        // Over, by a login of ours, before the intent went (both moments of our steady clock; an intent of
        // an earlier run went before any): nobody else ordered while this one could be on its way.
        if (away.until && intent.sentSteady && *away.until <= *intent.sentSteady) continue;
        // The login the broker named then is known as ours by now.
        if (away.named && away.until && ourLogin(away.org, away.account, *away.named, *away.until)) continue;
        // A row of no readable time, or with no offset measured, may have appeared at any moment. Another's
        // login while our link was still up: what the broker took after it (both moments of its clock) may
        // be theirs.
        const bool during = brokerWithin(intent.org, moment, away.from, away.until) != Within::No ||
                            (away.named && moment && moment->until > *away.named->at &&
                             brokerWithin(intent.org, moment, std::nullopt, away.until) != Within::No);
        if (!during) continue;
        elsewhere = true;
        if (!shown || away.another) {
            if (shown) *shown = true;
            break;
        }
    }
    return elsewhere;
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
    readClocks();
    bool measured = false;
    for (const auto& entry : m_entries) {
        if (entry.intent.org == org && entry.intent.account == account)
            measured = measureByRow(entry.intent, row) || measured;
    }
    if (measured) save();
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
    measureByRow(only->intent, row);
    save();
    return true;
}

std::vector<TradeOrderIntent> TradeOrderLedger::reconcile(const std::string& org, const std::string& account,
                                                          const std::vector<TradeOrderRow>& rows,
                                                          uint64_t link) {
    Told ended;
    Told told;
    {
        std::lock_guard guard(m_mutex);
        learnFromOurRows(org, rows);
        readClocks();
        Lookalikes lookalikes;
        auto found = rowsOfUnknowns(org, account, rows, lookalikes);
        std::vector<Entry*> unknowns;
        for (auto& entry : m_entries) {
            if (entry.intent.org == org && entry.intent.account == account &&
                entry.intent.state == TradeOrderIntent::State::Unknown) {
                unknowns.push_back(&entry);
            }
        }
        std::stable_sort(unknowns.begin(), unknowns.end(),
                         [](const Entry* a, const Entry* b) { return sentBefore(a->intent, b->intent); });
        for (Entry* entry : unknowns) {
            const auto lookalike = lookalikes.find(entry);
            settleUnknown(*entry, found[entry],
                          lookalike == lookalikes.end() ? Lookalike{} : lookalike->second, link, ended, told);
        }
        save();
    }
    std::vector<TradeOrderIntent> list;
    tell(std::move(ended), std::move(told), list);
    return list;
}

void TradeOrderLedger::learnFromOurRows(const std::string& org, const std::vector<TradeOrderRow>& rows) {
    for (const auto& entry : m_entries) {
        const TradeOrderIntent& intent = entry.intent;
        if (intent.org != org || intent.kind != TradeOrderIntent::Kind::Place ||
            intent.state != TradeOrderIntent::State::Accepted || intent.orderId.empty()) {
            continue;
        }
        for (const auto& row : rows) {
            if (row.orderId != intent.orderId) continue;
            if (!row.terminal.empty()) m_ourMarks[org].insert(row.terminal);
            measureByRow(intent, row);
        }
    }
}

std::map<const TradeOrderLedger::Entry*, const TradeOrderRow*> TradeOrderLedger::rowsOfUnknowns(
    const std::string& org, const std::string& account, const std::vector<TradeOrderRow>& rows,
    Lookalikes& lookalikes) {
    std::map<const Entry*, const TradeOrderRow*> found;
    for (const auto& [entry, row] : pairPlaces(org, account, rows, lookalikes)) {
        if (entry->intent.state == TradeOrderIntent::State::Accepted) {
            if (row) entry->intent.orderId = row->orderId;
        } else {
            found[entry] = row;
        }
    }
    // A modify or cancel names its order.
    for (auto& entry : m_entries) {
        const TradeOrderIntent& intent = entry.intent;
        if (intent.org != org || intent.account != account ||
            intent.state != TradeOrderIntent::State::Unknown ||
            intent.kind == TradeOrderIntent::Kind::Place) {
            continue;
        }
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const TradeOrderRow& candidate) {
            return matches(intent, candidate);
        });
        found[&entry] = it != rows.end() ? &*it : nullptr;
    }
    return found;
}

void TradeOrderLedger::settleUnknown(Entry& entry, const TradeOrderRow* row, const Lookalike& lookalike,
                                     uint64_t link, Told& ended, Told& told) {
    TradeOrderIntent& intent = entry.intent;
    // Told as today's orders show it: its row's time; where the words name an order that may be another's,
    // that order's, which is what the user finds there; else its sending's on the broker's clock.
    const bool namesLookalike = !row && !intent.acceptedLate && !intent.dismissed && lookalike.row;
    const TradeOrderRow* shown = row ? row : namesLookalike ? lookalike.row : nullptr;
    const auto rowMoment = shown ? brokerMoment(intent.org, *shown) : std::nullopt;
    intent.brokerAt = rowMoment ? rowMoment : onBrokersClock(intent.org, intent.sentAt, intent.sentSteady);
    if (row) {
        intent.state = TradeOrderIntent::State::Accepted;
        if (intent.kind == TradeOrderIntent::Kind::Place) intent.orderId = row->orderId;
    } else if (intent.acceptedLate) {
        intent.state = TradeOrderIntent::State::Accepted;
    } else if (lookalike.row) {
        // Not ours to claim nor to call not found: said once, and held until the user decides. Once the user
        // no longer waits for it (or an earlier run's was told), it stays unknown without a word, and the
        // same order again is asked about before it goes.
        if (intent.dismissed) return;
        if (lookalike.row->orderId == intent.lookalikeId && lookalike.byClock == intent.lookalikeByClock)
            return;
        intent.lookalikeId = lookalike.row->orderId;
        intent.lookalikeByClock = lookalike.byClock;
        auto watchers = entry.watchers;
        if (intent.restored && m_restoredWatcher) {
            watchers.push_back(m_restoredWatcher);
            // Of an earlier run, no prompt of this one can ask: the words told are the user's to act on, and
            // it holds back nothing after them.
            intent.dismissed = true;
        }
        told.emplace_back(std::move(watchers), intent);
        return;
    } else if (intent.link == kEarlierRun || intent.link != link) {
        // Its link has ended: the broker has it or never will.
        intent.state = TradeOrderIntent::State::Refused;
    } else {
        // Still on its way, perhaps: a later list tells.
        return;
    }
    const bool restored = intent.restored;
    auto watchers = takeWatchersIfEnded(entry);
    TradeOrderIntent fate = intent;
    fate.restored = restored;
    ended.emplace_back(std::move(watchers), std::move(fate));
}

void TradeOrderLedger::tell(Told ended, Told told, std::vector<TradeOrderIntent>& list) {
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
    m_offsets.clear();
    m_keptOffsets.clear();
    m_ourLinks.clear();
    m_firstReading.reset();
    m_wallAhead = {};
    m_lastStep.reset();
    save();
}

}  // namespace kq
