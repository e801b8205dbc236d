#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/MarketLinkNotifications.h"
#include "marketdata/port/ConsolePort.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/CBnFile.h"  // kNotificationFileHasChanged, which its readers observe
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQCacheManagerDelegate.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQDownloadDelegate.h"
#include "marketdata/service/KQGroupManagerDelegate.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/PendingQuotes.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/transport/KQProtocolParserDelegate.h"
#include "marketdata/transport/KQSmartCommunicationDelegate.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/WorkspaceNotifications.h"

namespace kq {

class KQCacheManager;
class KQDownloadManager;
class KQGroupManager;
class KQProtocolParser;
class MarketChannelLeases;
class KQRequestPackage;
class ServerHost;
class VEZFileWithTimeRequest;
class VEZRequestGroup;

inline constexpr std::string_view kNotificationNewNoticeComing = "kNotificationNewNoticeComing";
inline constexpr std::string_view kNotificationBrokerNoticeComing = "kNotificationBrokerNoticeComing";
// Observed here and posted from above: a day change is posted (by the developer panel) to roll the data
// over. The shell links the service, not the other way, so the name lives here.
inline constexpr std::string_view kNotificationOtherDay = "otherDay";
// kNotificationNetworkHasChanged, kNotificationWorkspaceWillSleep and kNotificationWorkspaceDidWake:
// platform/WorkspaceNotifications.h.

// What the connection life needs of the layers above the service (the log-in and its site chooser, the
// application shell). They install these at start-up; each one left empty does nothing (or answers
// false/none).
struct KQConnectionLifeHooks {
    // Logs in again on a reconnected link (false: not a forced full log-in).
    std::function<void(bool)> reLogin;
    // The site list of a Hong Kong data level (0 real-time, 1 basic quotes, 2 delayed), best scores last
    // measured.
    std::function<std::vector<std::shared_ptr<ServerHost>>(int64_t)> sitesOfDataLevel;
    // Starts the speed test of a data level's sites in the background, without completion.
    std::function<void(int64_t)> testSpeedOfDataLevel;
    // Whether the main window is on screen.
    std::function<bool()> mainWindowVisible;
    // Shows the reset download window (on the main thread).
    std::function<void()> showResetWindow;
};

// The one entry point of the screens to market data. Requests go through the send queue with their cancel
// and merge keys; every received frame is parsed where the connection hands it over (its reader, off the
// socket queue), given to the cache and the downloader, and then routed on the main queue to the subscribers
// of its kind and code (KQQuoteRouting).
//
// Frames are parsed one at a time in arrival order: the pushes of one security apply in the order the server
// sent them, the packets of a joined reply and of a file come in their order, and a day change is seen once.
// The parse of a frame costs far less than the hand-over to another thread would.
class KQRDSDataManager : public KQRDSDataManagerProtocol,
                         public KQGroupManagerDelegate,
                         public KQProtocolParserDelegate,
                         public KQSmartCommunicationDelegate,
                         public KQDownloadDelegate,
                         public KQCacheManagerDelegate,
                         public MarketDataPort,
                         public ConsolePort,
                         public std::enable_shared_from_this<KQRDSDataManager> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr Clock::Duration kResetWindowDelay = std::chrono::milliseconds(500);
    // How long the replies of a request group that came wait for those it still owes.
    static constexpr Clock::Duration kGroupReplyWait = std::chrono::milliseconds(300);
    // The record handed on with a kick (11084).
    static constexpr size_t kKickRecordSize = 380;

    // Never destroyed: the link's reader and the timers may still reach it while the process ends.
    static const std::shared_ptr<KQRDSDataManager>& defaultManager();
    // A manager of its own, for tests and the developer console; `clock` null: the system clock; `tables`
    // null: reference tables of its own, empty. The observers of the process-wide notifications are made at
    // once.
    static std::shared_ptr<KQRDSDataManager> create(std::shared_ptr<Clock> clock = nullptr,
                                                    std::shared_ptr<NotificationCenter> center = nullptr,
                                                    std::shared_ptr<ReferenceTables> tables = nullptr);

