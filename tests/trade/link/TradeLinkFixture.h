#pragma once

#include <gtest/gtest.h>

#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "net/KQSecurityContext.h"
#include "peers/TradeServerPeer.h"
#include "platform/MainQueue.h"
#include "platform/ManualClock.h"
#include "platform/NotificationCenter.h"
#include "support/QueuedWork.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/ReqLogin.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kq::test {

// Once `waiting` requests wait on `proxy` with their deadlines on `clock` (the proxy's timing clock), moves
// the clock past the reply time-out; false when they never came to wait.
inline bool expireWaitingRequests(TradeProxy& proxy, ManualClock& clock, size_t waiting = 1) {
    const bool cameToWait = MainQueue::shared().runUntil(
        [&] { return proxy.waitingCount() == waiting && clock.pendingCount() > 0; },
        std::chrono::seconds(30));
    if (!cameToWait) return false;
    clock.advance(std::chrono::milliseconds(static_cast<int64_t>(proxy.timing().replyTimeOut * 1000)) +
                  std::chrono::seconds(1));
    return true;
}

using peers::TradeServerPeer;
using PeerElement = peers::TradeXmlElement;

inline const std::vector<std::string>& tradeNotificationNames() {
    static const std::vector<std::string> names = {std::string(TradeProxy::kNotificationTradeClean),
                                                   std::string(TradeProxy::kNotificationDisconnectServer),
                                                   std::string(TradeProxy::kNotificationKickOff),
                                                   std::string(TradeProxy::kNotificationPlaceOrderSuccess),
                                                   std::string(TradeProxy::kNotificationPushTodayOrder),
                                                   std::string(TradeProxy::kNotificationPushCash),
                                                   std::string(TradeProxy::kNotificationHoldChange)};
    return names;
}

// A broker's trading server on loopback, answering the login family the way the local broker's demo
// account does, with the terminal's session settings pointed at it and its beats shortened.
class TradeLinkTest : public ::testing::Test {
protected:
    static constexpr const char* kOrg = "WUE";
    static constexpr const char* kDemoUser = "demo01";
    static constexpr const char* kDemoPassword = "demo123";

    void SetUp() override {
        AppUser::defaultUser().setStatus(2);
        m_peer = std::make_unique<TradeServerPeer>();
        m_peer->setRequestHandler([this](TradeServerPeer::SessionId session, const PeerElement& request) {
            return answer(session, request);
        });
        std::string error;
        ASSERT_TRUE(m_peer->start(&error)) << error;
        KQSecurityContext::Settings settings;
        settings.modulusHex = m_peer->modulusHex();
        settings.exponentHex = m_peer->exponentHex();
        KQSecurityContext::setDefaultSettings(settings);
        // Connections, answers and replies that must come get as long as a loaded machine takes: only a
        // failing run waits these out. Tests of the time-outs set their own, or move the timing's clock.
        TradeProxy::Timing timing;
        timing.connectTimeOut = 30;
        timing.answerTimeOut = 30;
        timing.replyTimeOut = 30;
        timing.heartbeatInterval = 0.05;
        timing.pushDelay = 0.1;
        TradeProxy::setDefaultTiming(timing);
        for (const auto& name : tradeNotificationNames()) {
            m_tokens.push_back(NotificationCenter::defaultCenter().addObserver(name, [this](const Notification& n) {
                std::lock_guard guard(m_mutex);
                m_notices.push_back(n);
            }));
        }
    }

    void TearDown() override {
        m_registry.disconnectAllTradeServers();
        m_registry.removeAllTradeObjects();
        // Clean-ups the links' ends bring run before the next test.
        m_peer->waitForOpenConnectionsAtMost(0, std::chrono::seconds(30));
        m_peer->stop();
        drainMainQueue();
        m_tokens.clear();
        TradeProxy::setDefaultTiming({});
        KQSecurityContext::setDefaultSettings({});
    }

    // The reply the server gives; nothing for no reply. Tests replace it with setHandler().
    std::optional<PeerElement> answer(TradeServerPeer::SessionId session, const PeerElement& request) {
        {
            std::lock_guard guard(m_mutex);
            if (m_handler) {
                return m_handler(session, request);
            }
        }
        return demoAnswer(request);
    }

    static std::optional<PeerElement> demoAnswer(const PeerElement& request) {
        PeerElement reply{request.name + "_response"};
        if (request.name == "login") {
            const bool known = request.childText("user_id") == kDemoUser &&
                               request.childText("password") == kDemoPassword;
            reply.add("result", known ? "1" : "VARO_000_00002");
            reply.add("err_msg", known ? "" : "wrong account or password");
            if (known) {
                reply.add("user_name", "Demo Client").add("session", "SESSION-DEMO").add("token", "TOKEN-DEMO");
                reply.add("default_account", "D001").add("account_type", "1");
            }
            return reply;
        }
        // Every other request is answered with its own number and account, so that a completion can
        // tell its reply from another's.
        reply.add("result", "1");
        reply.add("err_msg", request.childText("user_id"));
        return reply;
    }

    void setHandler(TradeServerPeer::RequestHandler handler) {
        std::lock_guard guard(m_mutex);
        m_handler = std::move(handler);
    }

    std::shared_ptr<ServerHost> endpoint() const { return ServerHost::serverWithHost(m_peer->host(), m_peer->port()); }

    bool connect(std::string* message = nullptr, const std::string& org = kOrg) {
        return m_registry.creatTradeProxyForOrg(org, *endpoint(), message);
    }

