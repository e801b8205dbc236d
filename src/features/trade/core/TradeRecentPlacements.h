#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace kq {

// The new orders the brokers accepted in the last few seconds, by what tells two orders apart for the user:
// broker, account, security, side, price and quantity. The same order again so soon is more often a key or
// click that went on than a second intent, so the confirmation asks before it goes. The confirmations' owner
// keeps one for all the panels it opens; on the monotonic clock; main thread only.
class TradeRecentPlacements {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long an accepted order makes its twin ask.
    static constexpr std::chrono::seconds kWindow{10};

    struct Order {
        std::string org;
        std::string account;
        std::string stockCode;
        std::string side;
        std::string price;
        std::string quantity;
    };

    // The broker accepted `order` now.
    void noteAccepted(const Order& order);
    // An order equal to `order` (prices and quantities compared as numbers) was accepted within the window.
    bool acceptedJustNow(const Order& order) const;

    // The clock the window is counted on; null: the steady clock (tests step one of their own).
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Forgets every order (tests).
    void clear() { m_accepted.clear(); }

private:
    std::chrono::steady_clock::time_point now() const;

    struct Accepted {
        Order order;
        std::chrono::steady_clock::time_point at;
    };
    Clock m_clock;
    std::vector<Accepted> m_accepted;
};

}  // namespace kq
