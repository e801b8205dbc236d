#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "support/QuoteRoutes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {

// A market-data manager that records what the screens send ("type code" per request, "channel code action
// channel" per channel request), serves the reports a test fills, and hands a test's frames to its
// subscribers of their kind and code as the real one does after applying them to the cache.
class RecordingDataManager : public KQRDSDataManagerProtocol {
public:
    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol>) override {}
    KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                   QuoteHandler handler) override {
        return m_routes.subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    bool sendRequestData(const Bytes&, int32_t) override { return false; }
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& stockCode,
                     std::weak_ptr<void>) override {
        if (const auto channel = std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(request)) {
            sent.push_back("channel " + stockCode + " " + std::to_string(channel->actionType()) + " " +
                           std::to_string(channel->channelType()));
            return;
        }
        sent.push_back(std::to_string(request->type()) + " " + stockCode);
    }
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const override {
        const auto found = reports.find(stockCode);
        return found == reports.end() ? nullptr : found->second;
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string&) const override { return "A"; }
    bool hasFinanceDYOfStockCode(const std::string&) const override { return false; }
    bool hasLimitPricesOfStockCode(const std::string&) const override { return false; }

    void deliver(const std::shared_ptr<VEZBaseResponse>& response) { m_routes.publish(response); }
    size_t subscriberCount() const { return m_routes.count(); }

    std::vector<std::string> sent;
    std::map<std::string, std::shared_ptr<ItemReport>> reports;

private:
    QuoteRoutes m_routes{[this](const std::string& code) { return itemReportOfStockCode(code); }};
};

}  // namespace kq::test
