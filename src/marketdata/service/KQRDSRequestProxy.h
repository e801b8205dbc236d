#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

class ItemReport;
class KQRDSDataManagerProtocol;
class KQSmartCommunicationProtocol;
class RDSUAP_VerifyAccountRequest;
class RDSUAP_VerifyAccountResponse;
class ServerHost;
class VEZAccountInfoRequest;
class VEZAccountInfoResponse;
class VEZBaseRequest;
class VEZLoginRequest;
class VEZLoginResponse;

// The way the market-data log-in and the screens reach the one market-data connection, which the data
// service owns: it builds the connection chain on first connect (socket communicator inside the
// keep-alive and reconnect decorator, handed to the data service), makes the blocking log-in,
// verification and account calls, forwards the connection controls, and sends the requests a screen
// needs for one security, answering at once from the cache.
//
// Blocking calls wait for a reply frame that the data service delivers on the main thread, so they refuse
// to run there (they could never be woken) and belong on a background queue. Frames carry no request id:
// one blocking call runs at a time (others wait their turn), the reply slot is emptied before the request
// leaves, and only a frame of a reply type of the request being waited for is taken, so a reply that
// comes too late for its own call never answers a later one of another kind.
class KQRDSRequestProxy : public std::enable_shared_from_this<KQRDSRequestProxy> {
    struct Private {
        explicit Private() = default;
    };

public:
    // The socket queue of the market-data chain.
    static constexpr std::string_view kCommunicatorQueueName = "smartTolmar";
    static constexpr double kDefaultConnectTimeOut = 3.0;
    static constexpr double kDefaultLoginTimeOut = 6.0;
    static constexpr double kDefaultVerifyAccountTimeOut = 6.0;
    static constexpr double kDefaultAccountInfoTimeOut = 12.0;
    static constexpr std::string_view kErrorDomain = "KQRDSRequestProxy";
    static constexpr long long kErrorNoDataManager = 1;

    // requestItemReportWithStockCode() kinds.
    enum ItemReportType : int { kItemReportLight = 0, kItemReportIndex = 1, kItemReportFull = 2 };

    // The process-wide proxy, made on first call.
    static std::shared_ptr<KQRDSRequestProxy> shareProxy();
    // A proxy of its own (tests, tools).
    static std::shared_ptr<KQRDSRequestProxy> create();
    explicit KQRDSRequestProxy(Private);
    KQRDSRequestProxy(const KQRDSRequestProxy&) = delete;
    KQRDSRequestProxy& operator=(const KQRDSRequestProxy&) = delete;

    // The data service everything goes through; nothing is sent or built without one.
    std::shared_ptr<KQRDSDataManagerProtocol> dataManager() const;
    void setDataManager(std::shared_ptr<KQRDSDataManagerProtocol> dataManager);

    // Builds the chain when the data service has none, points it at `server` and connects, blocking up to
    // the connect time-out. Without network (AppUser's `status` 0) fails at once with the system's
    // ENETUNREACH, building nothing; otherwise the communicator's outcome and error.
    bool connectToHost(std::shared_ptr<ServerHost> server, Error* error = nullptr);

    // Blocking calls: null when the link is down (nothing sent), on the main thread, when no reply came
    // within the time-out, or as soon as the link drops under the call. Result codes inside a reply are the
    // caller's to read.
    std::shared_ptr<VEZLoginResponse> login(const VEZLoginRequest& request);
    std::shared_ptr<VEZAccountInfoResponse> requestAccountInfo(const VEZAccountInfoRequest& request);
    std::shared_ptr<RDSUAP_VerifyAccountResponse> requestUAP_VerifyAccount(
        const RDSUAP_VerifyAccountRequest& request);

    // Takes a reply frame for the call being waited for; every other frame is left alone. Always true.
    bool onReceiveRowData(const Bytes& frame);

    // The data service's chain of the moment, or null.
    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const;
    // Connection controls on the data service's chain of the moment; nothing without one.
    void disconnectServer();
    // Starts the keep-alive (after every log-in).
    void ping();
    // Reopens the channels the screens hold (after every log-in).
    void reopenChannels();
    void simulateDisConnectServer();
    void changeServer(std::shared_ptr<ServerHost> server);
    void reconnectServerAnyWay();
    void resetServer() {}

