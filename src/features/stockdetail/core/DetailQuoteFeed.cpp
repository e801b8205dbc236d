/*
 * Turns the messages about one security into up to three callbacks: quote, trading status and
 * night session. appear() and changeStockCode() both lead to update(), which sends the requests,
 * hands on the report already cached and opens the channel. Later messages enter through
 * onReceiveResponse(), which sorts them by type and code, and deliver() then reads the report
 * afresh. A callback that is not set is skipped, so handlers belong in place before appear() if
 * the first cached quote is to reach them.
 */
#include "features/stockdetail/core/DetailQuoteFeed.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"

namespace kq {

namespace {

// Beside the quote pushes the feed has to register for the status push and the night-session
// answer, or their branches in onReceiveResponse() would not be reached.
SingleSecurityFeed::Interest detailInterest() {
    SingleSecurityFeed::Interest interest{quotePushTypes(), true};
    interest.kinds.push_back(RDSTTFRAME_DATA_ZQXXResponse::kType);
    // The night-session answer names no security.
    interest.kinds.push_back(VEZ_NightTrade_Status_Request::kResponseType);
    return interest;
}

}  // namespace

std::shared_ptr<DetailQuoteFeed> DetailQuoteFeed::create(QuoteReportDepth depth,
                                                         std::shared_ptr<MarketDataPort> port) {
    // The update handler needs a weak pointer to the finished object, so it is set here and not in
    // the constructor. A strong one would form a cycle, as the feed owns m_security, which holds
    // the handler.
    auto feed = std::shared_ptr<DetailQuoteFeed>(new DetailQuoteFeed(depth, std::move(port)));
    feed->m_security->setUpdateHandler(
        [weak = std::weak_ptr<DetailQuoteFeed>(feed)](const QuoteUpdate& update) {
            if (const auto self = weak.lock()) {
                self->onReceiveResponse(update.message);
            }
        });
    return feed;
}

// m_security is built from m_port, not from the parameter, which has been moved from by then. This
// relies on m_port being declared before m_security.
DetailQuoteFeed::DetailQuoteFeed(QuoteReportDepth depth, std::shared_ptr<MarketDataPort> port)
    : m_depth(depth),
      m_port(requirePort(std::move(port), "DetailQuoteFeed")),
      m_security(SingleSecurityFeed::create(m_port, "DetailQuoteFeed", detailInterest())) {}

bool DetailQuoteFeed::changeStockCode(const std::string& code) {
    if (!m_security->takeCode(code)) {
        return false;
    }
    // Off screen update() returns at once, so a code taken then is only kept, and its requests go
    // out when the panel appears.
    update();
    return true;
}

void DetailQuoteFeed::appear() {
    if (m_security->appear()) {
        update();
    }
}

void DetailQuoteFeed::disappear() {
    m_security->disappear();
}

void DetailQuoteFeed::update() {
    if (!isAppeared() || stockCode().empty()) {
        return;
    }
    if (m_onNight && isHKFuture()) {
        // The request names no security: the answer is the exchange's, for every future.
        m_security->send(std::make_shared<VEZ_NightTrade_Status_Request>());
    }
    // One call both asks for a new report and returns the cached one, so the panel can show
    // figures before the reply arrives.
    const auto cached = m_security->requestReport(m_depth);
    if (cached && m_onReport) {
        m_onReport(DetailQuote::of(*cached));
    }
    m_security->openChannel();
}

std::string DetailQuoteFeed::securityType() const {
    const auto& code = stockCode();
    const auto info = code.empty() ? nullptr : m_port->baseInfo(code);
    return info ? info->szSecurityType().value_or("") : std::string();
}

bool DetailQuoteFeed::isHKFuture() const {
    return !stockCode().empty() && DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(
                                       m_port->securities(), stockCode()) == kStockTypeHKFuture;
}

void DetailQuoteFeed::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    const auto& stock = stockCode();
    if (!response || stock.empty()) {
        return;
    }
    // This answer carries no code to compare, so it is dealt with before the code check. The
    // future test is repeated because the security may have changed since the request was sent.
    if (const auto night = std::dynamic_pointer_cast<const VEZ_NightTrade_Status_Response>(response)) {
        if (m_onNight && isHKFuture()) {
            m_onNight(night->isNightTrade());
        }
        return;
    }
    if (const auto status = std::dynamic_pointer_cast<const RDSTTFRAME_DATA_ZQXXResponse>(response)) {
        if (m_onStatus && status->ItemCode() == stock) {
            m_onStatus(status->stringOfStateWithTime(-1));
        }
        return;
    }
    if (!isQuotePushType(response->type())) {
        return;
    }
    // Stays empty for a quote push of neither class below. An empty optional is unequal to any
    // string, so such a message is dropped by the comparison with `stock`.
    std::optional<std::string> code;
    if (const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response)) {
        code = item->itemCode();
    } else if (const auto report =
                   std::dynamic_pointer_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response)) {
        code = report->itemCode();
    }
    if (code != stock) {
        return;
    }
    deliver();
}

void DetailQuoteFeed::deliver() {
    if (!m_onReport) {
        return;
    }
    // The message serves only as a signal; the figures come from the cached report, and nothing is
    // handed on while there is none.
    if (const auto report = m_security->report()) {
        m_onReport(DetailQuote::of(*report));
    }
}

std::shared_ptr<const DetailQuote> DetailQuoteFeed::cachedQuote() const {
    const auto report = m_security->report();
    return report ? DetailQuote::of(*report) : nullptr;
}

}  // namespace kq