    std::shared_ptr<TradeProxy> session(const std::string& org = kOrg) const {
        return m_registry.getTradeComObject(org);
    }

    static std::shared_ptr<ReqLogin> demoLogin(const char* password = kDemoPassword) {
        auto request = std::make_shared<ReqLogin>();
        request->setUser_id(kDemoUser);
        request->setPassword(password);
        request->setLanguage("CHS");
        request->setTerminal_type("MAC");
        return request;
    }

    // Connected and logged in as the trade login leaves a session.
    std::shared_ptr<TradeProxy> loggedIn() {
        std::string message;
        EXPECT_TRUE(connect(&message)) << message;
        auto proxy = session();
        EXPECT_TRUE(proxy && proxy->tradeLogins(demoLogin()));
        if (proxy) {
            proxy->setIsLogining(true);
        }
        return proxy;
    }

    static std::shared_ptr<ReqChangPassword> changeRequest(const std::string& account) {
        auto request = std::make_shared<ReqChangPassword>();
        request->setUser_id(account);
        request->setPassword("old");
        request->setNewpassword("new");
        return request;
    }

    // Sends a password change and runs the main queue until its completion has its copy: the link ends every
    // request it sent by its reply time-out, so the wait goes a little past that. The copy is kept where a
    // completion that comes after the wait gave up still finds it.
    std::shared_ptr<ResChangePassword> change(TradeProxy& proxy, const std::string& account) {
        const auto result = std::make_shared<std::shared_ptr<ResChangePassword>>();
        proxy.tradechangPassword(changeRequest(account), [result](std::shared_ptr<ResChangePassword> reply) {
            *result = std::move(reply);
        });
        const auto wait =
            std::chrono::milliseconds(static_cast<int64_t>(proxy.timing().replyTimeOut * 1000)) +
            std::chrono::seconds(10);
        runUntil([&] { return *result != nullptr; }, wait);
        return *result;
    }

    // The guard is only a guard: on a loaded machine the kicked-off link's probe took more than 10 s to end.
    static bool runUntil(const std::function<bool()>& predicate,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        return MainQueue::shared().runUntil(predicate, timeout);
    }

    // A later request's answer: the link handles what it reads in order, so once this is in, everything the
    // server sent before it has been handled. The password slot is the one no push fills.
    virtual bool roundTrip(TradeProxy& proxy) { return answered(proxy, changeRequest(kDemoUser)); }

    // Whether the password change had its answer (not a time-out).
    bool answered(TradeProxy& proxy, std::shared_ptr<ReqChangPassword> request) {
        const auto reply = std::make_shared<bool>(false);
        proxy.tradechangPassword(std::move(request), [reply](std::shared_ptr<ResChangePassword> answer) {
            *reply = answer && !answer->timeout();
        });
        return runUntil([&] { return *reply; });
    }

    // A change to the account's own password, which a broker takes without counting a wrong one.
    static std::shared_ptr<ReqChangPassword> ownPassword(const std::string& account,
                                                         const std::string& password) {
        auto request = changeRequest(account);
        request->setPassword(password);
        request->setNewpassword(password);
        return request;
    }

    // Runs until what the link brought is handled and its notices are out, so that a notice posted twice
    // would be seen: an open link answers a later request after all of it, a closed one has handled its
    // loss; then the pools and the main queue run what that set going. A push's notice comes the push delay
    // after it was read: a mark set as far on comes due after it.
    void settle(TradeProxy& proxy) {
        if (proxy.isConnected()) {
            ASSERT_TRUE(roundTrip(proxy));
        } else {
            ASSERT_TRUE(runUntil([&] { return proxy.drops() > 0; }));
        }
        ASSERT_TRUE(finishQueuedWork());
        passPushDelay(proxy);
    }

    // Runs the main queue until a mark set the push delay from now has come due.
    static void passPushDelay(const TradeProxy& proxy) {
        const auto marked = std::make_shared<bool>(false);
        MainQueue::shared().asyncAfter(std::chrono::duration_cast<MainQueue::Duration>(
                                           std::chrono::duration<double>(proxy.timing().pushDelay)),
                                       [marked] { *marked = true; });
        ASSERT_TRUE(runUntil([&] { return *marked; }));
        drainMainQueue();
    }

    std::vector<std::string> noticeNames() const {
        std::lock_guard guard(m_mutex);
        std::vector<std::string> names;
        for (const auto& notice : m_notices) {
            names.push_back(notice.name);
        }
        return names;
    }
    std::vector<Notification> notices() const {
        std::lock_guard guard(m_mutex);
        return m_notices;
    }
    void clearNotices() {
        std::lock_guard guard(m_mutex);
        m_notices.clear();
    }

    // The test's own registry of sessions, as the shell's owner hands the process's to the screens.
    TradeInstancetype& registry() { return m_registry; }

    // This run's ledger, which the registry hands the sessions it makes; it outlives them, as in a run of
    // the terminal, and each test is a run of its own.
    std::shared_ptr<TradeOrderLedger> m_ledger = std::make_shared<TradeOrderLedger>();
    TradeInstancetype m_registry{m_ledger};
    std::unique_ptr<TradeServerPeer> m_peer;

private:
    mutable std::mutex m_mutex;
    TradeServerPeer::RequestHandler m_handler;  // guarded by m_mutex
    std::vector<Notification> m_notices;        // guarded by m_mutex
    std::vector<ObserverToken> m_tokens;
};

}  // namespace kq::test
