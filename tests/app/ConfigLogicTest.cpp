/*
 * Drives the configuration calls of ConfigLogic against a local peer and follows one maintenance
 * announcement on into the notification service and the notice bar. The fixture points the
 * process-wide host table and CA file at the peer and puts them back afterwards, so a case only
 * registers a reply and spins the event loop until the exchange is over. seal and open play the
 * server's side of the encrypted fields. The local market case swaps the same two settings for its
 * own server and leaves it to the fixture to restore them. The last case makes no request and
 * feeds a hand-built reply straight to the main view controller.
 */
#include "EnglishScreens.h"
#include "ShellTest.h"

#include "app/ClassOperations.h"
#include "app/ConfigLogic.h"
#include "app/MainViewController.h"
#include "features/notices/ui/KQAppNoticeViewController.h"
#include "features/notices/ui/KQPollingView.h"
#include "foundation/SecurityUtil.h"
#include "http/ResponseServersDomain.h"
#include "localmarket/MaintenanceWindow.h"
#include "peers/HttpApiPeer.h"
#include "peers/TestCertificateAuthority.h"
#include "platform/Crypto.h"
#include "platform/HttpClient.h"
#include "platform/ManualClock.h"
#include "platform/NestingLimit.h"
#include "support/LocalMarketStart.h"
#include "support/QueuedWork.h"

namespace kq::test {
namespace {

using peers::HttpApiPeer;
using peers::TestCertificateAuthority;

// The field key as the server holds it: the test seals and opens with OpenSSL directly.
std::string seal(const std::string& plain) {
    const std::string key = SecurityUtil::fieldKey();
    const Bytes k(key.begin(), key.end());
    // The field key is passed twice, as the AES-128 key and as the initialisation vector. open has
    // to do the same, or the first block comes out garbled.
    const auto sealed = Crypto::aes128CbcEncrypt(Bytes(plain.begin(), plain.end()), k, k);
    return Crypto::base64Encode(*sealed);
}

// Reverses seal. Text that is not Base64 or does not decrypt comes back as an empty string.
std::string open(const std::string& base64) {
    const std::string key = SecurityUtil::fieldKey();
    const Bytes k(key.begin(), key.end());
    const auto bytes = Crypto::base64Decode(base64);
    if (!bytes) return {};
    const auto plain = Crypto::aes128CbcDecrypt(*bytes, k, k);
    return plain ? std::string(plain->begin(), plain->end()) : std::string();
}

// The hosts, the test-environment switch and the CA file are static state shared by the whole
// process, so whatever SetUp changes TearDown has to undo.
class ConfigLogicTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        const TestCertificateAuthority* authority = TestCertificateAuthority::shared();
        ASSERT_NE(authority, nullptr);
        // Read before the override, so that TearDown can put back whatever path was set.
        m_previousCaFile = HttpClient::caFile();
        HttpClient::setCaFile(authority->caCertFile().string());
        m_peer = std::make_unique<HttpApiPeer>(*authority);
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        ResponseServersDomain::Hosts hosts;
        hosts.mainApiTestHost = m_peer->host();
        ResponseServersDomain::setHosts(hosts);
        ResponseServersDomain::setTestEnvironment(true);
    }
    void TearDown() override {
        // The peer goes first, while the hosts and the CA file still describe it. The base class
        // is torn down last, the reverse of SetUp.
        m_peer.reset();
        HttpClient::setCaFile(m_previousCaFile);
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
        ShellTest::TearDown();
    }

    // Makes the asynchronous call synchronous: one closure serves as both callbacks, so whichever
    // of them runs ends the wait.
    std::shared_ptr<ResponseCv> cv(const std::string& app) {
        std::shared_ptr<ResponseCv> got;
        bool done = false;
        const auto keep = [&](std::shared_ptr<ResponseCv> reply) {
            got = std::move(reply);
            done = true;
        };
        ConfigLogic::configJianCheBanBenGengXin(app, keep, keep);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this
        // function has to return one.
        EXPECT_TRUE(spinUntil([&] { return done; }));
        return got;
    }

    std::unique_ptr<HttpApiPeer> m_peer;
    std::string m_previousCaFile;
};

