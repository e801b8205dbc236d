/*
 * Keeps the summary panel supplied with one stock's quote while it is shown. m_itemCode is the
 * wanted stock, m_shownCode the one whose replies are accepted and m_openChannel the one whose
 * quote channel is held; onUpdateCmd brings them into line. Messages serve only as triggers: the
 * values come from the port's stored report and reach m_onReport with true for a whole load, false
 * for a push.
 */
#include "features/trade/depth/core/TradeQuoteSummaryFeed.h"

#include "features/trade/depth/core/QuoteSummaryValues.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/port/QuoteReportSnapshot.h"
#include "marketdata/port/RequirePort.h"

namespace kq {

// Shared ownership is required, because listen and onUpdateCmd take weak_from_this.
std::shared_ptr<TradeQuoteSummaryFeed> TradeQuoteSummaryFeed::create(TradingQuoteRights rights,
                                                                     std::shared_ptr<QuotesPort> port) {
    return std::shared_ptr<TradeQuoteSummaryFeed>(
        new TradeQuoteSummaryFeed(std::move(rights), std::move(port)));
}

// The freshness object is made from m_port, so m_port must be initialised first. Its callback does
// nothing while the panel is hidden.
TradeQuoteSummaryFeed::TradeQuoteSummaryFeed(TradingQuoteRights rights, std::shared_ptr<QuotesPort> port)
    : m_rights(std::move(rights)),
      m_port(requirePort(std::move(port), "TradeQuoteSummaryFeed")),
      m_freshness(m_port->freshness([this] {
          if (m_appeared) onUpdateCmd();
      })) {}

// Returns false for the stock already set. A hidden panel only records the code, and appear does
// the loading later. An empty code is accepted and leaves the feed with nothing to load.
bool TradeQuoteSummaryFeed::changeStockCode(const std::string& code) {
    if (!code.empty() && code == m_itemCode) {
        return false;
    }
    unregisterCode(m_itemCode);
    m_itemCode = code;
    if (m_appeared) {
        onUpdateCmd();
    }
    return true;
}

bool TradeQuoteSummaryFeed::loadWithSnapshot(const std::string& code) {
    if (!code.empty() && code == m_itemCode) {
        return false;
    }
    unregisterCode(m_itemCode);
    m_itemCode = code;
    // The caller already has this stock's values, so it counts as shown at once: pushes for it are
    // accepted, and a later onUpdateCmd finds nothing to switch.
    m_shownCode = code;
    if (!QuoteSummaryValues::isUSBMPStock(code, m_rights)) {
        registerCode(code);
    }
    return true;
}

void TradeQuoteSummaryFeed::appear() {
    if (m_appeared) {
        return;
    }
    m_appeared = true;
    onUpdateCmd();
}

void TradeQuoteSummaryFeed::listen() {
    // A page reply names no one security.
    std::vector<std::string> codes{m_itemCode, m_shownCode, std::string()};
    // An unchanged code list keeps the running subscription; after disappear has reset it, the
    // same list subscribes again.
    if (m_subscription && codes == m_listened) {
        return;
    }
    // Stored before the list is moved into the request below, which would leave codes without
    // dependable contents.
    m_listened = codes;
    m_subscription = m_port->subscribe(
        {std::move(codes),
         {VEZQueryPageSnapShotResponse::kTypePlain, VEZ_TTFRAME_DATA_FLOAT_Response::kType,
          VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType},
         {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            // The weak pointer lets the feed be destroyed while the port still holds this handler.
            if (const auto self = weak.lock()) {
                self->onReceiveResponse(update.message);
            }
        });
}

void TradeQuoteSummaryFeed::disappear() {
    if (!m_appeared) {
        return;
    }
    m_appeared = false;
    unregisterCode(m_itemCode);
    // Shown again, the panel opens the channel again.
    m_shownCode.clear();
    m_subscription.reset();
}

void TradeQuoteSummaryFeed::onUpdateCmd() {
    if (m_itemCode.empty()) {
        return;
    }
    // Listening starts before the request goes out, so that a quick reply finds the handler in
    // place.
    listen();
    const auto cached = m_port->requestQuoteReport(m_itemCode, weak_from_this(), kSnapshotDepth);
    // A cached report without a previous close is held back, as the change could not be judged
    // against it; the reply brings the values instead.
    if (cached && cached->prevclose() != 0 && m_onReport) {
        m_onReport(screenQuoteOfReport(*cached), true);
    }
    // Rights are read on each run, so a channel opened while US permission was held is closed once
    // it is gone.
    if (QuoteSummaryValues::isUSBMPStock(m_itemCode, m_rights)) {
        unregisterCode(m_itemCode);
        return;
    }
    // A repeated run, such as one from the freshness callback, only renews the request and leaves
    // the channel as it is.
    if (m_shownCode == m_itemCode) {
        return;
    }
    unregisterCode(m_shownCode);
    registerCode(m_itemCode);
    m_shownCode = m_itemCode;
    // The listened codes include m_shownCode, which has just changed, so the list is compared
    // again.
    listen();
}

void TradeQuoteSummaryFeed::registerCode(const std::string& code) {
    if (code.empty() || m_openChannel == code) {
        return;
    }
    unregisterCode(m_openChannel);
    // The null handler is deliberate: this subscription keeps the channel open, and its messages
    // arrive through the one made in listen.
    m_channel = m_port->subscribe({{code}, {}, {kChannelQuote}}, nullptr);
    m_openChannel = code;
}

void TradeQuoteSummaryFeed::unregisterCode(const std::string& code) {
    // Only the channel this feed holds.
    if (code.empty() || m_openChannel != code) {
        return;
    }
    m_channel.reset();
    m_openChannel.clear();
}

void TradeQuoteSummaryFeed::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response || m_itemCode.empty()) {
        return;
    }
    const int16_t type = response->type();
    if (type == VEZQueryPageSnapShotResponse::kTypePlain) {
        const auto page = std::dynamic_pointer_cast<const VEZQueryPageSnapShotResponse>(response);
        // Subscribing with an empty code also lets through pages for other lists; just a page with
        // the shown stock alone answers this feed.
        if (page && page->itemCodes().size() == 1 && page->itemCodes().front() == m_shownCode) {
            if (m_freshness) m_freshness->noteUpdate();
            if (const auto report = m_port->quoteReport(m_shownCode); report && m_onReport) {
                m_onReport(screenQuoteOfReport(*report), true);
            }
        }
        return;
    }
    if (type != VEZ_TTFRAME_DATA_FLOAT_Response::kType &&
        type != VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType &&
        type != VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType) {
        return;
    }
    const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response);
    // After changeStockCode the two codes differ until onUpdateCmd has switched, and pushes are
    // dropped meanwhile so that they cannot precede the whole-panel load.
    if (!item || item->itemCode() != m_itemCode || m_shownCode != m_itemCode) {
        return;
    }
    if (m_freshness) m_freshness->noteUpdate();
    if (const auto report = m_port->quoteReport(m_itemCode); report && m_onReport) {
        m_onReport(screenQuoteOfReport(*report), false);
    }
}

}  // namespace kq
