#pragma once

#include "marketdata/port/ClickQuoteServer.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class ItemReport;
class QuoteReport;
class ServerHost;
class VEZChooseSite;
class VEZLoginResponse;
class VEZParser;
class VEZ_MDF_Server_InfoRequest;
class VEZ_MDF_Server_InfoResponse;

// The click-quote service: a connection of its own to the best real-time market-data site (or another
// real-time site), logged in with the trading account ("org.account", log-in type 1 with user type
// "Trading"), over which the trading window asks how many click quotes the account has left and takes one
// 10-level snapshot per click. One per process; the connection is made on first use and kept, and an
// operation for another account logs in again.
//
// The blocking members wait on the calling thread (up to the connect wait per site and the reply wait per
// exchange) and never run on the main queue; the ones with a completion run on the blocking queue and
// complete on the main queue. Frames carry no request id: a waiting exchange takes the next frame, and a
// frame of another type counts as no reply.
class VEZBrokerRelated : public ClickQuoteServer, public std::enable_shared_from_this<VEZBrokerRelated> {
public:
    static constexpr double kDefaultReplyWait = 6.0;
    static constexpr std::string_view kUserTypeTrading = "Trading";

    using InfoCompletion =
        std::function<void(std::shared_ptr<VEZ_MDF_Server_InfoResponse> info, const std::string& message)>;
    using ReportCompletion =
        std::function<void(std::shared_ptr<ItemReport> report, const std::string& message)>;
    using ClickCompletion =
        std::function<void(std::shared_ptr<VEZ_MDF_Server_InfoResponse> info,
                           std::shared_ptr<ItemReport> report, const std::string& message)>;

    // The sites come from `chooseSite`'s best real-time site and real-time list.
    static std::shared_ptr<VEZBrokerRelated> create(std::shared_ptr<VEZChooseSite> chooseSite);
    explicit VEZBrokerRelated(std::shared_ptr<VEZChooseSite> chooseSite);
    VEZBrokerRelated(const VEZBrokerRelated&) = delete;
    VEZBrokerRelated& operator=(const VEZBrokerRelated&) = delete;

    std::shared_ptr<VEZParser> parser();
    bool isLogin();
    void disconnectServer();
    // The account of the last successful log-in; kept after the connection drops.
    std::optional<std::string> account() const;
    void setAccount(std::optional<std::string> account);

    // Connects to `server`, else to the first standby site that connects, and logs in as `account`. The
    // reply, or null; `errorMsg` (when given) says why it failed.
    std::shared_ptr<VEZLoginResponse>
    loginByMDFWithAccount(const std::string& account, std::shared_ptr<ServerHost> server,
                          const std::vector<std::shared_ptr<ServerHost>>& spare,
                          std::string* errorMsg = nullptr);
    std::shared_ptr<VEZ_MDF_Server_InfoResponse>
    request_MDF_Sevice_Info(const VEZ_MDF_Server_InfoRequest& request);
    std::shared_ptr<ItemReport> request_MDF_ItemReportWithStockCode(const std::string& stockCode);

    // Logs in as `account` unless the connection is up for it already.
    std::shared_ptr<VEZLoginResponse> loginByMDFIfNeed(const std::string& account,
                                                       std::string* errorMsg = nullptr);
    void request_MDF_Sevice_Info(std::shared_ptr<VEZ_MDF_Server_InfoRequest> request,
                                 const std::string& account, InfoCompletion completion);
    std::shared_ptr<VEZ_MDF_Server_InfoResponse>
    request_MDF_Sevice_Info(const VEZ_MDF_Server_InfoRequest& request, const std::string& account,
                            std::string* errorMsg);
    void request_MDF_ItemReportWithStockCode(const std::string& stockCode, const std::string& account,
                                             ReportCompletion completion);
    std::shared_ptr<ItemReport> request_MDF_ItemReportWithStockCode(const std::string& stockCode,
                                                                    const std::string& account,
                                                                    std::string* errorMsg);
    // The same snapshot as a fields-only record, for callers that must not hold the quote cache's record.
    std::shared_ptr<const QuoteReport> request_MDF_QuoteReportWithStockCode(const std::string& stockCode,
                                                                            const std::string& account,
                                                                            std::string* errorMsg) override;
    // The count query of kind 0 for `account`, blocking or in the background.
    std::optional<int32_t> request_MDF_ClickCount(const std::string& account, std::string* errorMsg) override;
    void request_MDF_ClickCount(const std::string& account, CountCompletion completion) override;
    // One click quote: the snapshot, then the count left; with 0 left the snapshot is dropped.
    void request_MDF_WithStockCode(const std::string& stockCode, const std::string& account,
                                   ClickCompletion completion);

    double replyWait() const;
    void setReplyWait(double seconds);
    // The connection's wait per site.
    void setConnectWait(double seconds);

private:
    // Makes sure of the log-in for `account`; false with the error text when it failed.
    bool ensureLogin(const std::string& account, std::string* errorMsg);
    std::optional<std::vector<uint8_t>> exchange(const std::vector<uint8_t>& frame, bool* timedOut);

    const std::shared_ptr<VEZChooseSite> m_chooseSite;
    mutable std::mutex m_mutex;
    std::shared_ptr<VEZParser> m_parser;     // guarded by m_mutex; made on first use
    std::optional<std::string> m_account;    // guarded by m_mutex
    double m_replyWait = kDefaultReplyWait;  // guarded by m_mutex
    std::optional<double> m_connectWait;     // guarded by m_mutex
};

}  // namespace kq
