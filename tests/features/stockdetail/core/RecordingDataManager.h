#pragma once

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/service/KQDispatchProtocol.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/transport/VEZBaseRequest.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq::test {

// A market-data manager that records what the screens send ("type code" per request, "channel code action
// channel" per channel request), serves the reports a test fills, and hands a test's frames to its
// subscribers as the real one does after applying them to the cache.
class RecordingDataManager : public KQRDSDataManagerProtocol {
public:
    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol>) override {}
    KQSubscription subscribeWithSender(std::weak_ptr<KQDispatchProtocol> subscriber) override {
        const size_t id = m_nextId++;
        m_subscribers[id] = std::move(subscriber);
        return KQSubscription([this, id] { m_subscribers.erase(id); });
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

    void deliver(const std::shared_ptr<VEZBaseResponse>& response) {
        auto subscribers = m_subscribers;
        for (const auto& [id, weak] : subscribers) {
            if (const auto subscriber = weak.lock()) {
                subscriber->onReceiveResponse(response);
            }
        }
    }
    size_t subscriberCount() const { return m_subscribers.size(); }

    std::vector<std::string> sent;
    std::map<std::string, std::shared_ptr<ItemReport>> reports;

private:
    size_t m_nextId = 1;
    std::map<size_t, std::weak_ptr<KQDispatchProtocol>> m_subscribers;
};

}  // namespace kq::test