    KQRDSDataManager(Private, std::shared_ptr<Clock> clock, std::shared_ptr<NotificationCenter> center,
                     std::shared_ptr<ReferenceTables> tables);

    // The reference tables the owner made for the run, handed over before the first link: nothing reads
    // them while they change hands. Null: empty tables of the service's own, once the owner frees its.
    void useReferenceTables(std::shared_ptr<ReferenceTables> tables);
    // The tables the service loads from the files it fetches and answers from.
    const ReferenceTables& referenceTables() const { return *m_tables; }
    ~KQRDSDataManager() override;
    KQRDSDataManager(const KQRDSDataManager&) = delete;
    KQRDSDataManager& operator=(const KQRDSDataManager&) = delete;

    // --- KQRDSDataManagerProtocol
    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override;
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol> communicator) override;
    bool sendRequestData(const Bytes& data, int32_t type) override;
    // With a code: merged with equal pending requests about the same security. Without one: as
    // sendRequest(request, sender).
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                     std::weak_ptr<void> sender) override;
    // (Also the cache look-up of the same name.)
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const override;
    std::optional<std::string> securityTypeOfStockCode(const std::string& stockCode) const override;
    bool hasFinanceDYOfStockCode(const std::string& stockCode) const override;
    bool hasLimitPricesOfStockCode(const std::string& stockCode) const override;
    // After a log-in: opens once each channel that screens held across the link's loss or asked for
    // meanwhile, those that name no security included. Any thread.
    void reopenChannels() override;

    // --- MarketDataPort: a subscription's channels are held in the send queue's counts under a holder of its
    // own, so each token closes exactly what it opened; those that name no security are counted here.
    // send() refuses channel requests: they are leased.
    [[nodiscard]] KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override;
    [[nodiscard]] KQSubscription request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                         std::weak_ptr<void> sender, QuoteHandler handler) override;
    std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string& code) const override;
    std::shared_ptr<const QuoteSnapshot> quote(const std::string& code) const override;
    std::vector<VQMinutesTime> sessions(const std::string& code) const override;
    WarrantCodes warrantLinks(const std::string& code) const override;
    std::optional<std::vector<DayBarDiao>> minuteBars(const std::string& code, int32_t period, int16_t flag,
                                                      const void* asker) const override;
    std::optional<BarSeries> dayBars(const std::string& code, int64_t chartingType, int16_t flag,
                                     const void* asker) const override;
    StockBaseInfroManager::Rows searchSecurities(std::string_view key) const override;
    void fetchFile(const std::string& serverName, double timeOutSeconds) override;
    std::optional<CStock::TickList> heldTicks(const std::string& code) const override;
    std::optional<std::vector<VQMoneyFlowOL>> moneyFlows(const std::string& code) const override;
    std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse> moneyFlowHistory(
        const std::string& code) const override;
    void queryHistoryTicks(
        const std::string& code, int32_t date,
        std::function<void(bool, std::optional<CStock::TickList>, bool)> completion) override;
    void recomputeWarrantTerms(const std::string& code) override;
    std::shared_ptr<const VQWarrantInfo> warrantTerms(const std::string& code) const override;
    std::optional<BarSeries> dayBarsBesideChart(const std::string& code, const void* asker) const override;
    void askFile(const std::string& serverName) override;
    void askTodayTicks(const std::string& code, std::weak_ptr<void> sender) override;
    std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const override;
    void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
              std::weak_ptr<void> sender) override;
    // --- ConsolePort: the developer console's requests go as they stand, channel requests included.
    void sendAsItStands(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                        std::weak_ptr<void> sender) override;
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override;
    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code, std::weak_ptr<void> sender,
                                                          QuoteReportDepth depth) override;
    std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTrade(
        const std::string& code) const override;
    std::optional<CStock::TickList> tradeTicks(const std::string& code) const override;
    std::optional<CStock::TickDataHashTable> ticksByPrice(const std::string& code) const override;
    std::optional<CStockBrokerSums::BrokerSums> brokerSums(const std::string& code, int16_t type,
                                                           double* precision) const override;
    bool isGreyMarket(const std::string& code) const override;
    std::shared_ptr<const KQDarkPool> greyMarketCalendar(const std::string& code) const override;
    const StockBaseInfroManager& securities() const override;
    const CBnFile& brokerNames() const override;
    BlockManager& blockTree() const override;
    const StockMasterFile& brokerMaster() const override;
    CStock::PowerList powerData(const std::string& code) const override;
    CStock::HKPowerList hkPowerData(const std::string& code) const override;
    std::shared_ptr<const CGroupFile> groupFile() const override;
    std::optional<std::vector<DayBarDiao>> timeSharing(const std::string& code) const override;
    std::optional<std::vector<std::vector<DayBarDiao>>> timeSharingDays(const std::string& code, int32_t days,
                                                                        const void* asker) const override;
    std::vector<VQMinutesTime> sessionsOn(const std::string& code, int64_t date,
                                          bool greyMarket) const override;
    int32_t marketDate(const std::string& code) const override;
    void askComboSnapshot(const std::string& code) override;
    void askNightTrade(const std::string& code) override;
    int32_t marketTime(const std::string& code) const override;
    bool isMarketOpen(const std::string& code, float toleranceSeconds) const override;

    // --- KQQuoteRouting
    [[nodiscard]] KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                                 QuoteHandler handler) override;
    // The latest published quote snapshot of a security, or null.
    std::shared_ptr<const QuoteSnapshot> quoteSnapshotOfStockCode(const std::string& stockCode) const;
    // The cache's whole quote of a security as an immutable snapshot, every field it holds set (version 1),
    // or null: for a screen that starts from what is known before the next push.
    std::shared_ptr<const QuoteSnapshot> cachedQuoteOfStockCode(const std::string& stockCode) const;
    // The quote deliveries waiting for the main queue.
    size_t waitingQuoteCount() const { return m_pendingQuotes.size(); }
    // The live routed subscriptions.
    size_t quoteSubscriptionCount() const { return m_quoteRouter->count(); }
    // The holders of the channels that name no security.
    const MarketChannelLeases& marketChannels() const { return *m_marketChannels; }

    // --- send path
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, std::weak_ptr<void> sender);
    void sendRequestPkg(const std::shared_ptr<KQRequestPackage>& package);
    bool writeToComm(const std::shared_ptr<KQRequestPackage>& package) override;

    // --- receive path
    void onConnect() override;
    void onReceiveData(const Bytes& frame) override;
    // Hands what the frames of the batch gave to the main queue.
    void onReceiveBatchEnd() override;
    void onParserPackagedResponse(const std::shared_ptr<VEZBaseResponse>& response) override;
    void onParserSpecialData(const Bytes& frame, int16_t type) override;

    // --- connection life
    void onDisconnect(const std::optional<Error>& error) override;
    void socketWillReConnnect() override;
    void socketDidReconnectToHost() override;
    void socketReConnectToHostFailure() override;
    Bytes pingDataForTag(int* tag) override;
    bool receiveShowingLife(const Bytes& frame) override;
    void networkHasChanged(const Notification& notification);
    void receiveSleepNote();
    void receiveWakeNote();
    // From any thread: the first of several day changes starts one reset.
    void onReceiveNextDayData(int32_t date) override;
    void theOtherDay();
    // After a re-login: the files the last start-up went on without, when there are any.
    void fetchFilesGoneWithout();
    // Whether that fetch is under way, on the blocking pool.
    bool isFetchingFilesGoneWithout() const { return m_fetchingFilesGoneWithout; }
    void clean();
    void resetSystem();
    // The quit: stops the send queue, then the link, joins the threads left to join, then drops every
    // subscriber and what waits for the main queue, so that no screen is called afterwards. Main thread.
    void stopWorking();
    void setConnectionLifeHooks(KQConnectionLifeHooks hooks);

    // --- files
    // (text, fraction from 0 to 1)
    using ProgressCallBack = std::function<void(const std::string&, float)>;
    static constexpr float kInitialisingStep = 149.0f / 150.0f;
    static constexpr float kLocalInitialisingStep = 29.0f / 30.0f;

    // Downloads and loads every reference file, then marks the service working; always true. Blocks: run
    // it on a background queue. Steps reach the callback on the main queue.
    bool downloadAllFilesWithCallBack(const ProgressCallBack& callBack);
    // Tells the user of the archives the last download refused, their old files kept and the start-up gone
    // on, in an alert of the start-up's failed files (kRefusedFilesTitle) that stays until dismissed; nothing
    // when none was. Main thread, once the window the start-up ends in is up.
    void tellRefusedArchives();
    // The alert of the start-up's failed files, `reasons` one a line, kept until its button dismisses it.
    static void showRefusedFiles(const std::string& reasons);
    static constexpr std::string_view kRefusedFilesTitle = "部分文件下载失败";
    // Loads from the reference files on disk, without downloading; `working` stays as it is.
    void loadFilesSystem(const ProgressCallBack& callBack);
    void showText(const std::string& text, float percent, const ProgressCallBack& callBack);
    void downloadINIFilesWithCompletion(const std::function<void(std::optional<Error>)>& completion);
    int16_t requestFileWithReq(VEZFileWithTimeRequest& request, bool afterLogin) override;
    std::vector<int16_t> requestFilesWithReqs(const std::vector<VEZFileWithTimeRequest*>& requests,
                                              bool afterLogin, size_t atOnce,
                                              const std::function<void(size_t)>& willSend) override;
    // The same for a server file named by its path below the data root in Windows form ("a\\b.day").
    int16_t requestFileNamed(const std::string& serverName, bool afterLogin);
    void onReceiveFileChanged(const std::string& fileName) override;

    // The quote cache's answers (base information, warrants, ticks, sessions, charts): the cache itself.
    std::shared_ptr<KQCacheProtocol> cache() const override;

    // Past days' ticks of a security: from the local tick file, else fetched once by file transfer; the
    // completion gets (done, ticks or none, read from the local file) on the main queue.
    void queryHistoryTickDataWithItemCode(
        const std::string& stockCode, int32_t date,
        std::function<void(bool, std::optional<KQCacheProtocol::TickList>, bool)> completion);

    // --- parts and state
    const std::shared_ptr<KQCacheManager>& cacheManager() const { return m_cacheManager; }
    const std::shared_ptr<KQGroupManager>& groupManager() const { return m_groupManager; }
    const std::shared_ptr<KQProtocolParser>& parser() const { return m_parser; }
    const std::shared_ptr<KQDownloadManager>& downloader() const { return m_downloader; }
    bool isWorking() const { return m_working; }
    void setWorking(bool working) { m_working = working; }
    bool resettingSystem() const { return m_resettingSystem; }
    void setResettingSystem(bool resetting) { m_resettingSystem = resetting; }
    int64_t networkStatus() const { return m_networkStatus; }
    void setNetworkStatus(int64_t status) { m_networkStatus = status; }
    std::vector<std::shared_ptr<ServerHost>> reconnectFailureServerArray() const;

