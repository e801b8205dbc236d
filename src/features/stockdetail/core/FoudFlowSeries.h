#pragma once

#include "marketdata/model/VQMoneyFlowOL.h"
#include "marketdata/model/records/VQMinutesTime.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kq {

// The running net money flow of one security since the open, one point per minute record, and the
// trading sessions it is drawn over. The money-flow chart draws it; the card builds it from the quote
// model's per-minute records (a stock) or from the server's market rows (an index).
class FoudFlowSeries {
public:
    struct FoudFlowItem {
        int32_t time = 0;  // the source record's time, kept as given
        float vol = 0;     // all inflows so far minus all outflows so far, each by absolute value
    };
    // One session, HHmmss.
    struct TradeTime {
        int32_t start = 0;
        int32_t end = 0;
    };
    struct Range {
        float absMin = 0;
        float absMax = 0;
    };

    FoudFlowSeries() = default;
    // Sums in single precision, record by record, never reset within the series.
    FoudFlowSeries(const std::vector<VQMoneyFlowOL>& records, const std::vector<VQMinutesTime>& sessions);

    const std::vector<FoudFlowItem>& arrayData() const { return m_arrayData; }
    const std::vector<TradeTime>& arrayTradeTime() const { return m_arrayTradeTime; }
    // The caption's figure: the last point's net flow, 0 without points.
    float stockNumber() const { return m_stockNumber; }

    // The smallest and largest net flow; nothing for an empty series.
    std::optional<Range> calculateAbsMax() const;
    // Whether a line may be drawn: two points or more, a range that is neither zero nor non-finite.
    static bool canDrawLine(size_t points, const Range& range);

    // Whole minutes of a session (seconds ignored); 0 when either end is no time of day.
    static int32_t calculateMinute(const TradeTime& session);
    int32_t calculateTradeMinute() const;
    // Points of x per trading minute over `width` points; 0 for no minutes.
    static float calculateTradeMinuteWith(int32_t minutes, float width = kPlotWidth);

    static constexpr float kPlotWidth = 250;

private:
    std::vector<FoudFlowItem> m_arrayData;
    std::vector<TradeTime> m_arrayTradeTime;
    float m_stockNumber = 0;
};

}  // namespace kq
