#pragma once

#include "ScreenTest.h"

#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "localmarket/MarketDataServer.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/Communication.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/MarketDataPing.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "support/LocalQuoteServer.h"
#include "support/MarketDataLogin.h"
#include "support/QueuedWork.h"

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

using devconsole::RDSAPIPlaygroundViewController2;
using devconsole::VEZService;
using devconsole::VEZServiceRequests;
using namespace std::chrono_literals;

// A frame's own type: an enveloped frame's is that of the frame inside.
inline int16_t console2FrameType(const peers::MarketDataPeer::Frame& frame) {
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
class Console2Fixture : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerQuoteMessages();
        AppUser::resetForTesting();
        m_universe =
            std::make_unique<localmarket::SecurityUniverse>(localmarket::SecurityUniverse::generate(7));
        std::string error;
        m_server = startQuoteServer(*m_universe, m_dir / "root", &error);
        ASSERT_NE(m_server, nullptr) << error;
        m_server->peer().setLogging(true);
        m_settings.port = m_server->port();
        // The local market stands for the remote test server too.
        m_settings.remotePort = m_server->port();
        m_settings.remoteLoginPort = m_server->port();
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
        // The links end as the terminal's exit ends them: a worker loop left running holds a pool thread
        // until the process's exit gives up waiting for it.
        if (m_managers.legacyProxy) {
            m_managers.legacyProxy->disconnectServer();
            m_managers.legacyProxy->comm()->shutdown();
        }
        if (m_managers.dataManager) m_managers.dataManager->stopWorking();
        if (m_link) m_link->disConnectServer();
        if (m_managers.dataManager) {
            // The verification may have moved the manager onto a link of the console's.
            if (const auto moved = m_managers.dataManager->communicator()) moved->disConnectServer();
            m_managers.dataManager->setCommunicator(nullptr);
        }
        m_service.disconnectSocket();
        // What the console's end queued runs before the next test.
        test::drainMainQueue();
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

}  // namespace kq::test
