#include "features/warrant/core/WarrantSearchQuery.h"

#include "marketdata/messages/quote/VEZ_WarrantSearch_Request.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/QuoteSnapshot.h"

namespace kq {

bool WarrantSearchQuery::requestFromServer() {
    if (!m_model || !m_model->stockCode() || m_model->stockCode()->empty()) {
        return false;
    }
    const std::string code = *m_model->stockCode();
    auto request = m_conditions.requestWithStockCode(code);
    m_replies = requestReplies(m_manager, request, code, weak_from_this(),
                               [weak = weak_from_this()](const QuoteUpdate& update) {
                                   const auto self = weak.lock();
                                   const auto* answer = update.as<VEZ_WarrantSearch_Response>();
                                   if (self && answer) {
                                       self->onAnswer(answer->stockCode(), answer->itemCodes());
                                   }
                               });
    return true;
}

void WarrantSearchQuery::onAnswer(const std::string& stockCode, const std::vector<std::string>& itemCodes) {
    if (!m_replies || !m_model || m_model->stockCode() != stockCode) {
        return;
    }
    // Ended before the callback, so a callback that searches again starts afresh.
    m_replies.reset();
    if (m_callBack) {
        m_callBack(stockCode, m_model->stockName().value_or(""), itemCodes);
    }
}

}  // namespace kq
