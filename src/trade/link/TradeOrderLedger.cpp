#include "trade/link/TradeOrderLedger.h"

#include "platform/Decimal.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <set>

namespace kq {
namespace {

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

bool sameFields(const TradeOrderIntent& intent, const std::string& org, const std::string& account,
                const std::string& stockCode, const std::string& side, const std::string& price,
                const std::string& quantity) {
    return intent.kind == TradeOrderIntent::Kind::Place && intent.org == org && intent.account == account &&
           intent.stockCode == stockCode && intent.side == side &&
           TradeOrderLedger::sameNumber(intent.price, price) &&
           TradeOrderLedger::sameNumber(intent.quantity, quantity);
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

TradeMoment TradeOrderLedger::now() const {
    return m_clocks.now();
}

void TradeOrderLedger::setSteadyClock(std::shared_ptr<const Clock> clock) {
    m_clocks.setSteadyClock(std::move(clock));
}

TradeMoment TradeOrderLedger::take(std::optional<TradeMoment> moment) {
    const TradeMoment taken = moment ? *moment : m_clocks.now();
    m_clocks.note(taken);
    return taken;
}

void TradeOrderLedger::loggedInElsewhere(const std::string& org, const std::string& account,
                                         const TradeMoment& from) {
    std::lock_guard guard(m_mutex);
    take(from);
    for (const auto& open : m_elsewhere) {
        if (open.org == org && open.account == account && !open.until) return;
    }
    m_elsewhere.push_back({org, account, from.steady, std::nullopt, std::nullopt, true});
}

void TradeOrderLedger::loggedIn(const std::string& org, const std::string& account, const TradeMoment& sent,
                                const TradeMoment& answered, const TradeBrokerLogin& previous) {
    std::lock_guard guard(m_mutex);
    take(sent);
    take(answered);
    const auto atSteady = answered.steady;
    const auto sentSteady = std::min(sent.steady, atSteady);
    const auto sameAccount = [&](const auto& item) { return item.org == org && item.account == account; };
    // A kick-off is the broker's word that the account was taken elsewhere, whoever it names as the login
    // before ours.
    for (auto& away : m_elsewhere) {
        if (sameAccount(away) && !away.until) away.until = atSteady;
    }
    if (const auto ours = ourLogin(org, account, previous, atSteady)) {
        auto& login = m_logins[*ours];
        // The broker wrote its moment while our request was with it.
        m_clocks.measure(org, *previous.at, *login.sentSteady, *login.atSteady);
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
    m_logins.push_back(
        {org, account, answered.wall, std::min(sent.wall, answered.wall), {}, {}, atSteady, sentSteady});
    save();
}

void TradeOrderLedger::brokerTimeStated(const std::string& org, MarketClock::WallTime broker,
                                        const TradeMoment& sent, const TradeMoment& answered) {
    std::lock_guard guard(m_mutex);
    take(sent);
    take(answered);
    if (m_clocks.measure(org, broker, sent.steady, answered.steady)) save();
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
            m_clocks.within(org, TradeLedgerClocks::secondOf(previous.at), login.sentSteady,
                            login.atSteady) == Within::Yes) {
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

void TradeOrderLedger::linkEnded(const std::string& org, const std::string& account, const TradeMoment& at) {
    std::lock_guard guard(m_mutex);
    take(at);
    for (auto& link : m_ourLinks) {
        if (link.org == org && link.account == account && !link.end) link.end = at.steady;
    }
}

std::optional<TradeOrderLedgerFile::ClockOffset> TradeOrderLedger::clockOffset(const std::string& org) const {
    std::lock_guard guard(m_mutex);
    return m_clocks.offset(org);
}

bool TradeOrderLedger::clockMeasured(const std::string& org) const {
    std::lock_guard guard(m_mutex);
    return m_clocks.measured(org);
}

bool TradeOrderLedger::measureByRow(const TradeOrderIntent& intent, const TradeOrderRow& row) {
    if (intent.kind != TradeOrderIntent::Kind::Place || !intent.sentSteady || !intent.acceptedSteady ||
        intent.orderId.empty() || !sameNumber(row.orderId, intent.orderId)) {
        return false;
    }
    // Sent before the wall clock last stepped: measured again from the next acceptance on.
    if (m_clocks.lastStep() && *intent.sentSteady < *m_clocks.lastStep()) return false;
    const auto moment = brokerMoment(intent.org, row);
    return moment && m_clocks.measure(intent.org, *moment, *intent.sentSteady, *intent.acceptedSteady);
}

std::optional<MarketClock::WallTime> TradeOrderLedger::sendingOnBrokersClock(
    const TradeOrderIntent& intent) const {
    return m_clocks.onBrokersClock(intent.org, intent.sentAt, intent.sentSteady);
}

std::optional<MarketClock::WallTime> TradeOrderLedger::brokerMoment(const std::string& org,
                                                                    const TradeOrderRow& row) const {
    return rowMoment(row, MarketClock::today(m_clocks.brokersNow(org)));
}

void TradeOrderLedger::record(TradeOrderIntent intent) {
    intent.state = TradeOrderIntent::State::Sent;
    std::lock_guard guard(m_mutex);
    if (intent.sentSteady) {
        take(TradeMoment{intent.sentAt, *intent.sentSteady});
    } else {
        intent.sentSteady = take(std::nullopt).steady;
    }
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
    if (entry.intent.isOpen()) {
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
                              const std::string& orderId, std::optional<TradeMoment> answered) {
    std::vector<Watcher> watchers;
    TradeOrderIntent ended;
    {
        std::lock_guard guard(m_mutex);
        Entry* found = latest(org, msgnum, link);
        if (!found || !found->intent.isOpen()) {
            return false;
        }
        const TradeMoment read = take(answered);
        found->intent.state = accepted ? TradeOrderIntent::State::Accepted : TradeOrderIntent::State::Refused;
        if (accepted && found->intent.kind == TradeOrderIntent::Kind::Place) {
            found->intent.acceptedAt = read.wall;
            found->intent.acceptedSteady = read.steady;
            if (!orderId.empty()) found->intent.orderId = orderId;
        }
        // No row tells it: its sending, by what the run that sent it measured of the broker's clock.
        found->intent.brokerAt = sendingOnBrokersClock(found->intent);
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
                                  const std::string& orderId, std::optional<TradeMoment> answered) {
    {
        std::lock_guard guard(m_mutex);
        Entry* found = latest(org, msgnum, link);
        if (!found || !found->intent.isOpen()) {
            return false;
        }
        auto& intent = found->intent;
        if (accepted && intent.kind == TradeOrderIntent::Kind::Place) {
            // The broker took it, yet only its lists tell when on its clock, and which order it became when
            // the reply names none.
            const TradeMoment read = take(answered);
            intent.state = TradeOrderIntent::State::Unknown;
            intent.acceptedLate = true;
            intent.acceptedAt = read.wall;
            intent.acceptedSteady = read.steady;
            if (!orderId.empty()) intent.orderId = orderId;
            save();
            return true;
        }
    }
    return settle(org, msgnum, accepted, link, orderId, answered);
}

bool TradeOrderLedger::dismiss(const std::string& org, int32_t msgnum) {
    std::lock_guard guard(m_mutex);
    Entry* found = latest(org, msgnum);
    if (!found || !found->intent.isOpen()) {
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
            // A late acceptance that named its order has it, though its row is still to be seen.
            if (intent.state == TradeOrderIntent::State::Accepted || intent.acceptedLate)
                known.claimed.insert(intent.orderId);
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
    return m_clocks.within(intent.org, rowsDay, intent.sentSteady,
                           intent.acceptedSteady ? intent.acceptedSteady : intent.sentSteady) != Within::No;
}

bool TradeOrderLedger::timeFits(const TradeOrderIntent& intent, const TradeOrderRow& row) const {
    // Known by number: its row is its own, whenever the broker says it was ordered.
    if (!intent.orderId.empty()) return true;
    // The broker may take a request late, however late: no bound the other way.
    return m_clocks.within(intent.org, TradeLedgerClocks::secondOf(brokerMoment(intent.org, row)),
                           intent.sentSteady, std::nullopt) != Within::No;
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
    const bool measured =
        m_clocks.measured(pairing.places.empty() ? std::string() : pairing.places[0]->intent.org);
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
    const auto moment = TradeLedgerClocks::secondOf(brokerMoment(intent.org, row));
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
        const bool during = m_clocks.within(intent.org, moment, away.from, away.until) != Within::No ||
                            (away.named && moment && moment->until > *away.named->at &&
                             m_clocks.within(intent.org, moment, std::nullopt, away.until) != Within::No);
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
                                   const TradeOrderRow& row, std::optional<TradeMoment> arrived) {
    if (row.orderId.empty()) {
        return false;
    }
    std::lock_guard guard(m_mutex);
    take(arrived);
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
                                                          uint64_t link,
                                                          std::optional<TradeMoment> answered) {
    Told ended;
    Told told;
    {
        std::lock_guard guard(m_mutex);
        take(answered);
        learnFromOurRows(org, rows);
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
    intent.brokerAt = rowMoment ? rowMoment : sendingOnBrokersClock(intent);
    if (row) {
        intent.state = TradeOrderIntent::State::Accepted;
        if (intent.kind == TradeOrderIntent::Kind::Place) intent.orderId = row->orderId;
    } else if (intent.acceptedLate) {
        intent.state = TradeOrderIntent::State::Accepted;
    } else if (lookalike.row) {
        // Not ours to claim nor to call not found: said once, and held until the user decides. Once the user
        // no longer waits for it (or an earlier run's was told), it stays unknown without a word, and the
        // same order again is asked about before it goes. Said once means once: another list, a measure of
        // the broker's clock or a step of ours tells nothing new until its fate is settled.
        if (intent.dismissed || !intent.lookalikeId.empty()) return;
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
    m_ourLinks.clear();
    m_clocks.clear();
    save();
}

}  // namespace kq
