/*
 * Checks how broker package replies answer the quote permission questions, and how the quotation
 * treaty request goes out and hands its reply back. The first test is pure parsing: JSON text goes
 * through bindReply into a reply object whose getters are compared with a table. The second runs
 * over HTTPS against a loopback peer, so its fixture must set the trusted authority and the main
 * API host before a request is sent. The reply then comes back through the main queue, which the
 * test itself has to run.
 */
#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "http/BrokerBindLogic.h"
#include "http/RequestGetCerefList.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using kq::BrokerBindLogic;
using kq::Response;
using kq::ResponseBindBroker;
using kq::peers::HttpApiPeer;
using nlohmann::json;

// Goes through the same objectWithDic factory that parses real replies, so odd JSON meets the
// production checks. Text that is not JSON would throw in json::parse, so each case must be valid
// JSON.
std::shared_ptr<ResponseBindBroker> bindReply(const std::string& text) {
    return Response::objectWithDic<ResponseBindBroker>(json::parse(text));
}

// Each getter looks through data.pkg on its own. With ids 30720 and 30000 in one reply, hasUSLimit
// and hasHKLimit both hold while hasFGLimit does not.
TEST(BrokerBindingTest, PackageTestsAnswerAtTheFirstMatchingPackage) {
    struct Case {
        const char* reply;
        bool hk;
        bool us;
        bool fg;
    };
    // The rows also fix what is tolerated: a missing pkg, a pkg that is text, and a null reply
    // grant nothing. An id of 1e19 is passed over without ending the search, so the 30000.0 after
    // it still counts as 30000.
    const std::vector<Case> cases{
        {R"({"result":1,"data":{}})", false, false, false},
        {R"({"result":1,"data":{"pkg":[{"id":30901,"date":"2027-01-01"}]}})", true, false, false},
        {R"({"result":1,"data":{"pkg":[{"id":30500,"date":"2027-01-01"}]}})", false, false, true},
        {R"({"result":1,"data":{"pkg":[{"id":30720,"date":"2027-01-01"},{"id":30000,"date":"2027-01-01"}]}})",
         true, true, false},
        {R"({"result":1,"data":{"pkg":"30000"}})", false, false, false},
        // An id no 32-bit number holds is no package id.
        {R"({"data":{"pkg":[{"id":1e19}]}})", false, false, false},
        {R"({"result":1,"data":{"pkg":[{"id":1e19},{"id":30000.0}]}})", true, false, false},
        {R"(null)", false, false, false},
    };
    // Exactly the Hong Kong real-time and trial packages grant Hong Kong quotes.
    const std::vector<std::pair<int, bool>> hkPackages{
        {30000, true},  {30100, true},  {30200, true},  {30300, true},  {30900, true},
        {30901, true},  {7, false},     {30210, false}, {30220, false}, {30500, false},
        {30700, false}, {30710, false}, {30720, false}, {0, false},
    };
    // The ids match one by one, not by range: 30200 grants Hong Kong quotes, but 30210 and 30220
    // do not.
    for (const auto& [id, hk] : hkPackages) {
        SCOPED_TRACE(id);
        const auto reply = bindReply(R"({"result":1,"data":{"pkg":[{"id":)" + std::to_string(id) +
                                     R"(,"date":"2027-01-01"}]}})");
        EXPECT_EQ(reply->hasHKLimit(), hk);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto reply = bindReply(c.reply);
        EXPECT_EQ(reply->hasHKLimit(), c.hk);
        EXPECT_EQ(reply->hasUSLimit(), c.us);
        EXPECT_EQ(reply->hasFGLimit(), c.fg);
    }
    // A refusal still names the user the account was bound to.
    const auto refused = bindReply(R"({"result":0,"msg":"已绑定","data":{"uid":"other7"}})");
    EXPECT_EQ(refused->oldBindUid(), "other7");
    EXPECT_EQ(refused->msg(), "已绑定");
}

class QuotationTreatyExchangeTest : public kq::test::HttpTestEnvironment {
protected:
    // The base SetUp must run first because it clears the hosts, which would wipe the peer's
    // address set here. The authority in use is saved before it is replaced, since the setting is
    // shared by the whole process.
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const auto* authority = kq::peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = kq::HttpClient::caFile();
        kq::HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        kq::ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        kq::ResponseServersDomain::setHosts(hosts);
    }
    // Undoes SetUp in reverse, and also runs when an ASSERT in SetUp failed; resetting a null
    // m_peer is harmless.
    void TearDown() override {
        m_peer.reset();
        kq::HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    std::unique_ptr<HttpApiPeer> m_peer;
    std::string m_previousCaFile;
};

TEST_F(QuotationTreatyExchangeTest, OneBlockRunsOnTheMainQueueWithTheReply) {
    struct Case {
        HttpApiPeer::Reply reply;
        bool success;
        bool packages;
    };
    // Success follows the result code and the packages follow the data, independently: result -4
    // with an empty pkg array calls the failure block and still keeps the packages. Text that is
    // not JSON also reaches the failure block, with a reply object to look at.
    const std::vector<Case> cases{
        {HttpApiPeer::json(R"({"result":1,"msg":"","data":{"pkg":[]}})"), true, true},
        {HttpApiPeer::json(R"({"result":1,"msg":"","data":{}})"), true, false},
        {HttpApiPeer::json("not json"), false, false},
        {HttpApiPeer::json(R"({"result":-4,"msg":"","data":{"pkg":[]}})"), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.body);
        m_peer->reply("POST", std::string(kq::RequestUQBind::kPath), c.reply);
        int successes = 0;
        int failures = 0;
        std::shared_ptr<kq::ResponseUQBind> seen;
        BrokerBindLogic::requestQuotationSignTreatyWithRequest(
            kq::RequestUQBind(std::string("ABC"), std::string("q1"), std::string("t1"), 2),
            [&](std::shared_ptr<kq::ResponseUQBind> reply) {
                ++successes;
                seen = std::move(reply);
            },
            [&](std::shared_ptr<kq::ResponseUQBind> reply) {
                ++failures;
                seen = std::move(reply);
            });
        // The blocks run while this loop drains the main queue, on this thread, so the plain
        // counters need no lock. The ASSERT ends the test on a timeout, before the null reply
        // would be read.
        ASSERT_TRUE(kq::MainQueue::shared().runUntil([&] { return successes + failures > 0; },
                                                     std::chrono::seconds(20)));
        EXPECT_EQ(successes, c.success ? 1 : 0);
        EXPECT_EQ(failures, c.success ? 0 : 1);
        EXPECT_EQ(seen->pkgService().has_value(), c.packages);
    }
    const auto body = json::parse(m_peer->requests(kq::RequestUQBind::kPath).back().body);
    EXPECT_EQ(body.at("operate"), 2);
    EXPECT_EQ(body.at("source"), "Mac");
    EXPECT_EQ(body.at("quotatioId"), "q1");
}

}  // namespace