    // Shortcuts for one security (a code such as "E00700"): they send through the shared proxy's data
    // service on behalf of `sender` and answer at once with the cached quote report (null when there is
    // none, no data service, or the shortcut refuses its arguments).
    // Light (0), index (1) or full (2) report; null for an empty code or another kind.
    static std::shared_ptr<ItemReport> requestItemReportWithStockCode(const std::string& stockCode,
                                                                      std::weak_ptr<void> sender,
                                                                      int itemReportType);
    // One snapshot page of the one code.
    static std::shared_ptr<ItemReport> requestLightItemReportWithStockCode(const std::string& stockCode,
                                                                           std::weak_ptr<void> sender);
    // Items data of type 11.
    static std::shared_ptr<ItemReport> requestItemIndexReportDataWithStockCode(const std::string& stockCode,
                                                                               std::weak_ptr<void> sender);
    // Everything a quote page shows: index data or properties, then items data by market and kind.
    static std::shared_ptr<ItemReport> requestItemReportDataWithStockCode(const std::string& stockCode,
                                                                          std::weak_ptr<void> sender);
    // Trading-status data (items data 17) when the cached report has no limit prices yet; null for an
    // empty code or no sender.
    static std::shared_ptr<ItemReport> request_ZQXX_WithStockCode(const std::string& stockCode,
                                                                  std::weak_ptr<void> sender);
    // The same through `manager` rather than the shared proxy's data service.
    static std::shared_ptr<ItemReport> requestItemReportWithStockCode(KQRDSDataManagerProtocol& manager,
                                                                      const std::string& stockCode,
                                                                      std::weak_ptr<void> sender,
                                                                      int itemReportType);
    static std::shared_ptr<ItemReport> request_ZQXX_WithStockCode(KQRDSDataManagerProtocol& manager,
                                                                  const std::string& stockCode,
                                                                  std::weak_ptr<void> sender);

    double connectTimeOut() const;
    void setConnectTimeOut(double seconds);
    double loginTimeOut() const;
    void setLoginTimeOut(double seconds);
    double verifyAccountTimeOut() const;
    void setVerifyAccountTimeOut(double seconds);
    double accountInfoTimeOut() const;
    void setAccountInfoTimeOut(double seconds);

private:
    // Sends `request` and waits for a frame of one of `replyTypes`.
    std::optional<Bytes> exchange(const VEZBaseRequest& request, std::vector<int16_t> replyTypes,
                                  double timeOutSeconds);
    static std::shared_ptr<KQRDSDataManagerProtocol> sharedDataManager();
    static std::shared_ptr<ItemReport> requestLightItemReport(KQRDSDataManagerProtocol& manager,
                                                              const std::string& stockCode,
                                                              const std::weak_ptr<void>& sender);
    static std::shared_ptr<ItemReport> requestItemIndexReportData(KQRDSDataManagerProtocol& manager,
                                                                  const std::string& stockCode,
                                                                  const std::weak_ptr<void>& sender);
    static std::shared_ptr<ItemReport> requestItemReportData(KQRDSDataManagerProtocol& manager,
                                                             const std::string& stockCode,
                                                             const std::weak_ptr<void>& sender);
    // Ends the blocking call under way, if any, as one without a reply.
    void onLinkDropped();

    mutable std::mutex m_settingsMutex;
    std::shared_ptr<KQRDSDataManagerProtocol> m_dataManager;       // guarded by m_settingsMutex
    double m_connectTimeOut = kDefaultConnectTimeOut;              // guarded by m_settingsMutex
    double m_loginTimeOut = kDefaultLoginTimeOut;                  // guarded by m_settingsMutex
    double m_verifyAccountTimeOut = kDefaultVerifyAccountTimeOut;  // guarded by m_settingsMutex
    double m_accountInfoTimeOut = kDefaultAccountInfoTimeOut;      // guarded by m_settingsMutex

    std::mutex m_conditionMutex;
    std::condition_variable m_condition;
    bool m_busy = false;                   // guarded by m_conditionMutex; a blocking call is under way
    std::vector<int16_t> m_expectedTypes;  // guarded by m_conditionMutex; what that call takes
    std::optional<Bytes> m_receiveData;    // guarded by m_conditionMutex; the reply frame taken
    bool m_linkDropped = false;            // guarded by m_conditionMutex; the link went under that call
};

}  // namespace kq
