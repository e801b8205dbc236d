#pragma once

#include "marketdata/model/BarSeries.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/VQMoneyFlowOL.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/VQMinutesTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class CBnFile;
class CExtDataFile;
class CGroupFile;
class ItemBaseInfo;
class ItemReport;
class KQDarkPool;
class RDSMONEYFLOW_ITEM_HISTORYResponse;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class VEZ_FinanceDY;
class VQWarrantInfo;

// The read side of the quote model by security code: what screens ask the market-data manager, which answers
// from its quote cache. A code the model does not hold answers none, false, 0 or an empty list; the market
// date falls back to today's local date.
//
// Any thread may ask. Tick answers are copies taken under the security's lock. The chart series (day, minute,
// time-sharing and money-flow bars) come from the shared history engine, which caches one security at a time:
// ask for them on the main queue only, where the charts run one after another.
class KQCacheProtocol {
public:
    using TickList = CStock::TickList;
    using Bars = std::vector<DayBarDiao>;
    using SessionList = std::vector<VQMinutesTime>;
    using MoneyFlowSeries = std::vector<VQMoneyFlowOL>;

    virtual ~KQCacheProtocol() = default;

    virtual std::shared_ptr<ItemBaseInfo> basInfoOfStockCode(const std::string& stockCode) const = 0;
    virtual std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const = 0;
    virtual std::shared_ptr<VQWarrantInfo> warrantInfoOfStockCode(const std::string& stockCode) const = 0;
    // None until a finance-property reply arrived.
    virtual std::shared_ptr<VEZ_FinanceDY> financeDYOfStockCode(const std::string& stockCode) const = 0;
    virtual std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> NIGHTTRADEROfStockCode(
        const std::string& stockCode) const = 0;
    virtual CStock::PowerList powerDataOfStockCode(const std::string& stockCode) const = 0;
    virtual CStock::HKPowerList hkPowerDataOfStockCode(const std::string& stockCode) const = 0;
    // The contiguous tick pool, which the next today's-ticks request continues.
    virtual std::optional<TickList> getRequestTickDataOfStockCode(const std::string& stockCode) const = 0;
    // Today's ticks, those held back behind a gap included.
    virtual std::optional<TickList> itemTradeTickOfStockCode(const std::string& stockCode) const = 0;
    // Null for a code the model does not hold.
    virtual nlohmann::json trendDicOfStockCode(const std::string& stockCode) const = 0;
    virtual void setTrendDic(const nlohmann::json& trendDic, const std::string& stockCode) = 0;
    virtual std::shared_ptr<const CGroupFile> groupFile() const = 0;
    virtual std::shared_ptr<CExtDataFile> ExtDataFile() const = 0;
    // The grey-market calendar of the security's market.
    virtual std::shared_ptr<KQDarkPool> darkPoolWithStockCode(const std::string& stockCode) const = 0;
    // The security trades on the grey market on its market's date.
    virtual bool isAnpanForStockCode(const std::string& stockCode) const = 0;
    // yyyymmdd: the market's date, today's local date while the market has none or the code is unknown.
    virtual int32_t marketDateWithStockCode(const std::string& stockCode) const = 0;
    // HHmmss of the market's latest frame of its date.
    virtual int32_t marketTimeWithStockCode(const std::string& stockCode) const = 0;
    virtual int64_t getAllMarketsCount() const = 0;
    // Today's trading periods in HHmmss, and those valid on a past date (yyyymmdd).
    virtual SessionList getOpenTimeWithStockCode(const std::string& stockCode) const = 0;
    virtual SessionList getHistoryOpenTimeWithStockCode(const std::string& stockCode, int64_t date,
                                                        bool anpan) const = 0;
    // The same in seconds of the day.
    virtual SessionList getOpenTime_TotalMinutes_WithStockCode(const std::string& stockCode) const = 0;
    virtual SessionList getStockHisOpenTime_TotalMinutes_WithStockCode(const std::string& stockCode,
                                                                       int64_t date) const = 0;
    virtual bool isOpenMarketWithStockCode(const std::string& stockCode,
                                           float toleranceSeconds = 0) const = 0;

    // --- Chart series, main queue only. `sender` names the asking screen to the request layer (a day or
    // minute history the engine lacks is asked for, and arrives through the subscribers); never dereferenced.

    // Day, week, month or year bars (CHistoryFile::kTypeDay…kTypeYear), adjusted as `flag` says.
    virtual std::optional<BarSeries> getItemChartingWithStockCode(const std::string& stockCode,
                                                                  int64_t chartingType, int16_t flag,
                                                                  const void* sender) const = 0;
    // Unadjusted day bars of a security for a reader beside the chart: the history engine's current stock
    // stays, so the chart's bars and its pending history reply are not taken from it.
    virtual std::optional<BarSeries> getItemDayBarsBesideChartWithStockCode(const std::string& stockCode,
                                                                            const void* sender) const = 0;
    // N-minute bars.
    virtual std::optional<Bars> getItemChartingMinutesWithStockCode(const std::string& stockCode,
                                                                    int32_t period, int16_t flag,
                                                                    const void* sender) const = 0;
    // Today's time-sharing series.
    virtual std::optional<Bars> getItemFSDataWithStockCode(const std::string& stockCode) const = 0;
    // The time-sharing series of the last `period` days.
    virtual std::optional<std::vector<Bars>> getMultipleFSDataWithStockCode(const std::string& stockCode,
                                                                            int32_t period,
                                                                            const void* sender) const = 0;
    virtual std::optional<MoneyFlowSeries> getItemMoneyFlowWithStockCode(
        const std::string& stockCode) const = 0;
    // The last money-flow history reply.
    virtual std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> getItemHistoryMoneyflowWithStockCode(
        const std::string& stockCode) const = 0;
    // Buy and sell brokers of today's ticks, summed as `type` asks.
    virtual std::optional<CStockBrokerSums::BrokerSums> getAllBrokerWithStockCode(
        const std::string& stockCode, const CBnFile& names, int16_t type, double* precision) const = 0;
    // Today's ticks summed per price.
    virtual std::optional<CStock::TickDataHashTable> getTickDataHashTableWithStockCode(
        const std::string& stockCode) const = 0;
};

}  // namespace kq
