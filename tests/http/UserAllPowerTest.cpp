#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "http/RequestManager.h"
#include "http/RequestUserAllPower.h"
#include "http/ResponseUserAllPower.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/HttpClient.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using kq::ResponseUserAllPower;
using nlohmann::json;

std::shared_ptr<ResponseUserAllPower> parse(const std::string& text) {
    return kq::Response::objectWithDic<ResponseUserAllPower>(json::parse(text));
}

TEST(UserAllPowerTest, ListShapes) {
    struct Case {
        std::string reply;
        size_t items;
    };
    const std::vector<Case> cases = {
        {R"({"result":1,"data":{"list":[{"PackageCode":"30000"},{"PackageCode":"30700"}]}})", 2},
        {R"({"result":1,"data":{"list":[]}})", 0},
        {R"({"result":1,"data":{"list":{"PackageCode":"30000"}}})", 0},
        {R"({"result":1,"data":{"list":null}})", 0},
        {R"({"result":1,"data":{}})", 0},
        {R"({"result":1,"data":null})", 0},
        {R"({"result":1})", 0},
        {R"({"result":1,"data":{"list":[{"PackageCode":"30000"},7,"x"]}})", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.reply)->listArr().size(), c.items) << c.reply;
    }
}

TEST(UserAllPowerTest, ItemFields) {
    const auto reply = parse(R"({"result":1,"msg":"","data":{"list":[
        {"ChinaUser":"1","ActivityTitle":"试用","ExpiryDate":"2027-01-01","PackageCode":"30200","PackageName":"A股",
         "ActivityButton":"领取","resourcetype":"img","url":"https://x/","ActivityDays":"7","ActivityExpiryDays":30,
         "ActivityType":2,"TimeStart":"s","TimeExpiry":"e","resourceurl":"https://r/","ActivityDate":"d"},
        {"PackageCode":"30200","ChinaUser":null,"ActivityTitle":"","ActivityDays":null},
        {"PackageCode":30000}
    ]}})");
    ASSERT_EQ(reply->result(), 1);
    ASSERT_EQ(reply->listArr().size(), 3u);
    const auto& full = reply->listArr()[0];
    EXPECT_EQ(full.packageCode, "302001");
    EXPECT_EQ(full.chinaUser, "1");
    EXPECT_EQ(full.activityTitle, "试用");
    EXPECT_EQ(full.expiryDate, "2027-01-01");
    EXPECT_EQ(full.packageName, "A股");
    EXPECT_EQ(full.buttonName, "领取");
    EXPECT_EQ(full.resourcetype, "img");
    EXPECT_EQ(full.jumpUrl, "https://x/");
    EXPECT_EQ(full.activityDays, 7);
    EXPECT_EQ(full.activityExpiryDays, 30);
    EXPECT_EQ(full.activityType, 2);
    EXPECT_EQ(full.timeStart, "s");
    EXPECT_EQ(full.timeExpiry, "e");
    EXPECT_EQ(full.resourceUrl, "https://r/");
    EXPECT_EQ(full.activityDate, "d");

    const auto& bare = reply->listArr()[1];
    EXPECT_EQ(bare.packageCode, "30200");
    EXPECT_EQ(bare.chinaUser, "");
    EXPECT_EQ(bare.activityTitle, "");
    EXPECT_EQ(bare.activityDays, 0);
    EXPECT_EQ(bare.jumpUrl, "");
    EXPECT_EQ(reply->listArr()[2].packageCode, "30000");
}

class UserAllPowerPeerTest : public kq::test::HttpTestEnvironment {};

TEST_F(UserAllPowerPeerTest, PostsItsThreeFieldsWithTheUserId) {
    const auto* authority = kq::peers::TestCertificateAuthority::shared();
    ASSERT_NE(authority, nullptr);
    const std::string previousCaFile = kq::HttpClient::caFile();
    kq::HttpClient::setCaFile(authority->caCertFile().string());
    kq::peers::HttpApiPeer peer(*authority);
    ASSERT_TRUE(peer.start());
    kq::ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = peer.host();
    kq::ResponseServersDomain::setHosts(hosts);
    user().setUid("uid-9");
    peer.reply("POST", "/kthapp/user/UserAllPowerByDate",
               kq::peers::HttpApiPeer::json(R"({"result":1,"data":{"list":[{"PackageCode":"30000"}]}})"));

    const kq::RequestUserAllPower request;
    const auto reply =
        kq::RequestManager::postRequestWithURLString(request.postRequestURL(), request.requestParamsDic());
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(kq::Response::objectWithDic<ResponseUserAllPower>(*reply)->listArr().size(), 1u);
    const auto requests = peer.requests("/kthapp/user/UserAllPowerByDate");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(json::parse(requests[0].body),
              (json{{"mode", "IOS"}, {"packagecode", ""}, {"resolution", "3x"}}));
    EXPECT_EQ(requests[0].queryValue("uid"), "uid-9");
    kq::HttpClient::setCaFile(previousCaFile);
}

}  // namespace
