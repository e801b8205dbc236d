// The day's limit prices of a loaded mainland security: the trading-status record, as reply and as push.
#include "features/trade/core/TradeOrderTicket.h"

#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"

namespace kq {

void TradeOrderTicket::followTradingStatus() {
    m_statusSubscription.reset();
    m_statusLimitUp.reset();
    m_statusLimitDown.reset();
    if (m_stockCode.empty() || extraMarket() || !ReportBase::isChinaMarket(m_stockCode)) return;
    // Subscribed before the request goes out, so that its reply cannot pass unheard.
    m_statusSubscription = m_port->subscribe({{m_stockCode}, {RDSTTFRAME_DATA_ZQXXResponse::kType}, {}},
                                             [weak = weak_from_this()](const QuoteUpdate& update) {
                                                 const auto self = weak.lock();
                                                 const auto* status =
                                                     update.as<RDSTTFRAME_DATA_ZQXXResponse>();
                                                 if (self && status) self->onTradingStatus(*status);
                                             });
    // Sent only while the service holds no limits for the code; pushes keep them current afterwards.
    m_port->requestQuoteReport(m_stockCode, weak_from_this(), QuoteReportDepth::kLimitPrices);
}

void TradeOrderTicket::onTradingStatus(const RDSTTFRAME_DATA_ZQXXResponse& status) {
    if (m_stockCode.empty() || status.ItemCode() != m_stockCode) return;
    m_statusLimitUp = TradeOrderTicketQuote::fromFloat(status.fZtjg());
    m_statusLimitDown = TradeOrderTicketQuote::fromFloat(status.fDtjg());
    m_limitUpText = m_statusLimitUp->isZero() ? std::string() : m_statusLimitUp->toString();
    m_limitDownText = m_statusLimitDown->isZero() ? std::string() : m_statusLimitDown->toString();
    changed();
}

}  // namespace kq