TEST_F(ConfigLogicTest, ConfigurationVersionRoundTrip) {
    std::string sentParams;
    m_peer->reply("POST", "/kthapp/Config/cv", [&](const HttpApiPeer::Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        // Written while the peer answers and read only after cv has returned, so the reply settles
        // the order of the two.
        sentParams = open(body.value("key", std::string()));
        const std::string record = R"({"Update":{"status":1,"version":"3.3.0","content":"notes","urlSandBox":"u"}})";
        // The data field is a JSON string with the Base64 of the sealed record, not a nested
        // object. quoted makes the string literal.
        return HttpApiPeer::json(R"({"result":1,"msg":"ok","data":)" + HttpApiPeer::quoted(seal(record)) + "}");
    });
    const auto reply = cv("KQ");
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->result(), 1);
    EXPECT_EQ(reply->data().version(), "3.3.0");
    EXPECT_EQ(reply->data().status(), 1);
    EXPECT_EQ(reply->data().urlSandBox(), "u");
    const auto params = nlohmann::json::parse(sentParams, nullptr, false);
    // Compared as JSON values, so the order of the keys in the sent text does not matter.
    // packagename has to be present even though it is empty.
    EXPECT_EQ(params, (nlohmann::json{{"appname", "KQ"}, {"packagename", ""}}));
}

// The rows break off at different stages: no data field, Base64 decoding, parsing after a good
// decryption, the nesting bound, and a refusal. In each the callback still runs and the result
// code survives.
TEST_F(ConfigLogicTest, UnreadableDataGivesAnEmptyRecord) {
    // The nested row is well-formed JSON and does carry a version. Its arrays alone use up
    // kMaxJsonDepth and the two objects around them add two levels, so a version of 3.3.0 here
    // would mean that the bound was not applied.
    const struct {
        const char* name;
        std::string body;
        int result;
    } cases[] = {
        {"missing data", R"({"result":1,"msg":"ok"})", 1},
        {"not Base64", R"({"result":1,"msg":"ok","data":"%%%"})", 1},
        {"not a document", R"({"result":1,"msg":"ok","data":)" + HttpApiPeer::quoted(seal("[1,2")) + "}", 1},
        {"nested past the bound",
         R"({"result":1,"msg":"ok","data":)" +
             HttpApiPeer::quoted(seal(R"({"Update":{"version":"3.3.0","x":)" +
                                      std::string(NestingLimit::kMaxJsonDepth, '[') +
                                      std::string(NestingLimit::kMaxJsonDepth, ']') + "}}")) +
             "}",
         1},
        {"refused", R"({"result":-3,"msg":"no"})", -3},
    };
    for (const auto& c : cases) {
        m_peer->reply("POST", "/kthapp/Config/cv", HttpApiPeer::json(c.body));
        const auto reply = cv("KQ");
        ASSERT_NE(reply, nullptr) << c.name;
        EXPECT_EQ(reply->result(), c.result) << c.name;
        EXPECT_EQ(reply->data().version(), "") << c.name;
    }
}

// Both rounds send the same data, so the result code alone decides: 1 ends in silence, -50101
// calls back once with the window's fields.
TEST_F(ConfigLogicTest, OnlyAnAnnouncedWindowReachesTheCallback) {
    for (const int result : {1, -50101}) {
        m_peer->reply("POST", "/kthapp/ConfigService/CheckUpgrade",
                      HttpApiPeer::json(R"({"result":)" + std::to_string(result) +
                                        R"(,"msg":"系统维护","data":{"start":"22:00","end":"23:00","description":"升级","Version":"3.3"}})"));
        // Nothing here clears the peer's list, so the second round still finds the first round's
        // request in it. Waiting for a list that is merely not empty would end at once.
        const size_t before = m_peer->requests().size();
        int calls = 0;
        std::shared_ptr<ResponseCheckBeforeUpdate> got;
        ConfigLogic::configCheckBeforeUpdate([&](std::shared_ptr<ResponseCheckBeforeUpdate> reply) {
            ++calls;
            got = reply;
        });
        // Silence counts only once the request has arrived. Zero calls would also be true of a
        // request that was never made.
        ASSERT_TRUE(spinUntil([&] { return m_peer->requests().size() > before; }));
        if (result == 1) {
            // The exchange ends without a callback: once its pool work and the main queue are done, look.
            ASSERT_TRUE(test::finishQueuedWork());
            EXPECT_EQ(calls, 0);
        } else {
            ASSERT_TRUE(spinUntil([&] { return calls == 1; }));
            EXPECT_EQ(got->m_start, "22:00");
            EXPECT_EQ(got->m_version, "3.3");
        }
    }
}

