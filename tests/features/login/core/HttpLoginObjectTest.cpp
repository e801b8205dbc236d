#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "features/login/core/HttpLoginObject.h"
#include "features/login/core/RequestThirdLogin.h"
#include "features/login/core/SettingLoginLogic.h"
#include "foundation/AppUser.h"
#include "foundation/VEZServicePackage.h"
#include "http/RequestManager.h"
#include "http/Response.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/AtomicFile.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "platform/MainQueue.h"
#include "support/QueuedWork.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using kq::AppUser;
using kq::HttpLoginObject;
using kq::SettingLoginLogic;
using kq::peers::HttpApiPeer;
using kq::peers::TestCertificateAuthority;
using nlohmann::json;
using namespace std::chrono_literals;

json loginReply(const std::string& session, const std::string& uid) {
    return json{{"result", 1},
                {"msg", ""},
                {"data",
                 {{"session", session},
                  {"uid", uid},
                  {"profile", {{"unn", "Nick"}, {"head_url", "http://img"}}},
                  {"passport",
                   {{"un", uid},
                    {"ph", "13800000000"},
                    {"ph_verified", 1},
                    {"mail", ""},
                    {"mail_verified", 0},
                    {"has_pass", 1},
                    {"_3rd_bind", {{"wb", {{"uid", "w"}, {"unn", "wn"}}}, {"qq", {{"uid", "q"}, {"unn", "qn"}}}}}}}}}};
}

class HttpLoginObjectTest : public kq::test::HttpTestEnvironment {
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
        SettingLoginLogic::setCacheFolder((m_dir / "backup").string());
        m_login = std::make_shared<HttpLoginObject>();
    }

    void TearDown() override {
        m_peer.reset();
        SettingLoginLogic::setCacheFolder({});
        kq::HttpClient::setCaFile(m_previousCaFile);
        HttpTestEnvironment::TearDown();
    }

    void serveLogin(const std::string& path, const json& reply) {
        m_peer->reply("POST", path, HttpApiPeer::json(reply.dump()));
    }

    // Runs one log-in to its end; the outcome is 1 success, 0 failure.
    int runLogin() {
        std::atomic<int> outcome{-1};
        m_login->loginWithSuccessBlock([&] { outcome = 1; },
                                       [&](std::shared_ptr<kq::Response>) { outcome = 0; });
        EXPECT_TRUE(kq::MainQueue::shared().runUntil([&] { return outcome >= 0; }, 10s));
        return outcome;
    }

    static void signIn(int16_t type, const std::string& account, const std::string& password) {
        user().setLoginType(type);
        user().setAccount(account);
        user().setPassword(password);
    }

    std::string m_previousCaFile;
    std::unique_ptr<HttpApiPeer> m_peer;
    std::shared_ptr<HttpLoginObject> m_login;
};

TEST_F(HttpLoginObjectTest, AccountLoginFillsTheUser) {
    serveLogin("/kthapp/login/base-login", loginReply("sess-1", "uid-1"));
    signIn(AppUser::kLoginPassport, "alice", "pw");
    ASSERT_EQ(runLogin(), 1);
    EXPECT_EQ(user().session(), std::optional<std::string>("sess-1"));
    EXPECT_EQ(user().uid(), std::optional<std::string>("uid-1"));
    EXPECT_EQ(user().unn(), std::optional<std::string>("Nick"));
    EXPECT_EQ(user().mobilePhone(), std::optional<std::string>("13800000000"));
    EXPECT_EQ(user().mobileVerified(), 1);
    EXPECT_EQ(user().mail(), std::optional<std::string>(""));
    EXPECT_EQ(user().qq_nick(), std::optional<std::string>("qn"));
    EXPECT_EQ(user().fb_uid(), std::nullopt);
    const auto requests = m_peer->requests("/kthapp/login/base-login");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(json::parse(requests[0].body), (json{{"userName", "alice"}, {"password", "pw"}}));
    EXPECT_FALSE(m_login->isRequesting());
}

TEST_F(HttpLoginObjectTest, SecondCallWhileTheFirstRunsIsDropped) {
    // The flag is taken on the calling thread: the second call finds the first under way.
    serveLogin("/kthapp/login/base-login", loginReply("s", "u"));
    signIn(AppUser::kLoginPassport, "alice", "pw");
    std::atomic<int> first{0};
    std::atomic<int> second{0};
    m_login->loginWithSuccessBlock([&] { ++first; }, [&](std::shared_ptr<kq::Response>) { ++first; });
    m_login->loginWithSuccessBlock([&] { ++second; }, [&](std::shared_ptr<kq::Response>) { ++second; });
    ASSERT_TRUE(kq::MainQueue::shared().runUntil([&] { return first > 0; }, 20s));
    // Whatever the two calls set going has ended and been handed over.
    ASSERT_TRUE(kq::test::finishQueuedWork());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(m_peer->requests("/kthapp/login/base-login").size(), 1u);
}

