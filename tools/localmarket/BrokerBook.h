#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "localmarket/BrokerSettings.h"
#include "localmarket/BrokerWords.h"
#include "localmarket/SecurityUniverse.h"

#include <nlohmann/json_fwd.hpp>

namespace kq::localmarket {

// The local broker's back office: the accounts with their cash per currency and their positions, the
// orders and fills of the run. An open limit order fills against the simulated market: when a trade goes
// through its price it takes that trade's volume at most, so a large order fills in parts. A market order
// carries no price and fills in full at once at the last price; an auction order carries none either and
// fills at the next trade's price, a buy holding cash at the last price meanwhile. A stop-loss order waits,
// holding as a limit order does, until a trade reaches its trigger (at or above it for a buy, at or below it
// for a sell); it then becomes a limit order at its price, which that same trade may fill. No fees are
// charged, so a fill moves cash by exactly price times quantity. Thread-safe.
class BrokerBook {
public:
    // Generic order states.
    static constexpr int kRejected = -1;
    static constexpr int kQueued = 1;
    static constexpr int kPartial = 2;
    static constexpr int kFilled = 3;
    static constexpr int kCancelled = 4;
    // A stop-loss order waiting for its trigger.
    static constexpr int kWaitingTrigger = 5;
    // Beyond these an amount could pass the 64-bit range.
    static constexpr int64_t kMaxQuantity = 100'000'000;
    static constexpr int64_t kMaxPrice = 1'000'000LL * 10000;
    // The order types (`trade_type`) that carry no price.
    static constexpr const char* kAuctionType = "3";
    static constexpr const char* kMarketType = "6";
    static constexpr const char* kLimitType = "2";
    static constexpr const char* kStopLossType = "4";
    static constexpr const char* kBaseCurrency = "HKD";
    static bool isUnpriced(const std::string& tradeType) {
        return tradeType == kAuctionType || tradeType == kMarketType;
    }

    struct Order {
        std::string orderId;
        std::string account;
        size_t security = 0;
        std::string marketCode;
        std::string stockCode;  // as the link writes it: without the market letter
        std::string currency;
        int side = 1;  // 1 buy, 2 sell
        int64_t price = 0;
        int64_t quantity = 0;
        int64_t filledQuantity = 0;
        int64_t filledAmount = 0;
        int status = kQueued;
        std::string tradeType;
        std::string date;  // yyyy/MM/dd, China time
        std::string time;  // HH:mm:ss
        int64_t frozen = 0;  // cash held for the rest of a buy
        int64_t stopPrice = 0;  // a stop-loss order's trigger; 0 for every other order

        bool open() const { return status == kQueued || status == kPartial || status == kWaitingTrigger; }
        int64_t averageFilledPrice() const { return filledQuantity ? filledAmount / filledQuantity : 0; }
    };
    struct Fill {
        std::string tradeId;
        Order order;  // as the fill left it
        int64_t quantity = 0;
        int64_t price = 0;
        std::string date{};
        std::string time{};
    };
    struct Position {
        size_t security = 0;
        std::string marketCode;
        std::string stockCode;
        std::string currency;
        int64_t quantity = 0;
        int64_t cost = 0;  // total, in money units
        int64_t pendingSell = 0;
        int64_t todayBuy = 0;
        int64_t todaySell = 0;
    };
    struct Cash {
        std::string currency;
        int64_t balance = 0;
        int64_t frozen = 0;
        int64_t available() const { return balance - frozen; }
    };
    // What a request or a trade changed, for the pushes.
    struct Change {
        std::string account;
        Order order;
        std::optional<Fill> fill;
    };
    struct Outcome {
        bool ok = false;
        BrokerWords error;
        std::optional<Change> change;
    };

    BrokerBook(const SecurityUniverse& universe, const BrokerSettings& settings);

    // Keeps the book in `file`: what an earlier run left there replaces the seeded book, and every change is
    // written to it before the call that made it returns, so before the desk answers. A file that cannot be
    // read is left alone and refused with `error`.
    bool keepIn(std::filesystem::path file, std::string* error);

    bool hasAccount(const std::string& account) const;
    std::optional<BrokerSettings::LoginRoute> route(const std::string& account) const;
    // The login password, which the login checks.
    bool checkPassword(const std::string& account, const std::string& password) const;
    // The trade password alone, which the trade-password prompt checks; false while none is set.
    bool checkTradePassword(const std::string& account, const std::string& password) const;
    // The password an order or a money move carries: the terminal holds the one typed at its login, and
    // replaces it with a trade password typed at an order's confirmation, so either of the two is the
    // holder's.
    bool checkRequestPassword(const std::string& account, const std::string& password) const;
    // True for an account whose route gives it a trade password of its own, set apart from its login
    // password by the password step; every other account has one password for both.
    bool keepsTradePasswordApart(const std::string& account) const;
    // Whether the route's password step is still ahead (forced change, password to set, expiring).
    bool needsPasswordStep(const std::string& account) const;
    // False while an account of a route without a trade password has not set one.
    bool hasTradePassword(const std::string& account) const;
    // Changes the trade password; `old` is not asked for an account whose password is still to be set.
    bool changePassword(const std::string& account, const std::string& old, const std::string& newPassword,
                        BrokerWords* error);

