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

std::shared_ptr<DetailQuoteFeed> DetailQuoteFeed::create(QuoteReportDepth depth,
                                                         std::shared_ptr<MarketDataPort> port) {
    return std::shared_ptr<DetailQuoteFeed>(new DetailQuoteFeed(depth, std::move(port)));
}

DetailQuoteFeed::DetailQuoteFeed(QuoteReportDepth depth, std::shared_ptr<MarketDataPort> port)
    : m_depth(depth), m_port(requirePort(std::move(port), "DetailQuoteFeed")) {}

bool DetailQuoteFeed::changeStockCode(const std::string& code) {
    if (!code.empty() && code == m_stockCode) {
        return false;
    }
    closeChannel();
    m_stockCode = code;
    if (m_appeared) {
        listen();
    }
    update();
    return true;
}

void DetailQuoteFeed::appear() {
    if (m_appeared) {
        return;
    }
    m_appeared = true;
    listen();
    update();
}

void DetailQuoteFeed::listen() {
    m_subscription.reset();
    if (m_stockCode.empty()) {
        return;
    }
    auto kinds = quotePushTypes();
    kinds.push_back(RDSTTFRAME_DATA_ZQXXResponse::kType);
    kinds.push_back(VEZ_NightTrade_Status_Request::kResponseType);
    // The night-session answer names no security.
    m_subscription = m_port->subscribe({{m_stockCode, std::string()}, std::move(kinds), {}},
                                       [weak = weak_from_this()](const QuoteUpdate& update) {
                                           if (const auto self = weak.lock()) {
                                               self->onReceiveResponse(update.message);
                                           }
                                       });
}

void DetailQuoteFeed::disappear() {
    if (!m_appeared) {
        return;
    }
    m_appeared = false;
    closeChannel();
    m_subscription.reset();
}

void DetailQuoteFeed::update() {
    if (!m_appeared || m_stockCode.empty()) {
        return;
    }
    if (m_onNight && isHKFuture()) {
        // The request names no security: the answer is the exchange's, for every future.
        m_port->send(std::make_shared<VEZ_NightTrade_Status_Request>(), std::string(), weak_from_this());
    }
    const auto cached = m_port->requestQuoteReport(m_stockCode, weak_from_this(), m_depth);
    if (cached && m_onReport) {
        m_onReport(DetailQuote::of(*cached));
    }
    openChannel();
}

void DetailQuoteFeed::openChannel() {
    if (m_stockCode.empty() || (m_channelAllowed && !m_channelAllowed(m_stockCode))) {
        return;
    }
    if (!m_channel) {
        m_channel = m_port->subscribe({{m_stockCode}, {}, {kChannelLevel10}}, nullptr);
    }
}

void DetailQuoteFeed::closeChannel() {
    m_channel.reset();
}

std::string DetailQuoteFeed::securityType() const {
    const auto info = m_stockCode.empty() ? nullptr : m_port->baseInfo(m_stockCode);
    return info ? info->szSecurityType().value_or("") : std::string();
}

bool DetailQuoteFeed::isHKFuture() const {
    return !m_stockCode.empty() &&
           DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(m_stockCode) == kStockTypeHKFuture;
}

void DetailQuoteFeed::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response || m_stockCode.empty()) {
        return;
    }
    if (const auto night = std::dynamic_pointer_cast<const VEZ_NightTrade_Status_Response>(response)) {
        if (m_onNight && isHKFuture()) {
            m_onNight(night->isNightTrade());
        }
        return;
    }
    if (const auto status = std::dynamic_pointer_cast<const RDSTTFRAME_DATA_ZQXXResponse>(response)) {
        if (m_onStatus && status->ItemCode() == m_stockCode) {
            m_onStatus(status->stringOfStateWithTime(-1));
        }
        return;
    }
    if (!isQuotePushType(response->type())) {
        return;
    }
    std::optional<std::string> code;
    if (const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response)) {
        code = item->itemCode();
    } else if (const auto report =
                   std::dynamic_pointer_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response)) {
        code = report->itemCode();
    }
    if (code != m_stockCode) {
        return;
    }
    deliver();
}

void DetailQuoteFeed::deliver() {
    if (!m_onReport) {
        return;
    }
    if (const auto report = m_port->quoteReport(m_stockCode)) {
        m_onReport(DetailQuote::of(*report));
    }
}

std::shared_ptr<const DetailQuote> DetailQuoteFeed::cachedQuote() const {
    const auto report = m_stockCode.empty() ? nullptr : m_port->quoteReport(m_stockCode);
    return report ? DetailQuote::of(*report) : nullptr;
}

}  // namespace kq
