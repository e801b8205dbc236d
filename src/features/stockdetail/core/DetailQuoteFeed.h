#pragma once

#include "marketdata/transport/KQDispatchProtocol.h"
#include "marketdata/transport/KQSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class ItemReport;
class KQRDSDataManagerProtocol;

// The live quote of the one security a detail panel shows: while the panel is on screen it is subscribed
// to the market-data manager, asks for the security's report once per update and keeps the security's
// ten-level channel (8) open; a change of security closes the old channel first. Every reply and push for
// the security hands on the cached report, which the manager has already updated from the frame; frames for
// other codes are ignored. Main thread only.
class DetailQuoteFeed : public KQDispatchProtocol, public std::enable_shared_from_this<DetailQuoteFeed> {
public:
    static constexpr int16_t kChannelLevel10 = 8;
    using ReportHandler = std::function<void(const std::shared_ptr<ItemReport>& report)>;

    // `reportKind`: the request proxy's report kind (1 index data for the header, 2 the full report for the
    // ladder). `manager` null: the process-wide data manager.
    static std::shared_ptr<DetailQuoteFeed> create(int reportKind,
                                                   std::shared_ptr<KQRDSDataManagerProtocol> manager = nullptr);

    void setReportHandler(ReportHandler handler) { m_onReport = std::move(handler); }
    // Called on the main thread only when the request may not open a channel (the user's push rights).
    void setChannelAllowed(std::function<bool(const std::string& code)> allowed) {
        m_channelAllowed = std::move(allowed);
    }

    const std::string& stockCode() const { return m_stockCode; }
    bool isAppeared() const { return m_appeared; }
    // False, and nothing done, for the code already held.
    bool changeStockCode(const std::string& code);
    // Subscribes and updates; a second call does nothing.
    void appear();
    // Closes the channel and unsubscribes; a second call does nothing.
    void disappear();
    // The one-off request and the channel opening, while on screen with a code.
    void update();
    void closeChannel();

    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) override;

private:
    DetailQuoteFeed(int reportKind, std::shared_ptr<KQRDSDataManagerProtocol> manager);
    void openChannel();
    void sendChannel(int8_t action);
    void deliver();

    const int m_reportKind;
    std::shared_ptr<KQRDSDataManagerProtocol> m_manager;
    std::string m_stockCode;
    bool m_appeared = false;
    bool m_channelOpen = false;
    KQSubscription m_subscription;
    ReportHandler m_onReport;
    std::function<bool(const std::string&)> m_channelAllowed;
};

}  // namespace kq