// The local market's announcement of the window its setting names is what the terminal reads, the title in
// the terminal's language.
TEST_F(ConfigLogicTest, ReadsTheWindowTheLocalMarketAnnounces) {
    std::string error;
    const auto market =
        startLocalMarket(m_dir / "market", &error, [](localmarket::LocalMarketSettings& settings) {
            // The setting holds start, end and description with bars between them. The three parts
            // come back below as m_start, m_end and m_description.
            settings.maintenance = localmarket::MaintenanceWindow::parse(
                "2027-01-09 22:00|2027-01-10 06:00|交易系统升级", nullptr);
        });
    ASSERT_TRUE(market) << error;
    // The market has its own certificate authority, so the CA file has to change together with the
    // host.
    HttpClient::setCaFile(market->caCertFile().string());
    const std::string base = market->apiBaseUrl();
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiTestHost = base.substr(base.find("://") + 3);
    ResponseServersDomain::setHosts(hosts);
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english);
        const ScreensInLanguage language(english, Bundle::resourcesPath());
        std::shared_ptr<ResponseCheckBeforeUpdate> got;
        ConfigLogic::configCheckBeforeUpdate(
            [&](std::shared_ptr<ResponseCheckBeforeUpdate> reply) { got = std::move(reply); });
        ASSERT_TRUE(spinUntil([&] { return got != nullptr; }));
        EXPECT_EQ(got->result(), ResponseCheckBeforeUpdate::kResultAnnounced);
        // Only the title follows the language. The description is the text of the setting and is
        // the same in both turns.
        EXPECT_EQ(got->msg(), english ? "System maintenance" : "系统维护通知");
        EXPECT_EQ(got->m_start, "2027-01-09 22:00");
        EXPECT_EQ(got->m_end, "2027-01-10 06:00");
        EXPECT_EQ(got->m_description, "交易系统升级");
    }
    market->stop();
}

// A notification service that records what it is given.
class Recorder : public DesktopNotifier {
public:
    void setDelegate(Delegate* d) override { delegate = d; }
    void deliverNotification(const UserNotification& n) override {
        delivered.push_back(n);
        // The delivery is reported back at once, on the caller's stack, before deliverNotification
        // returns.
        if (delegate) delegate->didDeliverNotification(n);
    }
    // Scheduling and removal do nothing, so delivered only grows and its size counts the
    // deliveries.
    void scheduleNotification(const UserNotification&) override {}
    void removeDeliveredNotification(const UserNotification&) override {}
    void removeAllDeliveredNotifications() override {}
    // Borrowed, not owned. The case calls it directly to play the user's click.
    Delegate* delegate = nullptr;
    std::vector<UserNotification> delivered;
};

// The record of a seen window lives in the user defaults and the bar is a shared instance. Both
// are cleared before and after, or an earlier run could suppress the first notification or leave
// an item in the bar.
TEST_F(ConfigLogicTest, AnAnnouncementNotifiesOncePerWindowAndKeepsOneBarItem) {
    AppDelegate& delegate = launch();
    auto recorder = std::make_shared<Recorder>();
    delegate.setDesktopNotifier(recorder, std::make_shared<ManualClock>());
    UserDefaults::standardUserDefaults().removeObjectForKey(MainViewController::kCheckUpgradeKey);
    auto& bar = shell::KQAppNoticeViewController::shareInstance();
    bar.removeAll();
    ResponseCheckBeforeUpdate reply;
    reply.initWithDic(nlohmann::json::parse(
        R"({"result":-50101,"msg":"系统维护","data":{"start":"22:00","end":"23:00","description":"升级"}})"));
    MainViewController::shareInstance().showAlertOrNot(reply);
    ASSERT_EQ(recorder->delivered.size(), 1u);
    EXPECT_EQ(recorder->delivered[0].title, "系统维护");
    EXPECT_EQ(bar.noticeOfIdentifier("checkUpGradeIZ"), "系统维护");
    EXPECT_EQ(bar.pollingView()->modelOfIdentifier("checkUpGradeIZ")->contentString,
              "升级\n开始时间：22:00\n结束时间23:00");
    // Clicking records the window as seen: showing it again only keeps the bar's one item.
    recorder->delegate->didActivateNotification(recorder->delivered[0], std::nullopt);
    MainViewController::shareInstance().showAlertOrNot(reply);
    EXPECT_EQ(recorder->delivered.size(), 1u);
    EXPECT_EQ(bar.pollingView()->modelArray().size(), 1u);
    // In English its labels are English too.
    bar.removeAll();
    {
        const ScreensInLanguage english(true, Bundle::resourcesPath());
        // The window is already recorded as seen and the bar was just emptied, so this also shows
        // that the bar item does not depend on that record.
        MainViewController::shareInstance().showAlertOrNot(reply);
        ASSERT_TRUE(bar.pollingView()->modelOfIdentifier("checkUpGradeIZ"));
        EXPECT_EQ(bar.pollingView()->modelOfIdentifier("checkUpGradeIZ")->contentString,
                  "升级\nStart: 22:00\nEnd: 23:00");
    }
    UserDefaults::standardUserDefaults().removeObjectForKey(MainViewController::kCheckUpgradeKey);
    bar.removeAll();
}

}  // namespace
}  // namespace kq::test
