#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MarketLinkNotifications.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/TradingSessions.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/VEZDownloadFileObjDelegate.h"
#include "marketdata/service/older/DispatchManager.h"
#include "marketdata/transport/CommunicationDelegate.h"
#include "marketdata/transport/VEZProxyDelegate.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"

namespace kq {

class BlockLayer;
class CExtDataFile;
class CGroupFile;
class CMarketGroup;
class CStock;
class ItemBaseInfo;
class ItemReport;
class ItemTradeTick;
class REQUESTIndexDataEx;
class RDSREQUEST_ITEM_CHANNELRequest;
class RDSMONEYFLOW_ITEM_HISTORYResponse;
class RDSSD_QueryBrokerAllItemsRequest;
class RDSSD_QueryBrokerAllItemsResponse;
class RDSSD_QueryBrokerRequest;
class RDSSD_QueryBrokerResponse;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class RDSTTFRAME_DATA_ZQXXResponse;
class RDSUAP_DownloadCustomBlkRequest;
class RDSUAP_DownloadCustomBlkResponse;
class RESPONSEIndexDataExt;
class VEZBaseRequest;
class VEZBaseResponse;
class VEZBrokerRelated;
class VEZChangePasswordRequest;
class VEZChangePasswordResponse;
class VEZBrokerTradeTodayRequest;
class VEZBrokerTradeTodayResponse;
class VEZDownloadCustomBlkRequest;
class VEZDownloadCustomBlkResponse;
class VEZDownloadFileObj;
class VEZItemBrokersListRequest;
class VEZItemBrokersListResponse;
class VEZItemHisDataDayRequest;
class VEZItemHisDataDayResponse;
class VEZItemHisDataMinuteRequest;
class VEZItemHisDataMinuteResponse;
class VEZItemTodayTradeTicksExtResponse;
class VEZProxy;
class VEZQueryBrokerSearchRequest;
class VEZQueryBrokerSearchResponse;
class VEZQueryPageMarketStateRequest;
class VEZQueryPageMarketStateResponse;
class VEZ_RelationSetting_Request;
class VEZ_RelationSetting_Response;
class VEZQueryPageSnapShotAHNewRequest;
class VEZQueryPageSnapShotAHNewResponse;
class VEZQueryPageSnapShotRequest;
class VEZQueryPageSnapShotResponse;
class VEZUploadCustomBlkRequest;
class VEZUploadCustomBlkResponse;
class VEZ_ComboSeries_QueryItemSnapshot_Request;
class VEZ_ComboSeries_QueryItemSnapshot_Response;
class VEZ_ComboSeries_QueryItems_Request;
class VEZ_ComboSeries_QueryItems_Response;
class VEZ_MF_QueryMarketOL_Ext_Request;
class VEZ_MF_QueryMarketOL_Ext_Response;
class VEZ_NightTrade_Status_Request;
class VEZ_NightTrade_Status_Response;
class VEZ_QueryIndexContribution_Ext_Request;
class VEZ_QueryIndexContribution_Ext_Response;
class VEZ_QueryMarketMF_SUMRequest;
class VEZ_QueryMarketMF_SUMResponse;
class VEZ_WarrantSearch_Request;
class VEZ_WarrantSearch_Response;
class VQWarrantInfo;

// The older market-data entry point. It keeps its own quote model, registry and start-up downloader, and
// sends through the legacy session proxy, never through the current manager's connection. Screens register
// here for a security and hear of replies and pushes through the registry; request families answer with the
// parsed reply, writing what belongs in the quote model into the cached stocks first.
//
// Threads: subscriptions, asynchronous requests, completions, time-outs and connection events on the main
// queue; pushed frames on the proxy's delivery queue; synchronous requests on background threads. `m_lock`
// orders every write of the receiving side into the model with the clean-up, so that a clean-up never runs in
// the middle of a push handler. No lock is held while a subscriber, completion or notification is called.
class VEZDataManager : public VEZProxyDelegate,
                       public CommunicationDelegate,
                       public VEZDownloadFileObjDelegate,
                       public std::enable_shared_from_this<VEZDataManager> {
    struct Private {
        explicit Private() = default;
    };

public:
    using Selector = HandleResult::Selector;
    using Sender = std::shared_ptr<VEZDataManagerDelegate>;
    using Completion = HandleResult::Completion;
    template <class Reply>
    using ReplyHandler = std::function<void(std::shared_ptr<Reply>)>;
    using ProgressCallBack = std::function<void(const std::string& text, float percent)>;
    using TickList = std::vector<std::shared_ptr<ItemTradeTick>>;
    // Whether the signed-in user's data rights allow a push channel for the code (security type as given).
    using ChannelPermission =
        std::function<bool(const std::string& stockCode, const std::string& securityType)>;

    // Waiting report and tick handles are failed this long after their request went out.
    static constexpr Clock::Duration kResponseTimeOut = std::chrono::seconds(3);
    // Trade-tick pushes reach the screens at most once per this interval.
    static constexpr Clock::Duration kTickPushInterval = std::chrono::milliseconds(300);
    // A forced day change waits this long before the clean-up and reset.
    static constexpr Clock::Duration kOtherDayDelay = std::chrono::seconds(3);
    // The reset window opens this long after it was asked for.
    static constexpr Clock::Duration kResetDelay = std::chrono::milliseconds(500);
    // How long the float-frame handler holds the lock when the simulate switch was set.
    static constexpr std::chrono::milliseconds kSimulatedDayPause{3000};
    // Today's ticks of one security joined from the packets of one reply at most: a busy day's trades many
    // times over. A reply past it, or one broken off by a packet of another security, is let go.
    static constexpr size_t kMaxJoinedTicks = 1000000;
    // Ranged history-bar requests wait this long for their reply.
    static constexpr double kRangedHistoryTimeOut = 6.0;
    static constexpr int16_t kChannelL10 = 8;
    static constexpr int16_t kChannelBrokersList = 2;
    static constexpr int32_t kDataTypeNightTrade = 15;
    static constexpr int32_t kDataTypeMarketState = 17;
    static constexpr int32_t kDataTypeExtData = 9;
    static constexpr int32_t kDataTypeReportSnapshot = 11;
    static constexpr int32_t kDataTypeMoneyFlowHistory = 21;
    static constexpr size_t kFileUpdateSize = 136;

    // The one manager of the process, over the process-wide proxy, made on the first call.
    static const std::shared_ptr<VEZDataManager>& defaultManager();
    // A manager of its own (tests): `proxy` null makes one; `clock` null: the system clock; `center` null:
    // the
    // default centre. Becomes the proxy's delegate.
    static std::shared_ptr<VEZDataManager> create(std::shared_ptr<VEZProxy> proxy = nullptr,
                                                  std::shared_ptr<Clock> clock = nullptr,
                                                  std::shared_ptr<NotificationCenter> center = nullptr);
    VEZDataManager(Private, std::shared_ptr<VEZProxy> proxy, std::shared_ptr<Clock> clock,
                   std::shared_ptr<NotificationCenter> center);
    ~VEZDataManager() override;
    VEZDataManager(const VEZDataManager&) = delete;
    VEZDataManager& operator=(const VEZDataManager&) = delete;

    // --- Fields

    const std::shared_ptr<VEZProxy>& proxy() const { return m_proxy; }
    const std::shared_ptr<DispatchManager>& dispatchManager() const { return m_dispatchManager; }
    const std::shared_ptr<VEZDownloadFileObj>& downloader() const { return m_downloader; }
    const std::shared_ptr<CGroupFile>& groupFile() const { return m_groupFile; }
    const ReferenceTables& referenceTables() const { return *m_tables; }
    const std::shared_ptr<CExtDataFile>& ExtDataFile() const { return m_extDataFile; }
    // The click-quote service over the login's sites, made on first use and then kept.
    std::shared_ptr<VEZBrokerRelated> brokerRelated();
    std::shared_ptr<CMarketGroup> marketGroup() const;
    // Replaces the model (a loaded one, or a test's).
    void setMarketGroup(std::shared_ptr<CMarketGroup> group);
    void setChannelPermission(ChannelPermission permission);
    // Opens the reset download window (the application shell's, on the main thread).
    void setShowResetWindow(std::function<void()> show);
    void setSimulatedDayPause(std::chrono::milliseconds pause);

    // --- Set-up and loading

    int16_t requestFileWithReq(VEZFileWithTimeRequest& request) override;
    bool downloadAllFilesWithCallBack(const ProgressCallBack& callBack);
    bool downloadAllFiles() { return downloadAllFilesWithCallBack(nullptr); }
    void loadFilesSystem(const ProgressCallBack& callBack);
    void loadSystem();
    void initSystem();
    void createMarketGroups();
    void loadDatas();
    void loadGroupFile();
    void showText(const std::string& text, float percent, const ProgressCallBack& callBack);
    // The sector tree of the sector folder: one node per readable sub-folder, named from class.ini. Null at
    // once, on the calling thread, when the folder or class.ini cannot be read; otherwise on the main queue.
    using BlockTree = std::vector<std::shared_ptr<BlockLayer>>;
    void readBlockFileWithCompletion(std::function<void(std::optional<BlockTree>)> completion);
    // The same for a folder of the caller's choice.
    static void readBlockFileAtPath(const std::string& folder,
                                    std::function<void(std::optional<BlockTree>)> completion);

    // --- Look-ups (null when no stock of the model has the code)

    std::shared_ptr<CStock> getStockWithStockCode(const std::string& code) const;
    std::optional<std::string> getStockTypeWithStockCode(const std::string& code) const;
    std::shared_ptr<ItemBaseInfo> itemBaseInfoOfStockCode(const std::string& code) const;
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& code) const;
    std::optional<TickList> getTodayItemTradeTicksCacheData(const std::string& code) const;
    std::shared_ptr<VQWarrantInfo> warrantInfoOfStockCode(const std::string& code) const;
    // Today's time-sharing series and money flow of the stock, from the history engine.
    std::optional<CHistoryFile::Bars> getItemFSDataWithStockCode(const std::string& code) const;
    std::optional<CHistoryFile::MoneyFlowSeries> getItemMoneyFlowWithStockCode(const std::string& code) const;
    // The stock's trading periods of today as opening and closing times HHmmss.
    std::optional<TradingSessions::SessionList> getOpenTimeWithStockCode(const std::string& code) const;
    // The code of the stock before or after the given one in its market's code order; the first and the last
    // have none, nor has a code without a market letter.
    std::optional<std::string> getPrevStockWithStockCode(const std::string& code) const;
    std::optional<std::string> getNextStockWithStockCode(const std::string& code) const;

