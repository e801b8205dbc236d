#pragma once

#include "marketdata/model/BarSeries.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/VQMoneyFlowOL.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class RDSMONEYFLOW_ITEM_HISTORYResponse;

// Bars and ticks: the series a chart, a tick list or a money-flow card draws, each a copy of what is held
// now.
class BarsPort {
public:
    virtual ~BarsPort() = default;

    // N-minute bars adjusted as `flag` says; `asker` names the screen to the request a missing history
    // needs (its reply comes under the code). Main thread.
    virtual std::optional<std::vector<DayBarDiao>> minuteBars(const std::string& code, int32_t period,
                                                              int16_t flag, const void* asker) const = 0;
    // Day, week, month or year bars (CHistoryFile::kTypeDay…kTypeYear). Main thread.
    virtual std::optional<BarSeries> dayBars(const std::string& code, int64_t chartingType, int16_t flag,
                                             const void* asker) const = 0;
    // Unadjusted day bars read beside the chart: the chart keeps its bars and its pending history reply. A
    // non-null `asker` asks for the days missing (their reply comes under the code). Main thread.
    virtual std::optional<BarSeries> dayBarsBesideChart(const std::string& code, const void* asker) const = 0;
    // Today's time-sharing series, and that of the last `days` days (main thread).
    virtual std::optional<std::vector<DayBarDiao>> timeSharing(const std::string& code) const = 0;
    virtual std::optional<std::vector<std::vector<DayBarDiao>>> timeSharingDays(const std::string& code,
                                                                                int32_t days,
                                                                                const void* asker) const = 0;

    // Today's ticks, those held back behind a gap included.
    virtual std::optional<CStock::TickList> tradeTicks(const std::string& code) const = 0;
    // The ticks held for the next ticks request (up to a gap in them): the request asks only for the rest.
    virtual std::optional<CStock::TickList> heldTicks(const std::string& code) const = 0;
    // Today's ticks summed per price.
    virtual std::optional<CStock::TickDataHashTable> ticksByPrice(const std::string& code) const = 0;
    // Buy and sell brokers of today's ticks, summed as `type` asks.
    virtual std::optional<CStockBrokerSums::BrokerSums> brokerSums(const std::string& code, int16_t type,
                                                                   double* precision) const = 0;
    virtual CStock::PowerList powerData(const std::string& code) const = 0;
    virtual CStock::HKPowerList hkPowerData(const std::string& code) const = 0;
    // Asks on behalf of `sender` for the day's ticks of `code` after those held (all of them when none are);
    // the answer reaches the subscriptions to its kind.
    virtual void askTodayTicks(const std::string& code, std::weak_ptr<void> sender) = 0;
    // Past days' ticks of a security (yyyymmdd `date`): from the local tick file, else fetched once. The
    // completion gets (done, ticks or none, read from the local file) on the main thread.
    virtual void queryHistoryTicks(
        const std::string& code, int32_t date,
        std::function<void(bool, std::optional<CStock::TickList>, bool)> completion) = 0;

    // Today's money-flow series, and the last money-flow history reply held for the security.
    virtual std::optional<std::vector<VQMoneyFlowOL>> moneyFlows(const std::string& code) const = 0;
    virtual std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse> moneyFlowHistory(
        const std::string& code) const = 0;
};

}  // namespace kq