    // A forgotten password replaced after the broker's own checks; the password rules of a change apply.
    bool resetPassword(const std::string& account, const std::string& newPassword, std::string* error);
    // Holds `delta` more of the account's cash in `currency` (releases it when negative), for business
    // outside the order book; refused when it would hold more than is available.
    bool holdCash(const std::string& account, const std::string& currency, int64_t delta, BrokerWords* error);

    // `stopPrice` is a stop-loss order's trigger; other orders ignore it.
    Outcome place(const std::string& account, const std::string& marketCode, const std::string& stockCode,
                  const std::string& side, const std::string& price, const std::string& quantity,
                  const std::string& tradeType, const std::string& stopPrice = {});
    Outcome modify(const std::string& account, const std::string& orderId, const std::string& price,
                   const std::string& quantity);
    Outcome cancel(const std::string& account, const std::string& orderId);
    // A simulated trade of `shares` at `price`: the stop-loss orders it triggers, then the fills it makes.
    std::vector<Change> trade(size_t security, double price, int64_t shares);

    std::vector<Order> orders(const std::string& account) const;
    std::vector<Fill> fills(const std::string& account) const;
    std::vector<Position> positions(const std::string& account) const;
    // The account's cash per currency, the base currency first.
    std::vector<Cash> cash(const std::string& account) const;
    // The last trade price of a security in money units; 0 before any trade (the previous close).
    int64_t lastPrice(size_t security) const;

    // The security of a link market code and code; nothing when unknown.
    std::optional<size_t> security(const std::string& marketCode, const std::string& stockCode) const;
    const SecurityUniverse& universe() const { return m_universe; }
    static std::string marketCodeOf(SecurityUniverse::Exchange exchange);
    static std::string currencyOf(SecurityUniverse::Exchange exchange);
    static const char* statusName(int status);
    static const char* statusNameInEnglish(int status);
    // Today's date (yyyy/MM/dd) and time (HH:mm:ss) in China time, by the books' clock.
    static std::pair<std::string, std::string> chinaNow();
    // The clock every book of the process stamps its orders and lists its days by; the system's when null
    // (tests move one of their own).
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    static void setClock(WallClock clock);

private:
    struct Account {
        std::string password;       // the login password
        std::string tradePassword;  // empty while the account has none
        BrokerSettings::LoginRoute route = BrokerSettings::LoginRoute::Plain;
        bool passwordStepDone = false;
        std::map<std::string, Cash> cash;
        std::map<size_t, Position> positions;
    };

    Outcome reject(Account& account, const std::string& accountId, Order order, BrokerWords error);
    Position& position(Account& account, size_t security);
    // Fills `quantity` of the order at `price` (money units).
    void applyFill(Account& account, Order& order, int64_t quantity, int64_t price);
    // Under m_mutex: books a fill of the order and returns its change.
    Change fillLocked(Order& order, int64_t quantity, int64_t price);
    int64_t lastPriceLocked(size_t security) const;
    Order* findOrder(const std::string& account, const std::string& orderId);
    // Orders and fills of the past week for every account, so that the history lists have rows.
    void seedPastWeek();
    // Under m_mutex. Throws on records that are not a book; the book is then unchanged.
    void loadLocked(const std::vector<nlohmann::json>& records);
    // Under m_mutex: appends the account's state, the order and the fill (each when given) and the numbers.
    void recordLocked(const std::string& accountId, const Order* order = nullptr, const Fill* fill = nullptr);

    const SecurityUniverse& m_universe;
    mutable std::mutex m_mutex;
    std::map<std::string, Account> m_accounts;  // guarded by m_mutex
    std::vector<Order> m_orders;                 // guarded by m_mutex
    std::vector<Fill> m_fills;                   // guarded by m_mutex
    std::map<size_t, int64_t> m_lastPrices;      // guarded by m_mutex
    uint64_t m_nextOrder = 10000001;             // guarded by m_mutex
    uint64_t m_nextTrade = 50000001;             // guarded by m_mutex
    std::optional<std::filesystem::path> m_file;  // guarded by m_mutex
    std::unique_ptr<std::ofstream> m_journal;     // guarded by m_mutex; appends to m_file
};

}  // namespace kq::localmarket
