#include "features/trade/depth/core/TradingDepthFeed.h"

#include "features/trade/depth/core/DepthEntitlements.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/port/QuoteReportSnapshot.h"

namespace kq {

std::shared_ptr<TradingDepthFeed> TradingDepthFeed::create(TradingQuoteRights rights,
                                                           std::shared_ptr<MarketDataPort> port) {
    return std::shared_ptr<TradingDepthFeed>(new TradingDepthFeed(std::move(rights), std::move(port)));
}

TradingDepthFeed::TradingDepthFeed(TradingQuoteRights rights, std::shared_ptr<MarketDataPort> port)
    : m_rights(std::move(rights)),
      m_port(requirePort(std::move(port), "TradingDepthFeed")),
      m_freshness(m_port->freshness([this] {
          if (m_appeared) onUpdateCmd();
      })) {}

bool TradingDepthFeed::changeStockCode(const std::string& code) {
    if (!code.empty() && code == m_stockCode) {
        return false;
    }
    closeChannel();
    m_stockCode = code;
    if (m_appeared) {
        listen();
    }
    // The previous code's permission says nothing of this one.
    m_isShowData = false;
    m_stockType = m_rights.stockType ? m_rights.stockType(code) : -1;
    if (m_appeared) {
        onUpdateCmd();
    }
    return true;
}

void TradingDepthFeed::appear() {
    if (m_appeared) {
        return;
    }
    m_appeared = true;
    listen();
    onUpdateCmd();
}

void TradingDepthFeed::listen() {
    m_subscription.reset();
    if (m_stockCode.empty()) {
        return;
    }
    std::vector<int16_t> kinds(kLadderPushTypes.begin(), kLadderPushTypes.end());
    kinds.push_back(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
    m_subscription = m_port->subscribe({{m_stockCode}, std::move(kinds), {}},
                                       [weak = weak_from_this()](const QuoteUpdate& update) {
                                           if (const auto self = weak.lock()) {
                                               self->onReceiveResponse(update.message);
                                           }
                                       });
}

void TradingDepthFeed::disappear() {
    if (!m_appeared) {
        return;
    }
    m_appeared = false;
    closeChannel();
    m_subscription.reset();
}

void TradingDepthFeed::onUpdateCmd() {
    if (m_stockCode.empty()) {
        return;
    }
    if (!DepthEntitlements::streams(m_stockCode, m_stockType, m_rights)) {
        m_isShowData = false;
        return;
    }
    requestFromServer();
    openChannel();
}

void TradingDepthFeed::requestFromServer() {
    m_isShowData = true;
    const auto cached = m_port->requestQuoteReport(m_stockCode, weak_from_this(), kSnapshotDepth);
    if (cached && m_onReport) {
        m_onReport(screenQuoteOfReport(*cached), true);
    }
}

void TradingDepthFeed::openChannel() {
    if (m_stockCode.empty() || m_openChannel == m_stockCode) {
        return;
    }
    closeChannel();
    m_channel = m_port->subscribe({{m_stockCode}, {}, {kChannelLevel10}}, nullptr);
    m_openChannel = m_stockCode;
}

void TradingDepthFeed::closeChannel() {
    if (m_openChannel.empty()) {
        return;
    }
    m_channel.reset();
    m_openChannel.clear();
}

void TradingDepthFeed::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    if (!response || !m_isShowData || m_stockCode.empty()) {
        return;
    }
    const int16_t type = response->type();
    if (isLadderPushType(type)) {
        const auto item = std::dynamic_pointer_cast<const VEZ_TTFRAME_DATA_ItemResponse>(response);
        if (item && item->itemCode() == m_stockCode) {
            deliver(false);
        }
        return;
    }
    if (type == RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType) {
        const auto snapshot =
            std::dynamic_pointer_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response);
        if (snapshot && snapshot->itemCode() == m_stockCode) {
            deliver(true);
        }
    }
}

void TradingDepthFeed::deliver(bool fromSnapshot) {
    if (m_freshness) m_freshness->noteUpdate();
    if (!m_onReport) {
        return;
    }
    if (const auto report = m_port->quoteReport(m_stockCode)) {
        m_onReport(screenQuoteOfReport(*report), fromSnapshot);
    }
}

}  // namespace kq