    // --- Subscriptions (main thread)

    void registerObjectsWithStockCode(const std::string& code, const Sender& sender);
    void unRegisterObjectsWithStockCode(const std::string& code, const Sender& sender);
    void subscribeBrokerListWithStockCode(const std::string& code, const Sender& sender);
    void unsubscribeBrokerListWithStockCode(const std::string& code, const Sender& sender);
    void subscribeWithStockCode(const std::string& code, const Sender& sender,
                                const std::shared_ptr<RDSREQUEST_ITEM_CHANNELRequest>& channelRequest);
    void unSubscribeWithStockCode(const std::string& code, const Sender& sender,
                                  const std::shared_ptr<RDSREQUEST_ITEM_CHANNELRequest>& channelRequest);
    bool shouldActionChannel(const std::string& code, const std::shared_ptr<CStock>& stock) const;

    // --- Item report and today's ticks

    std::shared_ptr<ItemReport> requestItemReportDataWithStockCode(const std::string& code,
                                                                   std::shared_ptr<void> sender,
                                                                   ReplyHandler<ItemReport> completion);
    void m_synRequestItemReportWithStockCode(const std::string& code, std::function<void(bool)> successBlock);
    std::shared_ptr<ItemReport> requestItemIndexReportDataWithStockCode(const std::string& code,
                                                                        std::weak_ptr<void> sender);
    std::optional<TickList> requestItemTodayTradeTicksWithStockCode(
        const std::string& code, std::shared_ptr<void> sender,
        ReplyHandler<VEZItemTodayTradeTicksExtResponse> completion);
    void requestTickFromServerWithStockCode(const std::string& code);
    // The snapshot of one code through the page snapshot; the completion gets the stock's report when a reply
    // came, and is not called otherwise.
    std::shared_ptr<ItemReport> requestLightItemReportWithStockCode(const std::string& code,
                                                                    std::weak_ptr<void> sender,
                                                                    ReplyHandler<ItemReport> completion);
    // Today's money flow at once when today's ticks are cached; otherwise asks for them and answers through
    // the completion (false and nothing without a reply).
    std::optional<CHistoryFile::MoneyFlowSeries> getItemMoneyFlowWithStockCode(
        const std::string& code, std::shared_ptr<void> sender,
        std::function<void(bool, std::optional<CHistoryFile::MoneyFlowSeries>)> completion);
    void updateTickDataWithData(const Bytes& frame);
    // Joins a packet of today's ticks into the pending reply (m_lock held); false when the reply is to be let
    // go.
    bool joinTickPacketLocked(const Bytes& frame);

