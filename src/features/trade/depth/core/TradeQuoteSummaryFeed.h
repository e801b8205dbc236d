#pragma once

#include "features/trade/depth/core/TradingQuoteRights.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/port/QuotesPort.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

struct QuoteSnapshot;
class VEZBaseResponse;

// The market data of the trading window's quote summary: a single-stock page snapshot on every update (the
// service's record shown at once when it has a previous close, the record after the reply when it comes) and
// the quote channel (6) of the stock while the panel is on screen, except for a US stock of a user at the
// basic-market-price level. Last-snapshot, float-field and volume/turnover pushes of the stock hand on a
// copy of the record. Main thread only.
class TradeQuoteSummaryFeed : public std::enable_shared_from_this<TradeQuoteSummaryFeed> {
public:
    static constexpr int16_t kChannelQuote = QuoteChannel::kLevel0;
    // The light report: a page snapshot of the one code.
    static constexpr QuoteReportDepth kSnapshotDepth = QuoteReportDepth::kLight;

    // `whole`: a whole-panel load (request or reply); otherwise a push.
    using ReportHandler = std::function<void(const std::shared_ptr<const QuoteSnapshot>& quote, bool whole)>;

    // Over the market-data port (required), which also tells when the link was lost.
    static std::shared_ptr<TradeQuoteSummaryFeed> create(TradingQuoteRights rights,
                                                         std::shared_ptr<QuotesPort> port);

    void setReportHandler(ReportHandler handler) { m_onReport = std::move(handler); }
    // As the depth feed's: false at a lost market-data link, true at the code's first update after it.
    void setCurrentHandler(std::function<void(bool current)> handler) {
        if (m_freshness) m_freshness->setOnChange(std::move(handler));
    }
    bool isCurrent() const { return !m_freshness || m_freshness->isCurrent(); }

    const std::string& itemCode() const { return m_itemCode; }
    // The code whose values the panel shows (last loaded, or whose channel was last opened).
    const std::string& shownCode() const { return m_shownCode; }
    bool isAppeared() const { return m_appeared; }

    // False, and nothing done, for the non-empty code already held; otherwise closes the previous channel,
    // takes the code and, while on screen, updates. The caller empties the view when it returns true and the
    // panel is on screen.
    bool changeStockCode(const std::string& code);
    // A pick with a snapshot record: takes the code as shown and opens its channel (no request); false for
    // the code already held.
    bool loadWithSnapshot(const std::string& code);
    void appear();
    void disappear();
    void onUpdateCmd();

    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

private:
    // Subscribes for the code shown.
    void listen();
    TradeQuoteSummaryFeed(TradingQuoteRights rights, std::shared_ptr<QuotesPort> port);
    void registerCode(const std::string& code);
    void unregisterCode(const std::string& code);

    const TradingQuoteRights m_rights;
    const std::shared_ptr<QuotesPort> m_port;
    std::string m_itemCode;
    std::string m_shownCode;
    // The code whose channel m_channel holds open, empty for none.
    std::string m_openChannel;
    KQSubscription m_channel;
    bool m_appeared = false;
    KQSubscription m_subscription;
    // The codes the subscription is for.
    std::vector<std::string> m_listened;
    ReportHandler m_onReport;
    std::unique_ptr<QuoteFreshness> m_freshness;
};

}  // namespace kq
