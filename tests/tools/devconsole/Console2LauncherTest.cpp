#include "ScreenTest.h"

#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "localmarket/DataRootWriter.h"
#include "localmarket/DemoAccounts.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/MarketHours.h"
#include "localmarket/QuoteDesk.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/MarketDataPing.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/MarketDataLogin.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

namespace kq::test {
namespace {

using devconsole::RDSAPIPlaygroundViewController2;
using devconsole::VEZService;
using devconsole::VEZServiceRequests;
using namespace std::chrono_literals;

// A frame's own type: an enveloped frame's is that of the frame inside.
int16_t console2FrameType(const peers::MarketDataPeer::Frame& frame) {
    constexpr size_t kInnerAt = 8;
    if (frame.type != localmarket::MarketDataServer::kTypeEnvelope || frame.wire.size() < kInnerAt + 6) {
        return frame.type;
    }
    return static_cast<int16_t>(frame.wire[kInnerAt + 4] | (frame.wire[kInnerAt + 5] << 8));
}

// Written to the data manager's send queue behind what an entry queued: the server's log shows it once
// everything before it went out.
class Console2QueuedPing : public VEZBaseRequest {
public:
    Console2QueuedPing() { setType(kFrameTypePing); }
    Bytes toData() const override { return MarketDataPing::frame(); }
};

// Console 2 over the local market on loopback, with a data manager and an older manager of its own, each on
// its own logged-in link, beside the test client's.
class Console2LauncherTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        AppUser::resetForTesting();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        const auto hours =
            std::make_shared<const localmarket::MarketHours>(localmarket::MarketHours::Mode::Session);
        std::string error;
        ASSERT_TRUE(localmarket::DataRootWriter::write(
            *m_universe, m_dir / "root", &error,
            hours->today(localmarket::SecurityUniverse::Exchange::HongKong)))
            << error;
        m_server = std::make_unique<localmarket::MarketDataServer>(
            localmarket::DemoAccounts::parse("demo:demo1234"), m_dir / "root");
        m_server->attachQuoteDesk(std::make_shared<localmarket::QuoteDesk>(*m_universe, 7, 20.0, hours));
        ASSERT_TRUE(m_server->start(0, &error)) << error;
        m_server->peer().setLogging(true);
        m_settings.port = m_server->port();
        m_settings.userName = "demo";
        m_settings.password = "demo1234";
        m_settings.brokerCode = "ABC";

        // The data manager's link first: the log-in helper looks at the first open connection.
        m_managers.dataManager = KQRDSDataManager::create(nullptr, NotificationCenter::create());
        m_link = logInDemoToMarketData(
            *m_managers.dataManager, nullptr, *m_server, "console2-test",
            [](const std::function<bool()>& done) { return pumpEventsUntil(done, 20s); }, &error);
        ASSERT_TRUE(m_link) << error;
        m_service.setServer("127.0.0.1", m_server->port());
        ASSERT_TRUE(m_service.connectSocket());
        ASSERT_TRUE(pumpEventsUntil([&] { return m_service.isConnected(); }, 20s));
        // Logged in, the test client's requests are answered and no key stays pending into the next entry.
        auto login = std::make_shared<VEZLoginRequest>();
        login->setUserType("NDSHFP");
        login->setUserName("demo");
        login->setUserPassword("demo1234");
        bool loggedIn = false;
        m_requests.login(
            login, [&](std::shared_ptr<VEZBaseResponse>) { loggedIn = true; },
            [](std::shared_ptr<VEZBaseResponse>) {});
        ASSERT_TRUE(pumpEventsUntil([&] { return loggedIn; }, 20s));

        m_managers.legacyProxy = VEZProxy::create();
        m_managers.legacyManager =
            VEZDataManager::create(m_managers.legacyProxy, nullptr, NotificationCenter::create());
        std::atomic<bool> done{false};
        bool connected = false;
        std::thread connecting([&] {
            connected = m_managers.legacyProxy->connectToHost(
                ServerHost::serverWithHost("127.0.0.1", m_server->port()));
            done = true;
        });
        ASSERT_TRUE(pumpEventsUntil([&] { return done.load(); }, 20s));
        connecting.join();
        ASSERT_TRUE(connected);
        ASSERT_TRUE(m_server->peer().waitForConnections(3, 20s));
        m_console = std::make_unique<RDSAPIPlaygroundViewController2>(m_service, m_requests, m_settings,
                                                                      nullptr, m_managers);
        m_console->resize(1100, 700);
        m_console->show();
    }

    void TearDown() override {
        m_console.reset();
        if (m_managers.legacyProxy) m_managers.legacyProxy->disconnectServer();
        if (m_managers.dataManager) m_managers.dataManager->stopWorking();
        m_service.disconnectSocket();
        MainQueue::shared().runUntil([] { return false; }, 10ms);
        if (m_server) m_server->stop();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }

