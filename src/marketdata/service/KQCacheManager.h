#pragma once

#include "marketdata/model/CStockBrokerTallies.h"
#include "marketdata/service/KQCacheProtocol.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace kq {

class CMarketGroup;
class KQCacheManagerDelegate;
struct ReferenceTables;
class RDSEXTDATA_IN_TELETEXTResponse;
class RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response;
class RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse;
class RESPONSEIndexDataExt;
class VEZBaseResponse;
class VEZItemHisDataDayResponse;
class VEZItemHisDataMinuteResponse;
class VEZItemTodayTradeTicksExtResponse;
class VEZQueryPageSnapShotResponse;
class VEZ_ComboSeries_QueryItemSnapshot_Response;
class VEZ_ITEM_PROPS_Response;
class VEZ_VAZFrame_PushItemData;

// The quote cache of the market-data manager: the markets and their securities, the group file and the
// extension-data file, built from the local reference files after a download and emptied on a reset.
//
// The connection's reader updates the model while the main thread reads it and a reset may empty it: the
// model is swapped whole under a lock, never emptied in place, so a reader holding the group of a moment
// keeps a consistent one. Updates take no cache-wide lock beyond that pointer read: each applies under its
// security's own lock.
class KQCacheManager : public KQCacheProtocol {
public:
    // The next frame subject to the day check starts a day change, after this pause on the connection's
    // reader.
    static constexpr std::chrono::seconds kSimulatedDayPause{3};

    // Over the reference tables its maker hands it, required (std::invalid_argument without them): the
    // markets load from them and the free texts are translated by them from the first frame on.
    explicit KQCacheManager(std::shared_ptr<ReferenceTables> tables);
    ~KQCacheManager() override;
    KQCacheManager(const KQCacheManager&) = delete;
    KQCacheManager& operator=(const KQCacheManager&) = delete;

    // Other tables in place of those it holds, as the service gets them; null is refused
    // (std::invalid_argument), as the service hands its own empty ones once the owner frees the run's.
    void useReferenceTables(std::shared_ptr<ReferenceTables> tables);
    std::shared_ptr<ReferenceTables> referenceTables() const;

    // The group file and the extension-data file, from the unpacked reference files.
    void loadFile();
    void loadGroupFile();
    // Builds the markets afresh and lets each load its data files.
    void loadDatas();
    void createMarketGroups();
    // Drops every market and security; the readers stay.
    void clean();

