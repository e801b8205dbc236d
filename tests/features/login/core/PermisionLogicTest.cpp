#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "features/login/core/PermisionLogic.h"
#include "foundation/AppUser.h"
#include "http/Response.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using kq::PermisionLogic;
using kq::peers::HttpApiPeer;
using kq::peers::TestCertificateAuthority;
using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kApplyPath = "/kthapp/service/applypkg";

// Field-encrypted texts under the default field key, made with the openssl tool: printf 30901 | openssl enc
// -aes-128-cbc -K <hex of the key> -iv <same> -base64
constexpr const char* kSealed30901 = "c1id/9UrbX3hE1l3hgTrig==";
constexpr const char* kSealed30 = "v+DyRnscZIgsBbsCSipP9w==";
constexpr const char* kSealed30700 = "Rq/R9tux5LdLFSJwsCTQlA==";
constexpr const char* kSealed90 = "GdqUpNeG5MNBYLyDACGyaw==";

class PermisionLogicTest : public kq::test::HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = kq::HttpClient::caFile();
        kq::HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        kq::ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        kq::ResponseServersDomain::setHosts(hosts);
        user().setUid("uid-7");
    }

    void TearDown() override {
        m_peer.reset();
        kq::HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    // Runs one call to its end: 1 success, 0 failure; the reply's result in `result`.
    template <class Call>
    int run(Call call, int32_t* result = nullptr) {
        int outcome = -1;
        auto done = [&](int value) {
            return [&, value](std::shared_ptr<kq::Response> reply) {
                outcome = value;
                if (result) *result = reply ? reply->result() : -99;
            };
        };
        call(done(1), done(0));
        EXPECT_TRUE(kq::MainQueue::shared().runUntil([&] { return outcome >= 0; }, 10s));
        return outcome;
    }

    json lastBody() const {
        const auto requests = m_peer->requests(kApplyPath);
        return requests.empty() ? json() : json::parse(requests.back().body, nullptr, false);
    }

    std::string m_previousCaFile;
    std::unique_ptr<HttpApiPeer> m_peer;
};

TEST_F(PermisionLogicTest, RenewalCarriesTheFieldsEachPackageNeeds) {
    struct Case {
        std::string code;
        std::string number;
        std::string sentCode;
        std::string sentDays;
        std::string sentNumber;
    };
    const std::vector<Case> cases = {
        {"30900", "2", "30900", "30", "2"},
        {"30901", "1", kSealed30901, kSealed30, "1"},
        {"30901", "", kSealed30901, kSealed30, "1"},
    };
    m_peer->reply("POST", kApplyPath, HttpApiPeer::result(1, "ok"));
    for (const Case& c : cases) {
        ASSERT_EQ(run([&](auto ok, auto no) {
                      PermisionLogic::requestRenewServiceWithPackageCode(c.code, c.number, ok, no);
                  }),
                  1)
            << c.code;
        const json body = lastBody();
        EXPECT_EQ(body.value("uid", ""), "uid-7");
        EXPECT_EQ(body.value("packagecode", ""), c.sentCode) << c.code;
        EXPECT_EQ(body.value("time", ""), c.sentDays) << c.code;
        EXPECT_EQ(body.value("number", ""), c.sentNumber) << c.code;
        EXPECT_EQ(body.value("type", ""), "N");
        EXPECT_EQ(body.value("TerminaSource", ""), "Mac");
        EXPECT_EQ(body.size(), 6u);
    }
}

TEST_F(PermisionLogicTest, UsApplicationIsAlwaysSealed) {
    m_peer->reply("POST", kApplyPath, HttpApiPeer::result(1, "ok"));
    ASSERT_EQ(run([](auto ok, auto no) {
                  PermisionLogic::applyAmericaServiceWithPackageCode("30700", "90", ok, no);
              }),
              1);
    EXPECT_EQ(lastBody().value("packagecode", ""), kSealed30700);
    EXPECT_EQ(lastBody().value("time", ""), kSealed90);
    EXPECT_EQ(lastBody().value("number", ""), "1");
}

TEST_F(PermisionLogicTest, OnlyResultOneIsAGrant) {
    struct Case {
        HttpApiPeer::Reply reply;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {HttpApiPeer::result(-4, "used up"), -4}, {HttpApiPeer::result(0, "no"), 0},
        {HttpApiPeer::result(2, "pending"), 2},   {HttpApiPeer::json("not json"), 0},
        {HttpApiPeer::json("{}", 500), 0},
    };
    for (const Case& c : cases) {
        m_peer->reply("POST", kApplyPath, c.reply);
        int32_t result = -99;
        EXPECT_EQ(
            run([](auto ok,
                   auto no) { PermisionLogic::requestRenewServiceWithPackageCode("30900", "1", ok, no); },
                &result),
            0);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(PermisionLogicTest, SimulatedRefusal) {
    PermisionLogic::setSimulatedRefusalDelay(1ms);
    int32_t result = 0;
    EXPECT_EQ(run([](auto ok, auto no) { PermisionLogic::testWithSuccessBlock(ok, no); }, &result), 0);
    EXPECT_EQ(result, PermisionLogic::kResultFreeApplicationsOver);
    EXPECT_TRUE(m_peer->requests(kApplyPath).empty());
    PermisionLogic::setSimulatedRefusalDelay(PermisionLogic::kSimulatedRefusalDelay);
}

}  // namespace