    // --- Request families: each synchronous member blocks (background threads only), each asynchronous one
    // answers on the main queue.

    void asynRequestItemBrokersList(std::shared_ptr<VEZItemBrokersListRequest> request,
                                    std::weak_ptr<void> sender,
                                    ReplyHandler<VEZItemBrokersListResponse> completion);
    std::shared_ptr<VEZItemBrokersListResponse> synRequestItemBrokersList(
        std::shared_ptr<VEZItemBrokersListRequest> request, std::weak_ptr<void> sender);
    void requestQueryPageMarketInfo(std::shared_ptr<VEZQueryPageMarketStateRequest> request,
                                    std::weak_ptr<void> sender,
                                    ReplyHandler<VEZQueryPageMarketStateResponse> completion);
    std::shared_ptr<VEZQueryPageMarketStateResponse> requestQueryPageMarketInfo(
        std::shared_ptr<VEZQueryPageMarketStateRequest> request, std::weak_ptr<void> sender);
    void requestWarrantsSearch(std::shared_ptr<VEZ_WarrantSearch_Request> request, std::weak_ptr<void> sender,
                               ReplyHandler<VEZ_WarrantSearch_Response> completion);
    std::shared_ptr<VEZ_WarrantSearch_Response> requestWarrantsSearch(
        std::shared_ptr<VEZ_WarrantSearch_Request> request, std::weak_ptr<void> sender);
    void requestDownloadCustomBlk(std::shared_ptr<VEZDownloadCustomBlkRequest> request,
                                  std::weak_ptr<void> sender,
                                  ReplyHandler<VEZDownloadCustomBlkResponse> completion);
    std::shared_ptr<VEZDownloadCustomBlkResponse> requestDownloadCustomBlk(
        std::shared_ptr<VEZDownloadCustomBlkRequest> request, std::weak_ptr<void> sender);
    void requestUploadCustomBlk(std::shared_ptr<VEZUploadCustomBlkRequest> request,
                                std::weak_ptr<void> sender,
                                ReplyHandler<VEZUploadCustomBlkResponse> completion);
    std::shared_ptr<VEZUploadCustomBlkResponse> requestUploadCustomBlk(
        std::shared_ptr<VEZUploadCustomBlkRequest> request, std::weak_ptr<void> sender);
    std::shared_ptr<RDSUAP_DownloadCustomBlkResponse> requestUAP_DownloadCustomBlk(
        std::shared_ptr<RDSUAP_DownloadCustomBlkRequest> request, std::weak_ptr<void> sender);
    void requestQueryIndexContributionExt(std::shared_ptr<VEZ_QueryIndexContribution_Ext_Request> request,
                                          std::weak_ptr<void> sender,
                                          ReplyHandler<VEZ_QueryIndexContribution_Ext_Response> completion);
    std::shared_ptr<VEZ_QueryIndexContribution_Ext_Response> requestQueryIndexContributionExt(
        std::shared_ptr<VEZ_QueryIndexContribution_Ext_Request> request, std::weak_ptr<void> sender);
    void requestIndexDataEx(std::shared_ptr<REQUESTIndexDataEx> request, std::weak_ptr<void> sender,
                            ReplyHandler<RESPONSEIndexDataExt> completion);
    std::shared_ptr<RESPONSEIndexDataExt> requestIndexDataEx(std::shared_ptr<REQUESTIndexDataEx> request,
                                                             std::weak_ptr<void> sender);
    void requestNightTradeStatus(std::shared_ptr<VEZ_NightTrade_Status_Request> request,
                                 std::weak_ptr<void> sender,
                                 ReplyHandler<VEZ_NightTrade_Status_Response> completion);
    std::shared_ptr<VEZ_NightTrade_Status_Response> requestNightTradeStatus(
        std::shared_ptr<VEZ_NightTrade_Status_Request> request, std::weak_ptr<void> sender);
    void requestComboSeries_QueryItems(std::shared_ptr<VEZ_ComboSeries_QueryItems_Request> request,
                                       std::weak_ptr<void> sender,
                                       ReplyHandler<VEZ_ComboSeries_QueryItems_Response> completion);
    std::shared_ptr<VEZ_ComboSeries_QueryItems_Response> requestComboSeries_QueryItems(
        std::shared_ptr<VEZ_ComboSeries_QueryItems_Request> request, std::weak_ptr<void> sender);
    void requestQueryBroker(std::shared_ptr<RDSSD_QueryBrokerRequest> request, std::weak_ptr<void> sender,
                            ReplyHandler<RDSSD_QueryBrokerResponse> completion);
    std::shared_ptr<RDSSD_QueryBrokerResponse> requestQueryBroker(
        std::shared_ptr<RDSSD_QueryBrokerRequest> request, std::weak_ptr<void> sender);
    void requestQueryBrokerTradeToday(std::shared_ptr<VEZBrokerTradeTodayRequest> request,
                                      std::weak_ptr<void> sender,
                                      ReplyHandler<VEZBrokerTradeTodayResponse> completion);
    std::shared_ptr<VEZBrokerTradeTodayResponse> requestQueryBrokerTradeToday(
        std::shared_ptr<VEZBrokerTradeTodayRequest> request, std::weak_ptr<void> sender);
    void requestQueryBrokerAllItems(std::shared_ptr<RDSSD_QueryBrokerAllItemsRequest> request,
                                    std::weak_ptr<void> sender,
                                    ReplyHandler<RDSSD_QueryBrokerAllItemsResponse> completion);
    std::shared_ptr<RDSSD_QueryBrokerAllItemsResponse> requestQueryBrokerAllItems(
        std::shared_ptr<RDSSD_QueryBrokerAllItemsRequest> request, std::weak_ptr<void> sender);
    void requestQueryBrokerSearch(std::shared_ptr<VEZQueryBrokerSearchRequest> request,
                                  std::weak_ptr<void> sender,
                                  ReplyHandler<VEZQueryBrokerSearchResponse> completion);
    void requestPageSnapShotAH(std::shared_ptr<VEZQueryPageSnapShotAHNewRequest> request,
                               std::weak_ptr<void> sender,
                               ReplyHandler<VEZQueryPageSnapShotAHNewResponse> completion);
    std::shared_ptr<VEZQueryPageSnapShotAHNewResponse> requestPageSnapShotAH(
        std::shared_ptr<VEZQueryPageSnapShotAHNewRequest> request, std::weak_ptr<void> sender);
    std::shared_ptr<VEZItemHisDataMinuteResponse> requestItemHisDataMinute(
        std::shared_ptr<VEZItemHisDataMinuteRequest> request, std::weak_ptr<void> sender);
    std::shared_ptr<VEZItemHisDataDayResponse> requestItemHisDataDay(
        std::shared_ptr<VEZItemHisDataDayRequest> request, std::weak_ptr<void> sender);
    // Merged through the registry by sender, operation and code.
    void requestItemHisDataMinute(std::shared_ptr<VEZItemHisDataMinuteRequest> request,
                                  std::shared_ptr<void> sender,
                                  ReplyHandler<VEZItemHisDataMinuteResponse> completion);
    void requestItemHisDataDay(std::shared_ptr<VEZItemHisDataDayRequest> request,
                               std::shared_ptr<void> sender,
                               ReplyHandler<VEZItemHisDataDayResponse> completion);

