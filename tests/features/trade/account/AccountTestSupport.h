/*
 * Stands in for the two things the holdings tests hand to a controller: a session that names the
 * broker and its account, and a market-data service. TestSession answers from public fields that a
 * test may change between calls, and passes link lookups to the registry it was built with.
 * ChannelLog turns requests into lines of text in the order they arrive. A test calls take()
 * between steps, so that its next check sees only the traffic since the last one.
 */
#pragma once

#include "features/trade/account/core/HoldingsController.h"
#include "features/trade/orders/core/OrderListSession.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "support/ServicePort.h"
#include "trade/link/TradeInstancetype.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {

// The trading broker and its account as a test sets them; the links come from the registry.
class TestSession final : public OrderListSession {
public:
    explicit TestSession(const TradeInstancetype& sessions) : m_sessions(sessions) {}

    std::string org;
    std::shared_ptr<UserTradeAccountInfor> account;
    std::string currTradeOrg() const override { return org; }
    // Answers only for the broker set in org; another code gets null, the same as when no account
    // is set.
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view o) const override {
        return o == org ? account : nullptr;
    }
    std::shared_ptr<TradeProxy> link(std::string_view o) const override {
        return m_sessions.getTradeComObject(std::string(o));
    }
    bool isTradeSimulate() const override { return false; }

private:
    // Held by reference, so the registry must outlive the session.
    const TradeInstancetype& m_sessions;
};

// Records what the holdings send to the market-data service: "snapshot <codes>" and "open|close <code>".
class ChannelLog : public KQRDSDataManagerProtocol {
public:
    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol>) override {}
    bool sendRequestData(const Bytes&, int32_t) override { return false; }
    // Routes nothing: the test reads what is sent.
    KQSubscription subscribeQuotes(std::vector<std::string>, std::vector<int16_t>, QuoteHandler) override {
        return {};
    }
    void sendRequest(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                     std::weak_ptr<void>) override {
        if (const auto channel = std::dynamic_pointer_cast<RDSREQUEST_ITEM_CHANNELRequest>(request)) {
            // A mismatch marks the running test as failed but does not stop it, so the line is
            // still logged.
            EXPECT_EQ(channel->channelType(), HoldingsController::kChannelType);
            sent.push_back(
                (channel->actionType() == RDSREQUEST_ITEM_CHANNELRequest::kActionOpen ? "open " : "close ") +
                code);
            return;
        }
        // Logs the request's type number and leaves the code out, giving for example "snapshot
        // 18001".
        sent.push_back("snapshot " + std::to_string(request->type()));
    }
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string&) const override { return nullptr; }
    std::optional<std::string> securityTypeOfStockCode(const std::string&) const override {
        return std::nullopt;
    }
    bool hasFinanceDYOfStockCode(const std::string&) const override { return false; }
    bool hasLimitPricesOfStockCode(const std::string&) const override { return false; }

    std::vector<std::string> take() {
        auto out = std::move(sent);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before reuse.
        sent.clear();
        return out;
    }
    std::vector<std::string> sent;
};

}  // namespace kq::test
