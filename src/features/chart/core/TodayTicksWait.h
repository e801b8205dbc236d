#pragma once

#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/port/KQSubscription.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class MarketDataPort;

// Today's ticks and minutes of a security as the service holds them, or a wait for them: the ticks reach
// the cache with the security's pushes, so each push looks again.
class TodayTicksWait {
public:
    struct Day {
        CStock::TickList ticks;
        std::vector<DayBarDiao> minutes;
    };
    // After each push of the awaited security: the day once the cache holds its ticks, nothing before.
    using PushHandler = std::function<void(const std::optional<Day>& day)>;

    // The day of `code` held now; nothing while the cache holds no ticks of it.
    static std::optional<Day> held(const MarketDataPort& port, const std::string& code);

    // `onPush` hears of every row push of `code` until stop() or the next wait(). The port outlives it.
    void wait(const std::shared_ptr<MarketDataPort>& port, const std::string& code, PushHandler onPush);
    void stop() { m_pushes.reset(); }
    bool isWaiting() const { return static_cast<bool>(m_pushes); }

private:
    KQSubscription m_pushes;
};

}  // namespace kq