    void requestQueryPageSnapShot(std::shared_ptr<VEZQueryPageSnapShotRequest> request,
                                  std::weak_ptr<void> sender,
                                  ReplyHandler<VEZQueryPageSnapShotResponse> completion);
    std::shared_ptr<VEZQueryPageSnapShotResponse> requestQueryPageSnapShot(
        std::shared_ptr<VEZQueryPageSnapShotRequest> request, std::weak_ptr<void> sender);
    void requestMarketStateWithStockCode(const std::string& code, std::weak_ptr<void> sender,
                                         ReplyHandler<RDSTTFRAME_DATA_ZQXXResponse> completion);
    std::shared_ptr<RDSTTFRAME_DATA_ZQXXResponse> requestMarketStateWithStockCode(const std::string& code,
                                                                                  std::weak_ptr<void> sender);
    void requestQueryMarketMF_SUM(std::shared_ptr<VEZ_QueryMarketMF_SUMRequest> request,
                                  std::weak_ptr<void> sender,
                                  ReplyHandler<VEZ_QueryMarketMF_SUMResponse> completion);
    std::shared_ptr<VEZ_QueryMarketMF_SUMResponse> requestQueryMarketMF_SUM(
        std::shared_ptr<VEZ_QueryMarketMF_SUMRequest> request, std::weak_ptr<void> sender);
    void requestQueryMarketOL_Ext(std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Request> request,
                                  std::weak_ptr<void> sender,
                                  ReplyHandler<VEZ_MF_QueryMarketOL_Ext_Response> completion);
    std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Response> requestQueryMarketOL_Ext(
        std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Request> request, std::weak_ptr<void> sender);
    void getItemHistoryMoneyflowWithStockCode(const std::string& code, std::weak_ptr<void> sender,
                                              ReplyHandler<RDSMONEYFLOW_ITEM_HISTORYResponse> completion);
    std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> getItemHistoryMoneyflowWithStockCode(
        const std::string& code, std::weak_ptr<void> sender);
    std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> requestNightTradeDataWithStockCode(
        const std::string& code, std::weak_ptr<void> sender,
        ReplyHandler<RDSTTFRAME_DATA_NIGHTTRADEResponse> completion);
    std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> requestNightTradeDataWithStockCode(
        const std::string& code, std::weak_ptr<void> sender);
    std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> asynRequestNightTradeDataWithStockCode(
        const std::string& code, const Sender& sender);
    void requestComboSeries_QueryItemSnapshot(
        std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Request> request, std::weak_ptr<void> sender,
        ReplyHandler<VEZ_ComboSeries_QueryItemSnapshot_Response> completion);
    std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> requestComboSeries_QueryItemSnapshot(
        std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Request> request, std::weak_ptr<void> sender);
    // A snapshot made from the cached report; the request goes out only when no channel of the reply type is
    // held for the code, and its reply reaches the sender as a one-shot listener.
    std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Response> asynRequestComboSeries_QueryItemSnapshot(
        const std::shared_ptr<VEZ_ComboSeries_QueryItemSnapshot_Request>& request, const Sender& sender);