    // Applies a parsed reply or push to its security, on the thread that parsed it. A dated quote frame
    // of a new trading day of its market is not applied: the delegate is told instead. Other types, and
    // codes the model does not hold, change nothing.
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response);

    // --- The routes' handlers, each on the thread that parsed the message; a code the model does not hold
    // changes nothing.

    // Completed history replies go to the shared history engine, which keeps the current chart's bars.
    void onReceiveVEZItemHisDataDayResponse(const VEZItemHisDataDayResponse& response);
    void onReceiveVEZItemHisDataMinuteResponse(const VEZItemHisDataMinuteResponse& response);
    // The translated free text, and the offer price a text "…OFFER PRICE:…HK$12.50 …" names.
    void onRDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse(
        const RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse& response);
    void onReceiveRDSEXTDATA_IN_TELETEXTResponse(const RDSEXTDATA_IN_TELETEXTResponse& response);
    // Dropped when its properties make no finance record.
    void onReceiveVEZ_ITEM_PROPS_Response(const VEZ_ITEM_PROPS_Response& response);
    // Today's-ticks reply (11036), after the day check.
    void onReceiveVEZItemTodayTradeTicksExtResponse(const VEZItemTodayTradeTicksExtResponse& response);
    // A tick push (11040): no day check, the model moves the market's date with the tick. 1 when kept.
    int16_t appendTickDataWithResponse(const VEZItemTodayTradeTicksExtResponse& response);
    // The full quote (11037), after the day check.
    void onReceiveRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response(
        const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response& response);
    void onReceiveTTFRAME_DATA_NIGHTTRADE(
        const std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse>& response);
    void setItemHistoryMoneyflow(const std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse>& response,
                                 const std::string& stockCode);
    // `element` for the member counts (13005, 13006).
    void setReportDataWithResponseIndexDataEx(const RESPONSEIndexDataExt& response, bool element);
    // Every row gets its security's name (empty for a code the model lacks) before the screens see it, and
    // is applied to its security.
    void onReceiveVEZQueryPageSnapShotResponse(const VEZQueryPageSnapShotResponse& response);
    void onReceiveVEZ_ComboSeries_QueryItemSnapshot_ResponseData(
        const VEZ_ComboSeries_QueryItemSnapshot_Response& response);
    void onReceiveComboSeries_PushItemData(const VEZ_VAZFrame_PushItemData& response);

    // True when the frame belongs to a new trading day (or a simulated one) and must not be applied.
    bool checkOtherDayWithTime(int32_t time, int32_t newDay, CStock* stock);
    // Makes the next day check start a day change (the developer console's switch). Process-wide.
    static void setSimulateOtherDayPending(bool pending);
    // Reads and clears the switch, for the older manager's float-frame handler.
    static bool takeSimulateOtherDayPending();

    std::shared_ptr<KQCacheManagerDelegate> delegate() const;
    void setDelegate(std::weak_ptr<KQCacheManagerDelegate> delegate);
    // The newest trading date a day change was announced for; only ever raised.
    int32_t date() const { return m_date; }
    // Tests: a model of their own.
    void setMarketGroup(std::shared_ptr<CMarketGroup> group);

    // The security of a code; never made here.
    std::shared_ptr<CStock> stockOfStockCode(const std::string& stockCode) const;
    std::shared_ptr<CMarketGroup> marketGroup() const;

    // --- KQCacheProtocol
    std::shared_ptr<ItemBaseInfo> basInfoOfStockCode(const std::string& stockCode) const override;
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const override;
    std::shared_ptr<VQWarrantInfo> warrantInfoOfStockCode(const std::string& stockCode) const override;
    std::shared_ptr<VEZ_FinanceDY> financeDYOfStockCode(const std::string& stockCode) const override;
    std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> NIGHTTRADEROfStockCode(
        const std::string& stockCode) const override;
    CStock::PowerList powerDataOfStockCode(const std::string& stockCode) const override;
    CStock::HKPowerList hkPowerDataOfStockCode(const std::string& stockCode) const override;
    std::optional<TickList> getRequestTickDataOfStockCode(const std::string& stockCode) const override;
    std::optional<TickList> itemTradeTickOfStockCode(const std::string& stockCode) const override;
    nlohmann::json trendDicOfStockCode(const std::string& stockCode) const override;
    void setTrendDic(const nlohmann::json& trendDic, const std::string& stockCode) override;
    std::shared_ptr<const CGroupFile> groupFile() const override;
    std::shared_ptr<CExtDataFile> ExtDataFile() const override;
    std::shared_ptr<KQDarkPool> darkPoolWithStockCode(const std::string& stockCode) const override;
    bool isAnpanForStockCode(const std::string& stockCode) const override;
    int32_t marketDateWithStockCode(const std::string& stockCode) const override;
    int32_t marketTimeWithStockCode(const std::string& stockCode) const override;
    int64_t getAllMarketsCount() const override;
    SessionList getOpenTimeWithStockCode(const std::string& stockCode) const override;
    SessionList getHistoryOpenTimeWithStockCode(const std::string& stockCode, int64_t date,
                                                bool anpan) const override;
    SessionList getOpenTime_TotalMinutes_WithStockCode(const std::string& stockCode) const override;
    SessionList getStockHisOpenTime_TotalMinutes_WithStockCode(const std::string& stockCode,
                                                               int64_t date) const override;
    bool isOpenMarketWithStockCode(const std::string& stockCode, float toleranceSeconds = 0) const override;
    std::optional<BarSeries> getItemChartingWithStockCode(const std::string& stockCode, int64_t chartingType,
                                                          int16_t flag, const void* sender) const override;
    std::optional<BarSeries> getItemDayBarsBesideChartWithStockCode(const std::string& stockCode,
                                                                    const void* sender) const override;
    std::optional<Bars> getItemChartingMinutesWithStockCode(const std::string& stockCode, int32_t period,
                                                            int16_t flag, const void* sender) const override;
    std::optional<Bars> getItemFSDataWithStockCode(const std::string& stockCode) const override;
    std::optional<std::vector<Bars>> getMultipleFSDataWithStockCode(const std::string& stockCode,
                                                                    int32_t period,
                                                                    const void* sender) const override;
    std::optional<MoneyFlowSeries> getItemMoneyFlowWithStockCode(const std::string& stockCode) const override;
    std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> getItemHistoryMoneyflowWithStockCode(
        const std::string& stockCode) const override;
    std::optional<CStockBrokerSums::BrokerSums> getAllBrokerWithStockCode(const std::string& stockCode,
                                                                          const CBnFile& names, int16_t type,
                                                                          double* precision) const override;
    std::optional<CStock::TickDataHashTable> getTickDataHashTableWithStockCode(
        const std::string& stockCode) const override;

private:
    // The dated quote frames (11007-11041), applied after the day check.
    void applyDatedQuote(const std::shared_ptr<VEZBaseResponse>& response);
    // Applies a status record to the security it names.
    template <class Message>
    void applyUndated(const std::shared_ptr<VEZBaseResponse>& response,
                      void (*handler)(CStock&, const Message*));

    mutable std::shared_mutex m_mutex;
    std::shared_ptr<CMarketGroup> m_marketGroup;  // guarded by m_mutex; replaced, never changed in place
    std::shared_ptr<CGroupFile> m_groupFile;      // guarded by m_mutex; replaced, never changed in place
    std::shared_ptr<CExtDataFile> m_extDataFile;  // guarded by m_mutex
    std::weak_ptr<KQCacheManagerDelegate> m_delegate;  // guarded by m_mutex
    std::shared_ptr<ReferenceTables> m_tables;         // guarded by m_mutex; never null
    std::atomic<int32_t> m_date{0};
    // Keeps the broker sums of the stocks tracked on screen, which recompute on every tick push.
    mutable CStockBrokerTallies m_brokerTallies;
};

}  // namespace kq