TEST_F(HttpLoginObjectTest, CachedReplyAnswersWithoutTrafficAndIsSealed) {
    serveLogin("/kthapp/login/base-login", loginReply("secret-session-1234", "uid-1"));
    signIn(AppUser::kLoginPassport, "alice", "pw");
    ASSERT_EQ(runLogin(), 1);
    const fs::path file = SettingLoginLogic::pathForKey("alice");
    EXPECT_EQ(file.filename(), "alice_http_respnse.json");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::status(file).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    const auto bytes = kq::AtomicFile::readAll(file);
    ASSERT_TRUE(bytes);
    const std::string content(bytes->begin(), bytes->end());
    EXPECT_EQ(content.find("secret-session-1234"), std::string::npos);
    EXPECT_EQ(content.find("plist"), std::string::npos);
    const auto cached = SettingLoginLogic::readFromDisk("alice");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->at("data").at("session"), "secret-session-1234");

    m_peer->clearLog();
    user().setSession(std::nullopt);
    ASSERT_EQ(runLogin(), 1);
    EXPECT_TRUE(m_peer->requests().empty());
    EXPECT_EQ(user().session(), std::optional<std::string>("secret-session-1234"));

    // The session expired: the cache goes and the server is asked again.
    m_login->removeCacheFromDisk();
    EXPECT_FALSE(fs::exists(file));
    serveLogin("/kthapp/login/base-login", loginReply("fresh", "uid-1"));
    ASSERT_EQ(runLogin(), 1);
    EXPECT_EQ(user().session(), std::optional<std::string>("fresh"));
    EXPECT_EQ(m_peer->requests("/kthapp/login/base-login").size(), 1u);
}

TEST_F(HttpLoginObjectTest, ReplyWithNullMembersIsCachedWithoutThem) {
    // Servers mark unset bindings with null; the backup keeps the rest of the reply.
    json reply = loginReply("session-with-nulls", "uid-2");
    reply["data"]["bound"] = json{{"wb", nullptr}, {"trade", "T1"}};
    reply["data"]["list"] = json::array({nullptr, 1});
    reply["data"]["passport"]["mail"] = nullptr;
    serveLogin("/kthapp/login/base-login", reply);
    signIn(AppUser::kLoginPassport, "bob", "pw");
    ASSERT_EQ(runLogin(), 1);
    const auto cached = SettingLoginLogic::readFromDisk("bob");
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->at("data").at("session"), "session-with-nulls");
    EXPECT_EQ(cached->at("data").at("bound"), (json{{"trade", "T1"}}));
    EXPECT_EQ(cached->at("data").at("list"), json::array({1}));
    EXPECT_FALSE(cached->at("data").at("passport").contains("mail"));
}

TEST_F(HttpLoginObjectTest, FailureWritesNothingAndLeavesNoCache) {
    serveLogin("/kthapp/login/base-login", json{{"result", 0}, {"msg", "用户名或密码错误"}});
    signIn(AppUser::kLoginPassport, "alice", "bad");
    std::shared_ptr<kq::Response> failure;
    m_login->loginWithSuccessBlock(nullptr, [&](std::shared_ptr<kq::Response> reply) { failure = reply; });
    ASSERT_TRUE(kq::MainQueue::shared().runUntil([&] { return failure != nullptr; }, 10s));
    EXPECT_EQ(failure->msg(), "用户名或密码错误");
    EXPECT_EQ(user().session(), std::nullopt);
    EXPECT_FALSE(fs::exists(SettingLoginLogic::pathForKey("alice")));
}

TEST_F(HttpLoginObjectTest, KeyThatWouldLeaveTheFolderIsNeverCached) {
    serveLogin("/kthapp/login/base-login", loginReply("s", "u"));
    signIn(AppUser::kLoginPassport, "../escape", "pw");
    ASSERT_EQ(runLogin(), 1);
    EXPECT_FALSE(fs::exists(m_dir / "escape_http_respnse.json"));
    EXPECT_TRUE(!fs::exists(m_dir / "backup") || fs::is_empty(m_dir / "backup"));
}

TEST_F(HttpLoginObjectTest, MissingPasswordStartsNothing) {
    user().setAccount("alice");
    m_login->loginWithSuccessBlock([] { FAIL(); }, [](std::shared_ptr<kq::Response>) { FAIL(); });
    EXPECT_FALSE(m_login->isRequesting());
    // A request set going would have reached the peer once the pools' work is over.
    ASSERT_TRUE(kq::test::finishQueuedWork());
    EXPECT_TRUE(m_peer->requests().empty());
}