    // The market-data password change; it goes out on no one's behalf.
    void requestChangePassword(std::shared_ptr<VEZChangePasswordRequest> request,
                               ReplyHandler<VEZChangePasswordResponse> completion);
    std::shared_ptr<VEZChangePasswordResponse> requestChangePassword(
        std::shared_ptr<VEZChangePasswordRequest> request);
    void request_RelationSetting(std::shared_ptr<VEZ_RelationSetting_Request> request,
                                 std::weak_ptr<void> sender,
                                 ReplyHandler<VEZ_RelationSetting_Response> completion);
    std::shared_ptr<VEZ_RelationSetting_Response> request_RelationSetting(
        std::shared_ptr<VEZ_RelationSetting_Request> request, std::weak_ptr<void> sender);

    // The older charting calls: the server offers nothing for them any more. Each looks the stock up, sends
    // nothing, never calls its completion and answers nothing.
    using ChartingCompletion = std::function<void(std::optional<CHistoryFile::Bars>)>;
    std::optional<CHistoryFile::Bars> getItemChartingWithStockCode(const std::string& code,
                                                                   int64_t chartingType, int16_t flag,
                                                                   std::weak_ptr<void> sender,
                                                                   ChartingCompletion completion);
    std::optional<CHistoryFile::Bars> getItemChartingMinutesWithStockCode(const std::string& code,
                                                                          int32_t period, int16_t flag,
                                                                          std::weak_ptr<void> sender,
                                                                          ChartingCompletion completion);
    std::optional<CHistoryFile::Bars> getMultipleFSDataWithStockCode(const std::string& code, int32_t period,
                                                                     std::weak_ptr<void> sender,
                                                                     ChartingCompletion completion);
    std::optional<TradingSessions::SessionList> getHistoryOpenTimeWithStockCode(const std::string& code,
                                                                                int64_t date) const;

