#pragma once

#include "features/trade/depth/core/TradingQuoteRights.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/quotes/SingleSecurityFeed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class VEZBaseResponse;

// The market data of the trading window's depth panel: for a streaming code (DepthEntitlements::streams) a
// ten-level snapshot on every update and the ten-level channel (8) while the panel is on screen; each
// snapshot reply hands on a copy of the service's record, already updated from the frame, with its order
// book; a depth push hands on the security's quote figures with the order book it set. Frames of a
// non-streaming code are ignored, even when another screen opened its channel. Main thread only.
class TradingDepthFeed : public std::enable_shared_from_this<TradingDepthFeed> {
public:
    static constexpr int16_t kChannelLevel10 = SingleSecurityFeed::kChannelLevel;
    // What is asked for: its reply is the ten-level snapshot.
    static constexpr QuoteReportDepth kSnapshotDepth = QuoteReportDepth::kIndex;

    // `fromSnapshot`: the snapshot asked for (cached answer or reply), not a push.
    using ReportHandler =
        std::function<void(const std::shared_ptr<const QuoteSnapshot>& quote, bool fromSnapshot)>;

    // Over the quotes of the market-data port (required), which also tells when the link was lost.
    static std::shared_ptr<TradingDepthFeed> create(TradingQuoteRights rights,
                                                    std::shared_ptr<QuotesPort> port);

    void setReportHandler(ReportHandler handler) { m_onReport = std::move(handler); }
    // Called with false when the market-data link is lost, and with true at the first update of the code
    // after it (at the log-in the feed asks for the snapshot again): until then the panel shows figures that
    // may be out of date.
    void setCurrentHandler(std::function<void(bool current)> handler) {
        if (m_freshness) m_freshness->setOnChange(std::move(handler));
    }
    bool isCurrent() const { return !m_freshness || m_freshness->isCurrent(); }

    const std::string& stockCode() const { return m_security->stockCode(); }
    int32_t stockType() const { return m_stockType; }
    bool isShowData() const { return m_isShowData; }
    bool isAppeared() const { return m_security->isAppeared(); }

    // False, and nothing done, for the non-empty code already held. Otherwise closes the previous code's
    // channel, takes the code and, while on screen, updates.
    bool changeStockCode(const std::string& code);
    // Subscribes and updates; a second call does nothing.
    void appear();
    // Closes the channel and unsubscribes; a second call does nothing.
    void disappear();
    // The streaming decision, then the snapshot request and the channel.
    void onUpdateCmd();

    // A message of the code; without the snapshot a subscription brings, a depth push reads the whole record.
    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);
    void onUpdate(const QuoteUpdate& update);

private:
    TradingDepthFeed(TradingQuoteRights rights, std::shared_ptr<QuotesPort> port);
    void requestFromServer();
    void deliverRecord(bool fromSnapshot);
    // The figures the service holds now with the order book `pushed` set; null when it holds none.
    std::shared_ptr<const QuoteSnapshot> pushedQuote(const QuoteSnapshot& pushed) const;
    void hand(std::shared_ptr<const QuoteSnapshot> quote, bool fromSnapshot);

    const TradingQuoteRights m_rights;
    const std::shared_ptr<SingleSecurityFeed> m_security;
    int32_t m_stockType = -1;
    bool m_isShowData = false;
    ReportHandler m_onReport;
    std::unique_ptr<QuoteFreshness> m_freshness;
};

}  // namespace kq