struct TypeCase {
    int16_t type;
    const char* path;
    const char* thirdType;  // the "_3rd_type" sent; null for the account log-in
};

class LoginTypeTest : public HttpLoginObjectTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LoginTypeTest, ChoosesTheRequestOfTheType) {
    const TypeCase& c = GetParam();
    serveLogin(c.path, loginReply("s", "u"));
    user().setOrg("ABC");
    signIn(c.type, "acct", "token");
    ASSERT_EQ(runLogin(), 1);
    const auto requests = m_peer->requests(c.path);
    ASSERT_EQ(requests.size(), 1u);
    const json body = json::parse(requests[0].body);
    if (!c.thirdType) {
        EXPECT_EQ(body, (json{{"userName", "acct"}, {"password", "token"}}));
        return;
    }
    EXPECT_EQ(body.at("_3rd_type"), c.thirdType);
    if (c.type == AppUser::kLoginBroker) {
        EXPECT_EQ(body.at("_3rd_uid"), "ABC.acct");
        EXPECT_EQ(body.at("_3rd_token"), kq::Crypto::md5Hex(kq::asBytes("abc.acct")));
        EXPECT_TRUE(fs::exists(SettingLoginLogic::pathForKey("ABC.acct")));
        m_login->removeCacheFromDisk();
        EXPECT_FALSE(fs::exists(SettingLoginLogic::pathForKey("ABC.acct")));
    } else {
        EXPECT_EQ(body.at("_3rd_uid"), "acct");
        EXPECT_EQ(body.at("_3rd_token"), "token");
    }
    EXPECT_EQ(body.at("unionid"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Types, LoginTypeTest,
    ::testing::Values(TypeCase{0, "/kthapp/login/base-login", nullptr}, TypeCase{3, "/kthapp/login/base-login", nullptr},
                      TypeCase{7, "/kthapp/login/base-login", nullptr}, TypeCase{1, "/kthapp/login/3rd-login", "qq"},
                      TypeCase{2, "/kthapp/login/3rd-login", "wb"}, TypeCase{4, "/kthapp/login/3rd-login", "wx"},
                      TypeCase{5, "/kthapp/login/3rd-login", "fb"}, TypeCase{6, "/kthapp/login/3rd-login", "trade"},
                      TypeCase{8, "/kthapp/login/3rd-login", "unknow"}));

TEST_F(HttpLoginObjectTest, MarketDataOnlyUserWithDelayedDataLogsInAnonymously) {
    m_peer->reply("POST", "/kthapp/login/anonymous-login",
                  HttpApiPeer::json(R"({"result":1,"msg":"","data":{"session":"anon"}})"));
    signIn(AppUser::kLoginMarketDataOnly, "visitor", "pw");
    user().setUAPID("visitor");
    user().setUn("kept");
    ASSERT_EQ(user().hkAuthority(), AppUser::kHkAuthorityDelayed);
    ASSERT_EQ(runLogin(), 1);
    EXPECT_EQ(user().session(), std::optional<std::string>("anon"));
    EXPECT_EQ(user().un(), std::optional<std::string>("kept"));
    const auto requests = m_peer->requests("/kthapp/login/anonymous-login");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].body.empty());
    EXPECT_EQ(requests[0].queryValue("ver"), "");
    EXPECT_FALSE(fs::exists(SettingLoginLogic::pathForKey("visitor")));
}

TEST_F(HttpLoginObjectTest, OutsideLoginAdoptsPackagesOnlyWhenNoneHeld) {
    json reply = loginReply("s", "u");
    reply["data"]["PkgData"] = {{"pkg", json::array({{{"id", 30000}, {"date", "2099-01-01 00:00:00"}}})}};
    serveLogin("/kthapp/login/3rd-login", reply);
    signIn(AppUser::kLoginQQ, "qq-id", "tok");
    ASSERT_EQ(runLogin(), 1);
    ASSERT_TRUE(user().servicePackages());
    EXPECT_EQ(user().servicePackages()->size(), 1u);
    EXPECT_EQ(user().hkAuthority(), AppUser::kHkAuthorityRealTime);

    // Packages held already stay as they are.
    user().setServicePackages(AppUser::ServicePackages{std::make_shared<kq::VEZServicePackage>(30700, 20990101, 1)});
    m_login->removeCacheFromDisk();
    ASSERT_EQ(runLogin(), 1);
    ASSERT_EQ(user().servicePackages()->size(), 1u);
    EXPECT_EQ(user().servicePackages()->at(0)->packID(), 30700);
}

}  // namespace
