#include "features/warrant/core/WarrantSearchQuery.h"

#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/port/RequirePort.h"

namespace kq {

WarrantSearchQuery::WarrantSearchQuery(std::shared_ptr<QuotesPort> port)
    : m_port(requirePort(std::move(port), "WarrantSearchQuery")) {}

bool WarrantSearchQuery::requestFromServer() {
    if (!m_model || !m_model->stockCode() || m_model->stockCode()->empty()) {
        return false;
    }
    const std::string code = *m_model->stockCode();
    auto request = m_conditions.requestWithStockCode(code);
    // Heard by the underlying the answer echoes; sent without a code, so that the send queue never merges
    // two searches of one underlying with different conditions: a newer search of this query replaces its
    // pending one instead.
    m_replies = m_port->subscribe(
        {{code}, {request->responseType()}, {}}, [weak = weak_from_this()](const QuoteUpdate& update) {
            const auto self = weak.lock();
            const auto* answer = update.as<VEZ_WarrantSearch_Response>();
            if (self && answer) {
                self->onAnswer(answer->stockCode(), answer->warrantType(), answer->itemCodes());
            }
        });
    if (!m_replies) {
        return false;
    }
    m_port->send(std::move(request), std::string(), weak_from_this());
    return true;
}

void WarrantSearchQuery::onAnswer(const std::string& stockCode, char warrantType,
                                  const std::vector<std::string>& itemCodes) {
    // A search of the other kind on the same underlying (the other page's) is not this one's.
    if (!m_replies || !m_model || m_model->stockCode() != stockCode ||
        warrantType != m_conditions.warrantsAnlyOpt().cWarrantType) {
        return;
    }
    // Ended before the callback, so a callback that searches again starts afresh.
    m_replies.reset();
    if (m_callBack) {
        m_callBack(stockCode, m_model->stockName().value_or(""), itemCodes);
    }
}

}  // namespace kq
