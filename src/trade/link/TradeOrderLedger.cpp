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
    unlock();
}

bool TradeOrderLedger::open(std::filesystem::path file, Error* error, std::chrono::milliseconds holderWait) {
    std::lock_guard guard(m_mutex);
    unlock();
    m_file = std::move(file);
    if (m_file.empty()) {
        return true;
    }
    std::error_code failed;
    std::filesystem::create_directories(m_file.parent_path(), failed);
    // Beside the file, not on it: every write replaces the file, and a lock on the one replaced would hold
    // nothing. The kernel lets it go with the process, so a killed terminal leaves none behind.
    const std::string lockPath = m_file.string() + ".lock";
    m_lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const auto giveUp = std::chrono::steady_clock::now() + holderWait;
    int taken = m_lock < 0 ? -1 : ::flock(m_lock, LOCK_EX | LOCK_NB);
    while (taken != 0 && m_lock >= 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kHolderPoll);
        taken = ::flock(m_lock, LOCK_EX | LOCK_NB);
    }
    if (taken != 0) {
        const int cause = errno;
        const bool held = m_lock >= 0 && cause == EWOULDBLOCK;
        unlock();
        setError(error, std::string(kErrorDomain), held ? kErrorHeld : kErrorUnreadable,
                 held ? fmt::format("the order ledger {} is held by another process", m_file.string())
                      : fmt::format("the order ledger's lock {} cannot be taken: {}", lockPath,
                                    std::strerror(cause)));
        // Another terminal's intents are not this one's to settle or overwrite.
        m_file.clear();
        return false;
    }
    std::vector<TradeOrderIntent> intents;
    if (std::filesystem::exists(m_file, failed)) {
        const auto bytes = AtomicFile::readAll(m_file);
        const auto read = bytes ? TradeOrderLedgerFile::read(std::string_view(
                                      reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                                : std::nullopt;
        if (!read) {
            setError(error, std::string(kErrorDomain), kErrorUnreadable,
                     fmt::format("the order ledger {} cannot be read", m_file.string()));
            // Kept as it is for a look, and not overwritten.
            m_file.clear();
            unlock();
            return false;
        }
        intents = std::move(*read);
    }
    m_entries.clear();
    for (auto& intent : intents) {
        // Whatever was on its way then is on no link of this run.
        if (isOpen(intent.state)) {
            intent.state = TradeOrderIntent::State::Unknown;
            intent.restored = true;
        }
        intent.link = kEarlierRun;
        m_entries.push_back(Entry{std::move(intent), {}});
    }
    save();
    return true;
}

std::filesystem::path TradeOrderLedger::file() const {
    std::lock_guard guard(m_mutex);
    return m_file;
}

void TradeOrderLedger::save() {
    if (m_file.empty()) {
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
    const std::string text = TradeOrderLedgerFile::write(kept);
    Error error;
    if (!AtomicFile::write(m_file, ByteView(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                           &error)) {
        KQ_LOG_ERROR("the order ledger {} was not written: {}", m_file.string(), error.description);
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
    const std::string& org, const std::string& account, const std::vector<TradeOrderRow>& rows) {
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
    // Each intent, in the order given, takes the earliest row left that fits it.
    const auto pairInOrder = [&](const std::vector<Entry*>& order) {
        std::vector<std::pair<Entry*, const TradeOrderRow*>> pairs;
        std::set<const TradeOrderRow*> used;
        for (Entry* entry : order) {
            const TradeOrderRow* got = nullptr;
            for (const auto& [moment, row] : ordered) {
                if (!used.count(row) && canBe(entry->intent, *row, knownOrders)) {
                    got = row;
                    used.insert(row);
                    break;
                }
            }
            pairs.emplace_back(entry, got);
        }
        return pairs;
    };
    auto pairs = pairInOrder(places);
    const auto accepted = [](const Entry* entry) {
        return entry->intent.state == TradeOrderIntent::State::Accepted && entry->intent.orderId.empty();
    };
    const bool acceptedLeftOut = std::any_of(
        pairs.begin(), pairs.end(), [&](const auto& pair) { return accepted(pair.first) && !pair.second; });
    if (acceptedLeftOut) {
        // An unknown order took a row that an accepted one needed: the accepted ones choose first.
        std::vector<Entry*> order;
        std::copy_if(places.begin(), places.end(), std::back_inserter(order), accepted);
        std::copy_if(places.begin(), places.end(), std::back_inserter(order),
                     [&](const Entry* entry) { return !accepted(entry); });
        pairs = pairInOrder(order);
    }
    return pairs;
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
    {
        std::lock_guard guard(m_mutex);
        std::map<const Entry*, const TradeOrderRow*> found;
        for (const auto& [entry, row] : pairPlaces(org, account, rows)) {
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
            } else if (intent.link == kEarlierRun || intent.link != link) {
                // Its link has ended: the broker has it or never will.
                intent.state = TradeOrderIntent::State::Refused;
            } else {
                // Still on its way, perhaps: a later list tells.
                continue;
            }
            const bool restored = intent.restored;
            auto watchers = takeWatchersIfEnded(*entry);
            TradeOrderIntent told = intent;
            told.restored = restored;
            ended.emplace_back(std::move(watchers), std::move(told));
        }
        save();
    }
    std::vector<TradeOrderIntent> list;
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
    save();
}

}  // namespace kq
