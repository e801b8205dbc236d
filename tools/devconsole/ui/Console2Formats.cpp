/*
 * Turns ticks, item reports, broker queues and download progress into the text that console 2
 * shows. The tick functions share one line builder and differ in how they print the shares, and
 * the list functions join such lines from the last tick to the first. They are pure functions that
 * keep no state.
 */
#include "devconsole/ui/Console2Formats.h"

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemTradeTick.h"

#include <cmath>
#include <cstdio>

namespace kq::devconsole {

namespace {

constexpr int16_t kOuterSide = -1;
constexpr int16_t kInnerSide = 1;
constexpr int16_t kEmptyBrokerPlace = 32767;

std::string formatted(const char* format, auto... values) {
    // The first pass only measures and the second writes. For 12.5 with "%.2f" the size is 5, the
    // string gets 5 characters, and the ending zero falls in the slot the string already keeps
    // behind them. A negative size, snprintf's error, gives an empty text. The values must match
    // the format exactly, which is why callers cast to double and long long.
    const int size = std::snprintf(nullptr, 0, format, values...);
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, values...);
    return text;
}

std::string tickLine(const ItemTradeTick& tick, const char* sharesFormat) {
    return formatted("time:%d  price:%.2f shares:", tick.time(), static_cast<double>(tick.price())) +
           formatted(sharesFormat, tick.shares()) + " " + tickDirectionMark(tick.inOutFlag()) +
           formatted(" turnover:%.2f", tick.turnover());
}

}  // namespace

std::string tickDirectionMark(int16_t inOutFlag) {
    if (inOutFlag == kOuterSide) return "↑";
    if (inOutFlag == kInnerSide) return "↓";
    return {};
}

std::string tickListLine(const ItemTradeTick& tick) {
    return tickLine(tick, "%f");
}

std::string pushedTickLine(const ItemTradeTick& tick) {
    return tickLine(tick, "%.2f");
}

std::string olderTickLine(const ItemTradeTick& tick) {
    // Shares are rounded to the nearest whole number with halves away from zero, so 2.5 is printed
    // as 3.
    return formatted("time:%d %c  price:%.2f shares:%lld ", tick.time(), tick.type(),
                     static_cast<double>(tick.price()), static_cast<long long>(std::llround(tick.shares()))) +
           tickDirectionMark(tick.inOutFlag()) + formatted("  turnover:%.2f", tick.turnover());
}

std::string tickListText(const Console2Ticks& ticks) {
    std::string text;
    // Null entries are skipped and leave no blank line.
    for (auto tick = ticks.rbegin(); tick != ticks.rend(); ++tick)
        if (*tick) text += tickListLine(**tick) + "\n";
    return text;
}

std::string olderTickText(const Console2Ticks& ticks) {
    std::string text;
    for (auto tick = ticks.rbegin(); tick != ticks.rend(); ++tick)
        if (*tick) text += olderTickLine(**tick) + "\n";
    return text;
}

std::string snapshotText(const ItemReport* report) {
    if (!report) return "证券名称：()\n";
    // A report without a name still prints its code, with nothing before the bracket.
    return "证券名称：" + report->stockName().value_or("") + "(" + report->stockCode() + ")\n" +
           report->description();
}

std::string clickQuoteReportText(const ItemReport& report) {
    return "证券名称：" + report.stockName().value_or("") + "(" + report.stockCode() + ") " +
           report.marketStates() + report.description();
}

std::string brokerLines(const std::array<int16_t, 40>& queue) {
    // Without the broker-number table a broker is shown by its number alone.
    std::string lines;
    for (const int16_t number : queue)
        lines += (number == kEmptyBrokerPlace ? std::string("***") : std::to_string(number)) + "\n";
    return lines;
}

std::string downloadProgressText(const std::string& text, float fraction) {
    // The fraction runs from 0 to 1 and is shown without decimals: 0.256 becomes "26%".
    return text + formatted("%.0f%%", static_cast<double>(fraction) * 100.0);
}

}  // namespace kq::devconsole