    std::multiset<int16_t> typesLogged() const {
        std::multiset<int16_t> types;
        for (const auto& frame : m_server->peer().frames())
            if (const int16_t type = console2FrameType(frame); type != kFrameTypePing) types.insert(type);
        return types;
    }

    // The types the server received since the log was cleared, apart from keep-alives: waits for `expected`,
    // then until a keep-alive sent after them came in on the test client's link and through the data
    // manager's send queue, so that everything written on those before it has come too. The older manager's
    // operations are awaited by what they send.
    std::multiset<int16_t> typesSentUntilNow(const std::multiset<int16_t>& expected) {
        EXPECT_TRUE(pumpEventsUntil(
            [&] {
                const auto types = typesLogged();
                return std::includes(types.begin(), types.end(), expected.begin(), expected.end());
            },
            20s));
        m_service.ping();
        m_managers.dataManager->sendRequest(std::make_shared<Console2QueuedPing>(), m_sentinelSender);
        EXPECT_TRUE(pumpEventsUntil(
            [&] {
                std::set<uint64_t> links;
                for (const auto& frame : m_server->peer().frames())
                    if (console2FrameType(frame) == kFrameTypePing) links.insert(frame.connection);
                return links.size() >= 2;
            },
            20s));
        return typesLogged();
    }

    std::unique_ptr<localmarket::SecurityUniverse> m_universe;
    std::unique_ptr<localmarket::MarketDataServer> m_server;
    devconsole::DevConsoleSettings m_settings;
    VEZService m_service;
    VEZServiceRequests m_requests{m_service};
    devconsole::Console2Managers m_managers;
    std::shared_ptr<KQSmartCommunicator> m_link;
    std::unique_ptr<RDSAPIPlaygroundViewController2> m_console;
    std::shared_ptr<int> m_sentinelSender = std::make_shared<int>(0);
};

TEST_F(Console2LauncherTest, EveryEntryIsListedAndSendsWhatItsRowSays) {
    const auto titles = m_console->defaultTitle1();
    ASSERT_EQ(titles.size(), 71u);
    ASSERT_EQ(m_console->popUpButton()->count(), 71);
    EXPECT_EQ(titles[0], "HTTP下载");
    EXPECT_EQ(titles[11], "32. 独立行情登录");
    EXPECT_EQ(titles[12], "34. 查看缓存");
    EXPECT_EQ(titles[13], "35. 请求明细");
    EXPECT_EQ(titles[70], "关闭新闻通道");

    m_console->setItemCode("E00700");
    m_console->setArgument("5");
    // The entries that move the data manager or the older link elsewhere, or start a new day, have tests of
    // their own.
    const std::set<int> elsewhere = {11, 14, 15, 52, 54, 65, 66};
    // What each entry puts on the wire, by message type; an entry not listed sends nothing.
    const std::map<int, std::multiset<int16_t>> expected = {
        {1, {30009}},
        {2, {15006}},
        {13, {11035, 11005}},  // today's ticks, then the ten-level channel
        {16, {11005}},
        {17, {11005}},
        {28, {11035}},
        {29, {11002}},
        {30, {11000}},
        {32, {10014}},
        {35, {31013}},
        {37, {11035}},
        {38, {10006}},
        {39, {11032}},
        {41, {11005}},
        {45, {15049}},
        {46, {30070}},
        {48, {30073, 30074, 30075}},  // the upload's begin, group and end
        {50, {12122}},
        {51, {13001}},
        {55, {12102}},
        {56, {12104}},
        {57, {12106}},
        {58, {12118}},
        {59, {12108}},
        {60, {12110}},
        {61, {11035}},
        {62, {19011}},
        {67, {10023, 10014, 10019}},
        {68, {10014, 10019}},
        {69, {10019}},
        {70, {10019}},
    };
    // In index order, but the news channel is closed before it is opened again: an open one is not asked for
    // twice.
    std::vector<int> order;
    for (int index = 0; index < RDSAPIPlaygroundViewController2::kLauncherEntries - 2; ++index)
        order.push_back(index);
    order.insert(order.end(), {70, 69});
    for (const int index : order) {
        if (elsewhere.contains(index)) continue;
        SCOPED_TRACE(titles[static_cast<size_t>(index)]);
        m_server->peer().clearLog();
        m_console->testAction(index);
        const auto found = expected.find(index);
        const std::multiset<int16_t> wanted =
            found == expected.end() ? std::multiset<int16_t>{} : found->second;
        EXPECT_EQ(typesSentUntilNow(wanted), wanted);
    }
    // The search request packs to no bytes: the ticks and search entries end through their failure.
    ASSERT_TRUE(pumpEventsUntil([&] { return m_service.pendingCount() == 0; }, 20s));
    const QString replies = m_console->replyTextView()->toPlainText();
    EXPECT_TRUE(replies.contains("账号信息查询: type 30010"));
    EXPECT_TRUE(replies.contains("查询个股明细: no answer"));
    EXPECT_TRUE(replies.contains("个股属性: type 11033"));
}

}  // namespace
}  // namespace kq::test
