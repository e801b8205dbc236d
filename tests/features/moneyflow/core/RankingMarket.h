#pragma once

#include "HttpTestEnvironment.h"
#include "http/RequestManager.h"
#include "localmarket/DayTicks.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/LocalApiServer.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/MarketHours.h"
#include "localmarket/MarketSimulation.h"
#include "localmarket/MoneyFlowDesk.h"
#include "localmarket/MoneyFlowRankings.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq::test {

// The local market's ranking desk behind its HTTPS API, with the client pointed at it: the F10 family falls
// back to the main plain one, which is the API's own scheme in the test environment.
class RankingMarketTest : public HttpTestEnvironment {
protected:
    static constexpr auto kPatience = std::chrono::seconds(20);

    void SetUp() override {
        HttpTestEnvironment::SetUp();
        m_api = std::make_unique<localmarket::LocalApiServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "ca");
        m_api->setExtraRoutes([this](peers::HttpTestServer& server) {
            for (const auto path : {localmarket::MoneyFlowRankings::kStockPath,
                                    localmarket::MoneyFlowRankings::kIndustryPath}) {
                server.route(
                    "POST", std::string(path),
                    [this, path](const peers::HttpTestServer::Request& r) { return answer(path, r); });
            }
        });
        std::string error;
        ASSERT_TRUE(m_api->start(0, {}, &error)) << error;
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(m_api->caCertFile().string());
        const std::string url = m_api->baseUrl();
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiTestHost = url.substr(url.find("://") + 3);
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
    }
    void TearDown() override {
        m_api->stop();
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    // The desk's reply; the first `m_slowReplies` requests wait `m_slowDelay` before it.
    peers::HttpTestServer::Reply answer(std::string_view path,
                                        const peers::HttpTestServer::Request& request) {
        auto reply = path == localmarket::MoneyFlowRankings::kStockPath ? m_rankings.stockReply(request)
                                                                        : m_rankings.industryReply(request);
        if (m_hostileBody) reply.body = m_hostileBody(request.body);
        {
            std::lock_guard lock(m_mutex);
            m_bodies.push_back(nlohmann::json::parse(request.body, nullptr, false));
            m_clientPorts.insert(request.clientPort);
            if (m_received.fetch_add(1) < m_slowReplies.load()) reply.delay = m_slowDelay;
        }
        m_receivedChanged.notify_all();
        return reply;
    }

    // The bodies the server has received, in order.
    std::vector<nlohmann::json> bodies() const {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }
    // The client ports the ranking requests came from: one a connection.
    std::set<int> clientPorts() const {
        std::lock_guard lock(m_mutex);
        return m_clientPorts;
    }
    bool waitFor(const std::function<bool()>& state) {
        return MainQueue::shared().runUntil(state, kPatience);
    }
    // Until the server has received `count` ranking requests, leaving the main queue alone (draining it
    // would deliver what the test means to come later).
    bool waitReceived(int count) {
        std::unique_lock lock(m_mutex);
        return m_receivedChanged.wait_for(lock, kPatience, [&] { return m_received.load() >= count; });
    }

    // `count` industries of a few Hong Kong stocks each.
    std::vector<localmarket::MoneyFlowRankings::Industry> manyIndustries(size_t count) const {
        std::vector<localmarket::MoneyFlowRankings::Industry> industries;
        const auto stocks = m_universe.ofExchange(localmarket::SecurityUniverse::Exchange::HongKong);
        for (size_t i = 0; i < count; ++i) {
            localmarket::MoneyFlowRankings::Industry industry{
                "I" + std::to_string(100 + i), "行业" + std::to_string(i), {}};
            for (size_t k = 0; k < 3; ++k)
                industry.members.push_back(stocks[(i * 3 + k) % stocks.size()]->code);
            industries.push_back(std::move(industry));
        }
        return industries;
    }
    // The first `count` Hong Kong stocks.
    std::vector<std::string> hongKongStocks(size_t count) const {
        std::vector<std::string> codes;
        for (const auto* security :
             m_universe.ofExchange(localmarket::SecurityUniverse::Exchange::HongKong)) {
            if (security->type == 'A' && codes.size() < count) codes.push_back(security->code);
        }
        return codes;
    }

    const uint32_t m_seed = localmarket::LocalMarketSettings::kDefaultSeed;
    localmarket::SecurityUniverse m_universe = localmarket::SecurityUniverse::generate(m_seed);
    localmarket::MarketSimulation m_simulation{m_universe, m_seed};
    localmarket::MarketHours m_hours;
    localmarket::DayTicks m_ticks{m_universe.securities().size()};
    localmarket::MoneyFlowDesk m_flows{m_universe, m_simulation, m_ticks, m_hours, m_seed};
    localmarket::MoneyFlowRankings m_rankings{m_universe, m_flows};
    mutable std::mutex m_mutex;
    std::vector<nlohmann::json> m_bodies;  // guarded by m_mutex
    std::set<int> m_clientPorts;           // guarded by m_mutex
    // Set before the first request: the body every ranking request gets instead of the desk's, from the
    // request's.
    std::function<std::string(const std::string& body)> m_hostileBody;
    std::atomic<int> m_received = 0;
    std::condition_variable m_receivedChanged;
    std::atomic<int> m_slowReplies = 0;
    std::chrono::milliseconds m_slowDelay{400};
    std::unique_ptr<localmarket::LocalApiServer> m_api;
    std::string m_previousCaFile;
};

}  // namespace kq::test
