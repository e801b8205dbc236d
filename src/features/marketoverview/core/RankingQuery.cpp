/*
 * Sends one panel's ranking request and filters the replies that come back. Each send replaces the
 * remembered values and the row handler, then goes out through the batch or straight to the port.
 * Since the subscription hears rankings in general, take() compares each reply with the remembered
 * values before it converts the ticks to rows and hands them on.
 */
#include "features/marketoverview/core/RankingQuery.h"

#include "features/marketoverview/core/RankingBatch.h"
#include "marketdata/messages/quote/KQRankingTick.h"
#include "marketdata/messages/quote/VEZRankingRequest.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/port/QuotesPort.h"

#include <string>

namespace kq {

RankingQuery::RankingQuery() = default;
RankingQuery::~RankingQuery() = default;

void RankingQuery::send(QuotesPort& port, uint8_t groupCode, int32_t securityType, int32_t sortingType,
                        const std::weak_ptr<void>& sender, RowsHandler onRows, RankingBatch* together) {
    auto request = std::make_shared<VEZRankingRequest>();
    request->setGroupCode(groupCode);
    request->setSecurityType(securityType);
    request->setSortingType(sortingType);
    m_request = RankingAsk{groupCode, securityType, sortingType};
    ++m_sent;
    m_onRows = std::move(onRows);
    // Subscribed once and before the request leaves; later sends reuse the subscription, because
    // the callback reads m_onRows and m_request when a reply arrives. After unsubscribe() the next
    // send subscribes again.
    if (!m_replies) {
        // A ranking names no security: its replies come under the empty code, told apart by what they echo.
        m_replies = port.subscribe({{std::string()}, {VEZRankingResponse::kType}, {}},
                                   [this](const QuoteUpdate& update) {
                                       if (update.message && m_onRows) take(*update.message, m_onRows);
                                   });
    }
    if (together) {
        together->add(std::move(request), sender);
    } else {
        port.send(std::move(request), std::string(), sender);
    }
}

void RankingQuery::unsubscribe() {
    m_replies.reset();
}

bool RankingQuery::take(const VEZBaseResponse& response, const RowsHandler& take) const {
    const auto* reply = dynamic_cast<const VEZRankingResponse*>(&response);
    if (!reply || !m_request) return false;
    // Only three values are kept, so a request is rebuilt from them for the reply to compare
    // itself with.
    VEZRankingRequest asked;
    asked.setGroupCode(m_request->groupCode);
    asked.setSecurityType(m_request->securityType);
    asked.setSortingType(m_request->sortingType);
    if (!reply->isEqualToVEZRankingRequest(asked)) return false;
    Rows rows;
    rows.reserve(reply->ranks().size());
    for (const auto& tick : reply->ranks()) {
        if (tick) rows.push_back(RankingRow::of(*tick));
    }
    // This calls the handler parameter, which hides the method of the same name; it also runs when
    // the rows are empty.
    take(rows);
    return true;
}

}  // namespace kq
