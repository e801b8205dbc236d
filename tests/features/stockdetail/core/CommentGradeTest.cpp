#include "features/stockdetail/core/RequestCommentGrade.h"
#include "features/stockdetail/core/ResponseCommentGrade.h"

#include "HttpTestEnvironment.h"
#include "http/RequestManager.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace kq::test {
namespace {

using nlohmann::json;
using peers::HttpApiPeer;

constexpr const char* kRatingPath = "/kthapp/F10Service/AgencyRatingInfo";

class CommentGradeTest : public HttpTestEnvironment {
protected:
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        const auto* authority = peers::TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        ASSERT_TRUE(m_peer->start());
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
    }
    void TearDown() override {
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }
    std::shared_ptr<ResponseCommentGrade> ask(const std::string& code) {
        const RequestCommentGrade request(code);
        const auto reply = RequestManager::getRequestWithURLString(request.getRequestURL());
        return Response::objectWithDic<ResponseCommentGrade>(reply.value_or(json()));
    }
    std::unique_ptr<HttpApiPeer> m_peer;
    std::string m_previousCaFile;
};

TEST_F(CommentGradeTest, TheCodeGoesThroughTheParameterEncoding) {
    m_peer->reply("GET", kRatingPath, HttpApiPeer::json(R"({"result":1,"data":[]})"));
    user().setUid("uid-3");
    for (const std::string code : {"E00700", "", "A600000&x=1 /?"}) {
        ask(code);
    }
    const auto requests = m_peer->requests(kRatingPath);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].queryValue("code"), "E00700");
    EXPECT_EQ(requests[0].queryValue("uid"), "uid-3");
    EXPECT_EQ(requests[1].queryValue("code"), "");
    // A code that looks like more parameters stays one value.
    EXPECT_EQ(requests[2].queryValue("code"), "A600000&x=1 /?");
    EXPECT_EQ(requests[2].queryValue("x"), "");
}

TEST_F(CommentGradeTest, RepliesGiveRecordsOrAClearFailure) {
    struct Case {
        const char* label;
        HttpApiPeer::Reply reply;
        int32_t result;
        std::string msg;
        size_t records;
    };
    const Case cases[] = {
        {"two ratings",
         HttpApiPeer::json(
             R"({"result":1,"msg":"","data":[{"ratingagency":"Agency A","rating":"买入","score":"4.5",
            "ratingurl":"https://r/1"},{"ratingagency":"Agency B","rating":"持有","score":3}]})"),
         1, "", 2},
        {"empty list", HttpApiPeer::json(R"({"result":1,"data":[]})"), 1, "", 0},
        {"failure", HttpApiPeer::result(0, ""), 0, "请求超时", 0},
        {"failure with message", HttpApiPeer::result(-3, "no data"), -3, "no data", 0},
        {"data not a list", HttpApiPeer::json(R"({"result":1,"data":{"rating":"x"}})"), 1, "", 0},
        {"non-object body", HttpApiPeer::json("[1,2]"), 0, "加载失败", 0},
        {"not JSON", HttpApiPeer::html("<html></html>"), 0, "加载失败", 0},
    };
    for (const auto& c : cases) {
        m_peer->reply("GET", kRatingPath, c.reply);
        const auto reply = ask("E00700");
        EXPECT_EQ(reply->result(), c.result) << c.label;
        EXPECT_EQ(reply->msg(), c.msg) << c.label;
        EXPECT_EQ(reply->gradeList().size(), c.records) << c.label;
    }
    m_peer->reply("GET", kRatingPath, cases[0].reply);
    const auto reply = ask("E00700");
    ASSERT_EQ(reply->gradeList().size(), 2u);
    EXPECT_EQ(reply->gradeList()[0], (CommentGradeInfo{"Agency A", "买入", "4.5", "https://r/1"}));
    EXPECT_EQ(reply->gradeList()[1], (CommentGradeInfo{"Agency B", "持有", "3", ""}));
}

}  // namespace
}  // namespace kq::test
