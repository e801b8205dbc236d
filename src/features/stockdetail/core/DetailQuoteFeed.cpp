#include "features/stockdetail/core/DetailQuoteFeed.h"

#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/transport/KQRDSDataManagerProtocol.h"
#include "marketdata/transport/KQRDSRequestProxy.h"

namespace kq {

namespace {

// The pushes and replies that change what a detail panel shows of its security's quote.
bool isQuoteType(int16_t type) {
    switch (type) {
    case 11007:  // one float field
    case 11009:  // best bid and ask
    case 11010:  // shares and turnover
    case 11011:  // last snapshot
    case 11012:
    case 11021:
    case 11022:  // five levels
    case 11037:  // ten-level report snapshot
    case 11041:  // ten levels
        return true;
    default:
        return false;
    }
}

}  // namespace

std::shared_ptr<DetailQuoteFeed> DetailQuoteFeed::create(int reportKind,
                                                         std::shared_ptr<KQRDSDataManagerProtocol> manager) {
    if (!manager) {
        manager = KQRDSDataManager::defaultManager();
    }
    return std::shared_ptr<DetailQuoteFeed>(new DetailQuoteFeed(reportKind, std::move(manager)));
}

DetailQuoteFeed::DetailQuoteFeed(int reportKind, std::shared_ptr<KQRDSDataManagerProtocol> manager)
    : m_reportKind(reportKind), m_manager(std::move(manager)) {}

bool DetailQuoteFeed::changeStockCode(const std::string& code) {
    if (!code.empty() && code == m_stockCode) {
        return false;
    }
    closeChannel();
    m_stockCode = code;
    update();
    return true;
}

void DetailQuoteFeed::appear() {
    if (m_appeared) {
        return;
    }
    m_appeared = true;
    m_subscription = m_manager->subscribeWithSender(weak_from_this());
    update();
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
    const auto cached = KQRDSRequestProxy::requestItemReportWithStockCode(m_stockCode, weak_from_this(),
                                                                          m_reportKind);
    if (cached && m_onReport) {
        m_onReport(cached);
    }
    openChannel();
}

void DetailQuoteFeed::openChannel() {
    if (m_stockCode.empty() || (m_channelAllowed && !m_channelAllowed(m_stockCode))) {
        return;
    }
    sendChannel(RDSREQUEST_ITEM_CHANNELRequest::kActionOpen);
    m_channelOpen = true;
}

void DetailQuoteFeed::closeChannel() {
    // Only what this feed opened: the manager counts opens and closes per sender and code.
    if (!m_channelOpen || m_stockCode.empty()) {
        return;
    }
    sendChannel(RDSREQUEST_ITEM_CHANNELRequest::kActionClose);
    m_channelOpen = false;
}

void DetailQuoteFeed::sendChannel(int8_t action) {
    auto request = std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(m_stockCode, action, kChannelLevel10);
    m_manager->sendRequest(request, m_stockCode, weak_from_this());
}

void DetailQuoteFeed::onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response) {
    if (!response || m_stockCode.empty() || !isQuoteType(response->type())) {
        return;
    }
    std::optional<std::string> code;
    if (const auto item = std::dynamic_pointer_cast<VEZ_TTFRAME_DATA_ItemResponse>(response)) {
        code = item->itemCode();
    } else if (const auto report =
                   std::dynamic_pointer_cast<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(response)) {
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
    if (const auto report = m_manager->itemReportOfStockCode(m_stockCode)) {
        m_onReport(report);
    }
}

}  // namespace kq
