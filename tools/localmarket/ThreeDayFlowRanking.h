#pragma once

#include "localmarket/MarketSimulation.h"
#include "localmarket/MoneyFlowDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

namespace kq::localmarket {

// The ranking of Hong Kong stocks by their money flow over the last 3 days (12012 → 12013), the query the
// developer console offers ready-made. The 17-byte query names the sort field (int32 at 6; -1 and any field
// without a column of its own sort by net inflow), the direction (int8 at 10: 1 or '1' ascending), a total
// that is not read (11) and the page (int16 first row at 13, int16 rows at 15). The reply is a 17-byte head
// with the row count at 15, then 51-byte rows: code (11), int16 days in the period, int16 days with net
// inflow, float32 inflow, outflow, net inflow, amount, net inflow in percent of the amount, change over the
// period in percent (the rankings' 3-day change), turnover rate (0: the market keeps no share counts), price
// and today's change in percent. The 3-day figures are those of MoneyFlowDesk's 3-day totals, as the stock
// page shows them.
class ThreeDayFlowRanking {
public:
    static constexpr int16_t kTypeRequest = 12012;
    static constexpr int16_t kTypeReply = 12013;
    static constexpr size_t kRowSize = 51;
    static constexpr int16_t kMaxRows = 200;
    // Sort fields of the row's figures; any other sorts by net inflow.
    static constexpr int32_t kSortInflow = 1;
    static constexpr int32_t kSortOutflow = 2;
    static constexpr int32_t kSortAmount = 4;
    static constexpr int32_t kSortNetInflowPer = 5;
    static constexpr int32_t kSortChange = 6;

    static std::vector<Bytes> answer(const SecurityUniverse& universe, const MoneyFlowDesk& flows,
                                     const MarketSimulation& simulation, ByteView frame);
};

}  // namespace kq::localmarket
