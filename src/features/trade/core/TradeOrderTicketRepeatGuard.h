#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace kq {

// Turns away a submission that follows the last accepted one too quickly (a double click, Return held down).
// The window counts from the last accepted submission only, on the monotonic clock, so a wall-clock change
// never lets a repeat through or blocks a fresh order.
class TradeOrderTicketRepeatGuard {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kWindow{500};

    explicit TradeOrderTicketRepeatGuard(Clock clock = nullptr);

    // True when this submission is refused (within the window of the last accepted one; exactly at the
    // window's end still counts as within). An accepted submission starts a new window.
    bool refuse();

    // Refused quick repeats since creation.
    int refusedCount() const { return m_refused; }

private:
    Clock m_clock;
    std::optional<std::chrono::steady_clock::time_point> m_recentlyClickTime;
    int m_refused = 0;
};

}  // namespace kq