    // --- Proxy delegate: pushed frames (the proxy's delivery queue)

    void onReceiveTTFRAME_DATA_BID_ASK_1(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_BID_ASK_5(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_BID_ASK_5_EXT(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_BID_ASK_10(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_BROKERSLIST(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_TRADETICK_EXT(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_SHARE_TURNOVER(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_LASTSNAPSHOT(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_DOUBLE(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_FLOAT(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_INT(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_ZQXX(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_INDEX_DATA_EX(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_Index_DataExElement(const Bytes& frame) override;
    void onReceiveComboSeries_PushItemData(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_NightTrade_Status(const Bytes& frame) override;
    void onReceiveTTFRAME_DATA_NIGHTTRADE(const Bytes& frame) override;
    void onReceiveLogout() override;
    void onReceiveFileChanged(const std::string& fileName) override;
    void onReceiveResponseData(const Bytes& frame) override;
    void onNotify_FileUpdate(const Bytes& frame) override;
    void onReceiveRDSTTFRAME_DATA_NIGHTTRADEResponseData(const Bytes& frame, int16_t type);
    void onReceiveVEZ_ComboSeries_QueryItemSnapshot_ResponseData(const Bytes& frame, int16_t type);

    // --- Link events (main queue)

    void socketDidDisConnectWithStates(int32_t state, Communication& comm) override;
    void socketWillReConnnectWithStates(int32_t /*state*/) override {}
    void socketDidReconnectToHost() override {}
    void onReceiveData(const Bytes& /*frame*/) override {}
    bool serverDidReLogin() { return true; }

    // --- Rules and upkeep

    void applyIndexDataEx(const Bytes& frame, bool element, int16_t pushType);
    // Whether a pushed frame of `type`, already applied to the model, reaches the screens.
    bool isPushToUI(int16_t type, const std::shared_ptr<CStock>& stock);
    // True when the frame's date starts a new trading day for the code's market: the model is cleaned at once
    // and the reset is scheduled; the caller drops the frame. Called with `m_lock` held.
    bool checkOtherDayWithTime(int32_t time, int32_t newDay, const std::string& itemCode);
    void fileHasChanged(const Notification& notification);
    static void removeRedundantFileWithPath(const std::string& path,
                                            const std::vector<std::string>& arrFolders);
    // Empties the model, the reference tables and the registry.
    void clean();
    void resetSystem();
    void m_resetSystem();
    void theOtherDay();

private:
    template <class Message>
    using Notify = void (DispatchManager::*)(const std::shared_ptr<Message>&, float, const std::string&);
    // A dated quote push: parse, look up, day check and apply under `m_lock`; when applied and let through,
    // the report callback (ten-level or snapshot) and the message's own reach the subscribers on the main
    // queue.
    template <class Message>
    void datedPush(const Bytes& frame, int16_t pushType, bool (*apply)(CStock&, const Message*),
                   Notify<Message> notify, bool tenLevels, bool simulate = false);
    // Runs the calls on the registry on the main queue, with no lock held.
    void notifyLater(std::function<void(DispatchManager&)> calls);
    void cleanLocked();
    NotificationCenter& center() const;
    // Posts on the main queue, in the order of the calls.
    void postLater(std::string name, nlohmann::json userInfo = nlohmann::json::object()) const;
    // The warning, the clean-up and the reset window of a day change, on the main queue.
    void resetForNewDay();
    void scheduleMain(std::function<void()> task);
    void scheduleTimeOut(std::function<void()> task);
    std::shared_ptr<CStock> stockOf(const std::optional<std::string>& code) const;
    template <class Request>
    static void stamp(Request& request, std::weak_ptr<void> sender);
    // Stores the sender and the wait of a history-bar request that goes out; false when an equal one waits.
    bool offerHistoryBars(VEZBaseRequest& request, Selector selector, const std::string& itemCode,
                          bool ranged, std::shared_ptr<void> sender, Completion completion);
    void completeHistoryBars(Selector selector, const std::string& itemCode, HandleResult::Reply reply);

    const std::shared_ptr<VEZProxy> m_proxy;
    const std::shared_ptr<Clock> m_clock;
    const std::shared_ptr<NotificationCenter> m_center;
    const std::shared_ptr<DispatchManager> m_dispatchManager;
    // Its own: the older facade's link is never connected, so what it loads and empties is no screen's.
    // Before the downloader, which is made over them.
    const std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    const std::shared_ptr<VEZDownloadFileObj> m_downloader;
    const std::shared_ptr<CGroupFile> m_groupFile;
    const std::shared_ptr<CExtDataFile> m_extDataFile;

    // The Part's `lock`: push handlers, the tick gathering, the synchronous report and the clean-up.
    mutable std::mutex m_lock;
    std::shared_ptr<VEZItemTodayTradeTicksExtResponse> m_pendingTicks;  // guarded by m_lock
    std::shared_ptr<VEZBrokerRelated> m_brokerRelated;                  // guarded by m_lock

    mutable std::mutex m_mutex;
    std::shared_ptr<CMarketGroup> m_marketGroup;  // guarded by m_mutex; replaced, never emptied in place
    ChannelPermission m_channelPermission;        // guarded by m_mutex
    std::function<void()> m_showResetWindow;      // guarded by m_mutex
    std::chrono::milliseconds m_simulatedDayPause = kSimulatedDayPause;  // guarded by m_mutex
    std::optional<Clock::TimePoint> m_time_TTFRAME_DATA_TRADETICK_EXT;   // guarded by m_mutex

    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