private:
    void observeNotifications();
    // The cache and the downloader load into and answer from the service's tables.
    void handTablesDown();
    // Parses and hands on one frame; false for a file frame no exchange under way waits for.
    bool receiveFrame(const Bytes& frame);
    void relayResponse(std::shared_ptr<VEZBaseResponse> response);
    void relayRowData(Bytes frame);
    // Publishes a quote push that someone subscribed to and keeps it for the main queue.
    void offerQuote(const std::shared_ptr<VEZBaseResponse>& response);
    // Keeps one delivery for the main queue, in arrival order; handOver() sends them.
    void deliver(std::shared_ptr<VEZBaseResponse> response, Bytes frame);
    // One main-queue task serves every delivery kept until it runs: all those of a batch, and more when the
    // main thread is busy.
    void handOver();
    void drainDeliveries();
    // Loads what the downloads left on disk into the cache, the security master and the tables beside them.
    void loadDownloadedFiles(const ProgressCallBack& callBack);
    // A request group written as one is answered back to back, yet its replies may come in several reads:
    // they are held until the last has come or kGroupReplyWait has passed, and reach the main queue in one
    // hand-over. Called before the group is written; answers the group's number.
    uint64_t awaitGroupReplies(const VEZRequestGroup& group);
    // The group numbered `group` owes nothing more, unless a later one is under way.
    void endGroupWait(uint64_t group);
    // Hands a message that is not a quote push to those who asked for its kind and code.
    void routeMessage(const std::shared_ptr<VEZBaseResponse>& response) const;
    // Hands a frame without a reply class to those who asked for its type.
    void routeFrame(const Bytes& frame) const;
    // Once the link was lost since the last log-in the send queue is held for the next one, even before the
    // loss reaches the main queue: what is asked for meanwhile would reach a new connection not logged in.
    void holdIfLostSinceLogIn(uint64_t losses);
    // Discards what was pending at the loss and holds channels and later requests for the next log-in.
    void holdForLogInLocked(uint64_t losses);
    void post(std::string_view name, nlohmann::json userInfo = nlohmann::json::object());
    KQConnectionLifeHooks hooks() const;

    const std::shared_ptr<Clock> m_clock;
    const std::shared_ptr<NotificationCenter> m_center;
    // Never null; changed only by useReferenceTables(). Before the cache and the downloader, made over them.
    std::shared_ptr<ReferenceTables> m_tables;
    std::atomic<bool> m_isSleeping{false};
    std::atomic<bool> m_working{false};
    std::atomic<bool> m_resettingSystem{false};
    std::atomic<bool> m_fetchingFilesGoneWithout{false};
    std::atomic<int64_t> m_networkStatus{0};
    const std::shared_ptr<KQCacheManager> m_cacheManager;
    const std::shared_ptr<KQGroupManager> m_groupManager;
    const std::shared_ptr<KQProtocolParser> m_parser;
    const std::shared_ptr<KQDownloadManager> m_downloader;
    const std::shared_ptr<QuoteRouter> m_quoteRouter = std::make_shared<QuoteRouter>();
    std::shared_ptr<MarketChannelLeases> m_marketChannels;  // set by create(), then never changed
    QuoteBook m_quoteBook;
    PendingQuotes m_pendingQuotes;

    mutable std::mutex m_mutex;
    std::shared_ptr<KQSmartCommunicationProtocol> m_comm;                // guarded by m_mutex
    std::vector<std::shared_ptr<ServerHost>> m_reconnectFailureServers;  // guarded by m_mutex
    KQConnectionLifeHooks m_hooks;                                       // guarded by m_mutex

    // By the link's count of losses: the link of the last log-in, and the loss the send queue is held for.
    std::mutex m_holdMutex;
    uint64_t m_loggedInLosses = 0;          // guarded by m_holdMutex
    std::optional<uint64_t> m_heldForLoss;  // guarded by m_holdMutex
    bool m_heldBeforeLossEvent = false;     // guarded by m_holdMutex; by a request, before onDisconnect()

    struct Delivery {
        std::shared_ptr<VEZBaseResponse> response;  // or, when null:
        Bytes frame;
    };
    std::mutex m_deliveryMutex;
    std::vector<Delivery> m_deliveries;  // guarded by m_deliveryMutex; waiting for the main queue
    bool m_handedOver = false;           // guarded by m_deliveryMutex; a main-queue task will take them
    int16_t m_groupReplyType = -1;       // guarded by m_deliveryMutex
    size_t m_groupRepliesOwed = 0;       // guarded by m_deliveryMutex; while above 0, nothing is handed over
    uint64_t m_groupsWritten = 0;        // guarded by m_deliveryMutex

    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
