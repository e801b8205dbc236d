/*
 * Runs the trading-signal query end to end against a test HTTP peer, then checks the reply parsing
 * on its own. The fixture points the CA file and the API host at the peer, and query() turns the
 * callback interface into a plain return value by pumping the main queue. A canned reply is
 * registered on the peer before query() is called. The last test uses no peer: it feeds raw JSON
 * text straight to ResponseTradingSignal::initWithDic.
 */
#include "features/chart/core/KQKlineLogic.h"
#include "features/chart/core/RequestTradingSignal.h"
#include "features/chart/core/ResponseTradingSignal.h"

#include "HttpTestEnvironment.h"
#include "http/ResponseServersDomain.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace kq {
namespace {

using peers::HttpApiPeer;
using peers::TestCertificateAuthority;
using nlohmann::json;
using namespace std::chrono_literals;

class KQKlineLogicTest : public test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // The CA file is static state of HttpClient and outlives this fixture, so the old value is
        // kept for TearDown to put back.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
    }
    void TearDown() override {
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    // Runs one query to its end: the response and whether the success block ran.
    std::pair<std::shared_ptr<ResponseTradingSignal>, bool> query() {
        std::shared_ptr<ResponseTradingSignal> response;
        bool succeeded = false;
        KQKlineLogic::queryTradingSignalWithStockCode(
            "E00700", "20150101", "20261217",
            [&](std::shared_ptr<ResponseTradingSignal> r) {
                response = std::move(r);
                succeeded = true;
            },
            [&](std::shared_ptr<ResponseTradingSignal> r) { response = std::move(r); });
        // The wait ends when either callback has stored a non-null response. After 10 seconds
        // without one the caller gets a null pointer, and its ASSERT_TRUE stops the test.
        EXPECT_TRUE(MainQueue::shared().runUntil([&] { return response != nullptr; }, 10s));
        return {response, succeeded};
    }

    std::string m_previousCaFile;
    std::unique_ptr<HttpApiPeer> m_peer;
};

TEST_F(KQKlineLogicTest, SendsTheExactBodyAndReadsTheRows) {
    // The first two rows mix numbers and strings for date, price and count, and both are accepted.
    // The other three fail on an unreadable date, on having two elements instead of four, and on
    // not being an array.
    const json reply = {{"result", 1},
                        {"msg", ""},
                        {"data",
                         {{20240102, "B", "12.30", 5},
                          {"20240315", "S", 13.5, "3"},
                          {"not a date", "B", "1", 1},
                          {20240401, "B"},
                          "not a row"}}};
    m_peer->reply("POST", std::string(RequestTradingSignal::kPath), HttpApiPeer::json(reply.dump()));
    const auto [response, succeeded] = query();
    ASSERT_TRUE(response);
    EXPECT_TRUE(succeeded);
    const auto requests = m_peer->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
    EXPECT_EQ(json::parse(requests[0].body), (json{{"code", "E00700"}, {"begin", "20150101"}, {"end", "20261217"}}));
    const auto& signals = response->m_list();
    ASSERT_EQ(signals.size(), 2u) << "malformed rows are left out";
    EXPECT_EQ(signals[0].m_date, 20240102);
    EXPECT_EQ(signals[0].m_type, "B");
    EXPECT_EQ(signals[0].m_price, "12.30");
    EXPECT_EQ(signals[0].m_num, 5);
    EXPECT_EQ(signals[1].m_date, 20240315);
    EXPECT_EQ(signals[1].m_type, "S");
    EXPECT_EQ(signals[1].m_num, 3);
}

TEST_F(KQKlineLogicTest, FailureReplyAndNoReplyReachTheFailureBlock) {
    m_peer->reply("POST", std::string(RequestTradingSignal::kPath),
                  HttpApiPeer::json(json({{"result", 0}, {"msg", "no"}}).dump()));
    auto [response, succeeded] = query();
    ASSERT_TRUE(response);
    EXPECT_FALSE(succeeded);
    EXPECT_TRUE(response->m_list().empty());

    // A body that is not JSON must still produce a non-null response, or query() would sit out its
    // whole timeout.
    m_peer->reply("POST", std::string(RequestTradingSignal::kPath), HttpApiPeer::json("not json"));
    std::tie(response, succeeded) = query();
    ASSERT_TRUE(response);
    EXPECT_FALSE(succeeded);
}

TEST(ResponseTradingSignalTest, NumbersNoFieldHoldsLeaveTheRowOut) {
    // The first two raw replies once reached a float-to-integer cast out of range.
    const char* const replies[] = {
        R"({"data":[[2,"","",33914900065006561424]]})",
        R"({"data":[[20240102,"B","1",1e10]]})",
        R"({"data":[[1e300,"B","1",1]]})",
        R"({"data":[[20240102,"B","1",4294967297]]})",
        R"({"data":[[20240102,"B","1",-2147483649]]})",
    };
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and -2147483649 is one below the
    // smallest int32, so a plain narrowing would turn both into believable counts.
    for (const char* reply : replies) {
        ResponseTradingSignal response;
        response.initWithDic(json::parse(reply));
        EXPECT_TRUE(response.m_list().empty()) << reply;
    }
    // 2147483647.5 is kept because dropping its fraction gives 2147483647, the largest int32. The
    // bad row beside it is left out without taking the good one along.
    ResponseTradingSignal kept;
    kept.initWithDic(json::parse(R"({"data":[[20240102,"B","1",2147483647.5],[2,"","",1e10]]})"));
    ASSERT_EQ(kept.m_list().size(), 1u);
    EXPECT_EQ(kept.m_list()[0].m_num, 2147483647);
}

}  // namespace
}  // namespace kq
