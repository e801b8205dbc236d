#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MarketClock.h"

namespace kq {

// One place, modify or cancel the user confirmed, with the fields that find it again in today's orders.
struct TradeOrderIntent {
    enum class Kind { Place, Modify, Cancel };
    // Sent: no answer yet. Unknown: the answer is lost (time-out, dropped link) and the broker's lists must
    // tell. Accepted and Refused are final.
    enum class State { Sent, Accepted, Refused, Unknown };

    Kind kind = Kind::Place;
    State state = State::Sent;
    std::string org;
    std::string account;
    std::string marketCode;
    std::string stockCode;
    std::string side;
    std::string price;
    std::string quantity;
    // Modify and cancel: the order they change. Place: the order found for it, once known.
    std::string orderId;
    int32_t msgnum = 0;
    MarketClock::WallTime sentAt{};
    // A reply that came after its time-out accepted it; the row is still to be found.
    bool acceptedLate = false;
};

// A row of today's orders as matching reads it.
struct TradeOrderRow {
    std::string orderId;
    std::string stockCode;
    std::string side;
    std::string price;
    std::string quantity;
    std::string status;
    std::string date;  // as the broker writes it; only its digits are read
    std::string time;
};

// Every order intent of the run, across the sessions of each broker: a session ends with the link, an
// intent whose outcome is unknown does not. Thread-safe; watchers run on the main queue.
class TradeOrderLedger {
public:
    // How far a row's time may lie from the sending and still be the intent's order (the broker's clock and
    // ours differ, and the order may reach it late).
    static constexpr std::chrono::seconds kMatchWindow{120};
    // Generic order states a cancel leaves behind: cancelled, or waiting for the cancel.
    static constexpr int kStateCancelled = 4;
    static constexpr int kStatePendingCancel = 10;

    using Watcher = std::function<void(const TradeOrderIntent&)>;

    // Posted on the main queue for each unknown intent today's orders settled, with the ledger as object and
    // {"org", "order_id" (the row found; empty when none was), "accepted"}: the lists mark that row.
    static constexpr std::string_view kNotificationReconciled = "tradeIntentReconciled";
    static constexpr std::string_view kUserInfoOrg = "org";
    static constexpr std::string_view kUserInfoOrderId = "order_id";
    static constexpr std::string_view kUserInfoAccepted = "accepted";

    static TradeOrderLedger& shared();

    // Files an intent as Sent. Every new session numbers from the start again: an intent is found by its
    // broker and number as the latest one filed with them.
    void record(TradeOrderIntent intent);
    std::optional<TradeOrderIntent> find(const std::string& org, int32_t msgnum) const;
    // The reply's verdict. Only an intent still Sent or Unknown moves; false otherwise.
    bool settle(const std::string& org, int32_t msgnum, bool accepted);
    // No answer came: true when it moved from Sent.
    bool markUnknown(const std::string& org, int32_t msgnum);
    // A reply that came after its time-out: a refusal is final, an acceptance of a new order still has its
    // row to find. False when the intent had ended.
    bool settleLate(const std::string& org, int32_t msgnum, bool accepted);
    // Unknown intents of a broker, oldest first.
    std::vector<TradeOrderIntent> unknown(const std::string& org) const;
    // An unknown new order with these fields: the same one again may be a second order at the broker.
    bool holdsIdentical(const std::string& org, const std::string& account, const std::string& stockCode,
                        const std::string& side, const std::string& price, const std::string& quantity) const;
    // Settles every unknown intent of the account against today's orders and returns them as they ended.
    std::vector<TradeOrderIntent> reconcile(const std::string& org, const std::string& account,
                                            const std::vector<TradeOrderRow>& rows);
    // `watcher` runs once, on the main queue, when the intent ends; at once if it has.
    void whenSettled(const std::string& org, int32_t msgnum, Watcher watcher);

    // Whether the row is what the intent asked the broker for.
    static bool matches(const TradeOrderIntent& intent, const TradeOrderRow& row);
    static bool sameNumber(const std::string& a, const std::string& b);

    // Forgets everything (tests).
    void clear();

private:
    struct Entry {
        TradeOrderIntent intent;
        std::vector<Watcher> watchers;
    };
    // Takes the watchers of an intent that has ended; called under m_mutex.
    std::vector<Watcher> takeWatchersIfEnded(Entry& entry);
    static void notify(std::vector<Watcher> watchers, const TradeOrderIntent& intent);

    // Called under m_mutex.
    Entry* latest(const std::string& org, int32_t msgnum);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;  // guarded by m_mutex; in the order filed
};

}  // namespace kq
