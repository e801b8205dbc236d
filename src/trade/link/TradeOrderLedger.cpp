#include "trade/link/TradeOrderLedger.h"

#include "platform/Decimal.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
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

bool open(TradeOrderIntent::State state) {
    return state == TradeOrderIntent::State::Sent || state == TradeOrderIntent::State::Unknown;
}

}  // namespace

TradeOrderLedger& TradeOrderLedger::shared() {
    // Never destroyed: a thread may still read it while static destructors run (platform/Immortal.h).
    static TradeOrderLedger& ledger = *new TradeOrderLedger();
    return ledger;
}

void TradeOrderLedger::record(TradeOrderIntent intent) {
    intent.state = TradeOrderIntent::State::Sent;
    std::lock_guard guard(m_mutex);
    m_entries.push_back(Entry{std::move(intent), {}});
}

TradeOrderLedger::Entry* TradeOrderLedger::latest(const std::string& org, int32_t msgnum) {
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        if (it->intent.msgnum == msgnum && it->intent.org == org) {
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
    if (open(entry.intent.state)) {
        return {};
    }
    return std::exchange(entry.watchers, {});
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

bool TradeOrderLedger::settle(const std::string& org, int32_t msgnum, bool accepted) {
    std::vector<Watcher> watchers;
    TradeOrderIntent ended;
    {
        std::lock_guard guard(m_mutex);
        Entry* found = latest(org, msgnum);
        if (!found || !open(found->intent.state)) {
            return false;
        }
        found->intent.state = accepted ? TradeOrderIntent::State::Accepted : TradeOrderIntent::State::Refused;
        watchers = takeWatchersIfEnded(*found);
        ended = found->intent;
    }
    notify(std::move(watchers), ended);
    return true;
}

bool TradeOrderLedger::markUnknown(const std::string& org, int32_t msgnum) {
    std::lock_guard guard(m_mutex);
    Entry* found = latest(org, msgnum);
    if (!found || found->intent.state != TradeOrderIntent::State::Sent) {
        return false;
    }
    found->intent.state = TradeOrderIntent::State::Unknown;
    return true;
}

bool TradeOrderLedger::settleLate(const std::string& org, int32_t msgnum, bool accepted) {
    {
        std::lock_guard guard(m_mutex);
        Entry* found = latest(org, msgnum);
        if (!found || !open(found->intent.state)) {
            return false;
        }
        auto& intent = found->intent;
        if (accepted && intent.kind == TradeOrderIntent::Kind::Place) {
            // The broker took it, yet only its lists tell which order it became.
            intent.state = TradeOrderIntent::State::Unknown;
            intent.acceptedLate = true;
            return true;
        }
    }
    return settle(org, msgnum, accepted);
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
        const TradeOrderIntent& intent = entry.intent;
        return intent.state == TradeOrderIntent::State::Unknown &&
               intent.kind == TradeOrderIntent::Kind::Place && intent.org == org &&
               intent.account == account && intent.stockCode == stockCode && intent.side == side &&
               sameNumber(intent.price, price) && sameNumber(intent.quantity, quantity);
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

bool TradeOrderLedger::matches(const TradeOrderIntent& intent, const TradeOrderRow& row) {
    switch (intent.kind) {
    case TradeOrderIntent::Kind::Place: {
        if (row.stockCode != intent.stockCode || row.side != intent.side ||
            !sameNumber(row.price, intent.price) || !sameNumber(row.quantity, intent.quantity)) {
            return false;
        }
        const auto moment = rowMoment(row, intent.sentAt);
        return !moment ||
               (*moment >= intent.sentAt - kMatchWindow && *moment <= intent.sentAt + kMatchWindow);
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

std::vector<TradeOrderIntent> TradeOrderLedger::reconcile(const std::string& org, const std::string& account,
                                                          const std::vector<TradeOrderRow>& rows) {
    std::vector<std::pair<std::vector<Watcher>, TradeOrderIntent>> ended;
    {
        std::lock_guard guard(m_mutex);
        // A row found for one new order is not found again for another.
        std::set<std::string> claimed;
        for (const auto& entry : m_entries) {
            if (entry.intent.org == org && entry.intent.kind == TradeOrderIntent::Kind::Place &&
                entry.intent.state == TradeOrderIntent::State::Accepted && !entry.intent.orderId.empty()) {
                claimed.insert(entry.intent.orderId);
            }
        }
        const auto ofAccount = [&](TradeOrderIntent::State state) {
            std::vector<Entry*> list;
            for (auto& entry : m_entries) {
                if (entry.intent.org == org && entry.intent.account == account &&
                    entry.intent.state == state) {
                    list.push_back(&entry);
                }
            }
            std::sort(list.begin(), list.end(),
                      [](const Entry* a, const Entry* b) { return a->intent.sentAt < b->intent.sentAt; });
            return list;
        };
        // New orders the broker accepted in their replies own a row each first: an equal order in the list
        // is theirs before it can be an unknown one's.
        for (Entry* entry : ofAccount(TradeOrderIntent::State::Accepted)) {
            TradeOrderIntent& intent = entry->intent;
            if (intent.kind != TradeOrderIntent::Kind::Place || !intent.orderId.empty()) {
                continue;
            }
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const TradeOrderRow& candidate) {
                return !claimed.count(candidate.orderId) && matches(intent, candidate);
            });
            if (row != rows.end()) {
                intent.orderId = row->orderId;
                claimed.insert(row->orderId);
            }
        }
        for (Entry* entry : ofAccount(TradeOrderIntent::State::Unknown)) {
            TradeOrderIntent& intent = entry->intent;
            // A modify or cancel names its order, which a new order's intent owns.
            const bool placing = intent.kind == TradeOrderIntent::Kind::Place;
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const TradeOrderRow& candidate) {
                return (!placing || !claimed.count(candidate.orderId)) && matches(intent, candidate);
            });
            if (row != rows.end()) {
                intent.state = TradeOrderIntent::State::Accepted;
                if (intent.kind == TradeOrderIntent::Kind::Place) {
                    intent.orderId = row->orderId;
                    claimed.insert(row->orderId);
                }
            } else {
                intent.state = intent.acceptedLate ? TradeOrderIntent::State::Accepted
                                                   : TradeOrderIntent::State::Refused;
            }
            ended.emplace_back(takeWatchersIfEnded(*entry), intent);
        }
    }
    std::vector<TradeOrderIntent> list;
    for (auto& [watchers, intent] : ended) {
        notify(std::move(watchers), intent);
        MainQueue::shared().async([this, org = intent.org, orderId = intent.orderId,
                                   accepted = intent.state == TradeOrderIntent::State::Accepted] {
            NotificationCenter::defaultCenter().post(std::string(kNotificationReconciled), this,
                                                     {{std::string(kUserInfoOrg), org},
                                                      {std::string(kUserInfoOrderId), orderId},
                                                      {std::string(kUserInfoAccepted), accepted}});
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
        watchers = takeWatchersIfEnded(*found);
        ended = found->intent;
    }
    notify(std::move(watchers), ended);
}

void TradeOrderLedger::clear() {
    std::lock_guard guard(m_mutex);
    m_entries.clear();
}

}  // namespace kq
