/*
 * Reads a security's ticks and minutes from the market data port, at once or again on each push.
 * The ticks alone decide whether there is a day; missing minutes become an empty list.
 */
#include "features/chart/core/TodayTicksWait.h"

#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/QuoteKinds.h"

namespace kq {

std::optional<TodayTicksWait::Day> TodayTicksWait::held(const MarketDataPort& port, const std::string& code) {
    auto ticks = port.tradeTicks(code);
    if (!ticks) {
        return std::nullopt;
    }
    auto minutes = port.timeSharing(code);
    return Day{std::move(*ticks), minutes ? std::move(*minutes) : std::vector<DayBarDiao>{}};
}

void TodayTicksWait::wait(const std::shared_ptr<MarketDataPort>& port, const std::string& code,
                          PushHandler onPush) {
    // The earlier wait ends first, so calling with a null port also leaves nothing waiting.
    m_pushes.reset();
    if (!port) {
        return;
    }
    std::vector<int16_t> kinds(kRowPushTypes.begin(), kRowPushTypes.end());
    m_pushes =
        port->subscribe({{code}, std::move(kinds), {}},
                        [weak = std::weak_ptr(port), code, onPush = std::move(onPush)](const QuoteUpdate&) {
                            const auto held = weak.lock();
                            if (held && onPush) {
                                onPush(TodayTicksWait::held(*held, code));
                            }
                        });
}

}  // namespace kq
