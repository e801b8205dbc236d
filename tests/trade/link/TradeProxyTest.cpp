#include "TradeLinkFixture.h"

#include "platform/Bundle.h"
#include "support/QueuedWork.h"
#include "trade/messages/ReqLoginout.h"
#include "trade/messages/ReqVerifycode.h"

#include <set>
#include <stdexcept>
#include <thread>

namespace kq::test {
namespace {

TEST_F(TradeLinkTest, DemoAccountConnectsAndLogsIn) {
    std::string message;
    ASSERT_TRUE(connect(&message)) << message;
    const auto proxy = session();
    ASSERT_TRUE(proxy);
    EXPECT_TRUE(proxy->isConnected());
    // The server counts a session only once the challenge pass has proved the agreed key.
    ASSERT_TRUE(m_peer->waitForSessions(1, std::chrono::seconds(30)));
    EXPECT_FALSE(proxy->isHeartbeatRunning());
    EXPECT_EQ(proxy->strsession(), std::nullopt);

    const auto request = demoLogin();
    ASSERT_TRUE(proxy->tradeLogins(request));
    EXPECT_EQ(request->msgnum(), TradeProxy::kFirstMsgnum);
    EXPECT_EQ(proxy->strsession(), "SESSION-DEMO");
    EXPECT_TRUE(proxy->isHeartbeatRunning());
    proxy->readStore([](const TradeUserData& store) {
        const auto login = store.loginObj();
        EXPECT_EQ(login->strresult(), "1");
        EXPECT_EQ(login->msgnum(), "120");
        EXPECT_EQ(login->token(), "TOKEN-DEMO");
        EXPECT_EQ(login->default_accountValue(), "D001");
        EXPECT_FALSE(login->timeout());
    });
    EXPECT_EQ(m_peer->requestRoots(), std::vector<std::string>{"login"});

    // Every later request carries the token.
    std::optional<std::string> echoed;
    setHandler([&](TradeServerPeer::SessionId, const PeerElement& request) {
        echoed = request.childText("session");
        return demoAnswer(request);
    });
    const auto reply = change(*proxy, "D001");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result(), 1);
    EXPECT_EQ(echoed, "SESSION-DEMO");
}

TEST_F(TradeLinkTest, RefusedLoginKeepsTheLinkAndStartsNoHeartbeat) {
    ASSERT_TRUE(connect());
    const auto proxy = session();
    EXPECT_FALSE(proxy->tradeLogins(demoLogin("wrong")));
    EXPECT_TRUE(proxy->isConnected());
    EXPECT_FALSE(proxy->isHeartbeatRunning());
    proxy->readStore([](const TradeUserData& store) {
        EXPECT_EQ(store.loginObj()->strresult(), "VARO_000_00002");
        EXPECT_EQ(store.loginObj()->err_msg(), "wrong account or password");
    });
}

TEST_F(TradeLinkTest, LoginResultCodesDecideTheHeartbeat) {
    struct Case {
        const char* name;
        std::string result;
        std::string expiry;
        std::string error;
        bool loggedIn;
    };
    const std::vector<Case> cases = {
        {"logged in", "1", "", "", true},
        {"expiring password with a date", "2", "2027-01-01", "", false},
        {"change soon, no message", "2", "", "", true},
        {"change soon by code, with message", "VARO_000_00004", "", "please change", true},
        {"two-factor required", "VARO_110_00004", "", "", false},
        {"refused", "0", "", "", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        setHandler([&](TradeServerPeer::SessionId, const PeerElement& request) {
            PeerElement reply{"login_response"};
            reply.add("result", item.result).add("err_msg", item.error).add("session", "S-" + item.result);
            reply.add("pwd_expiry_date", item.expiry);
            (void)request;
            return std::optional<PeerElement>(reply);
        });
        ASSERT_TRUE(connect(nullptr, item.name));
        const auto proxy = session(item.name);
        EXPECT_EQ(proxy->tradeLogins(demoLogin()), item.loggedIn);
        EXPECT_EQ(proxy->isHeartbeatRunning(), item.loggedIn);
        // The token is taken whatever the result.
        EXPECT_EQ(proxy->strsession(), "S-" + item.result);
        proxy->disconnectServer();
    }
}

TEST_F(TradeLinkTest, EightThreadsGetUniqueNumbersAndTheirOwnReplies) {
    ASSERT_TRUE(connect());
    const auto proxy = session();
    constexpr int kThreads = 8;
    constexpr int kEach = 25;
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<ResChangePassword>> replies;  // by account
    std::map<std::string, int32_t> numbers;                            // by account
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string account = "A" + std::to_string(t) + "-" + std::to_string(i);
                auto request = changeRequest(account);
                proxy->tradechangPassword(request, [&, account](std::shared_ptr<ResChangePassword> reply) {
                    std::lock_guard guard(mutex);
                    replies[account] = std::move(reply);
                });
                std::lock_guard guard(mutex);
                numbers[account] = request->msgnum();
            }
        });
    }
    for (auto& sender : senders) {
        sender.join();
    }
    ASSERT_TRUE(runUntil([&] {
        std::lock_guard guard(mutex);
        return replies.size() == kThreads * kEach;
    }));
    std::set<int32_t> unique;
    for (const auto& [account, number] : numbers) {
        unique.insert(number);
        const auto& reply = replies[account];
        ASSERT_TRUE(reply);
        // Its own copy: the reply to its own number, naming its own account.
        EXPECT_EQ(reply->msgnum(), std::to_string(number));
        EXPECT_EQ(reply->err_msg(), account);
        EXPECT_EQ(reply->result(), 1);
        EXPECT_FALSE(reply->timeout());
    }
    ASSERT_EQ(unique.size(), size_t{kThreads * kEach});
    EXPECT_EQ(*unique.begin(), TradeProxy::kFirstMsgnum);
    EXPECT_EQ(*unique.rbegin(), TradeProxy::kFirstMsgnum + kThreads * kEach - 1);
    EXPECT_EQ(proxy->waitingCount(), 0u);
    EXPECT_EQ(proxy->timeOutCount(), 0);
}

TEST_F(TradeLinkTest, CodeAndLogoutOperations) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    setHandler([](TradeServerPeer::SessionId, const PeerElement& request) {
        PeerElement reply{request.name + "_response"};
        reply.add("result", "1");
        if (request.name == "verifycode") {
            reply.add("verify_adderss", "138****0000").add("interval_time", "60").add("sms_serialno", "SN1");
        }
        return std::optional<PeerElement>(reply);
    });
    std::shared_ptr<ResVerifycode> code;
    const auto slot = proxy->tradeGetVerifycode(std::make_shared<ReqVerifycode>(),
                                                [&](std::shared_ptr<ResVerifycode> reply) { code = reply; });
    ASSERT_TRUE(slot);
    ASSERT_TRUE(runUntil([&] { return code != nullptr; }));
    EXPECT_EQ(code->sms_serialno(), "SN1");
    EXPECT_EQ(code->address(), "138****0000");
    // The live slot holds the same reply; the completion's copy is its own.
    EXPECT_NE(code.get(), slot.get());
    proxy->readStore([](const TradeUserData& store) { EXPECT_EQ(store.VerifycodeObj()->sms_serialno(), "SN1"); });

    std::shared_ptr<ResLogout> logout;
    proxy->tradelogout(std::make_shared<ReqLoginout>(), [&](std::shared_ptr<ResLogout> reply) { logout = reply; });
    ASSERT_TRUE(runUntil([&] { return logout != nullptr; }));
    EXPECT_EQ(logout->result(), 1);
}

TEST_F(TradeLinkTest, OperationsOnAClosedLink) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    proxy->setIsLogining(false);
    proxy->disconnectServer();
    ASSERT_TRUE(runUntil([&] { return !proxy->isConnected() && session() == nullptr; }));
    registry().removeAllTradeObjects();

    // The code request does nothing at all; the password change cleans the session up, without completion.
    bool called = false;
    EXPECT_EQ(proxy->tradeGetVerifycode(std::make_shared<ReqVerifycode>(),
                                        [&](std::shared_ptr<ResVerifycode>) { called = true; }),
              nullptr);
    proxy->tradechangPassword(changeRequest("D001"), [&](std::shared_ptr<ResChangePassword>) { called = true; });
    EXPECT_FALSE(proxy->tradeLogins(demoLogin()));
    drainMainQueue();
    EXPECT_FALSE(called);
    EXPECT_TRUE(noticeNames().empty());
}

TEST_F(TradeLinkTest, RegistryKeepsOneSessionPerCode) {
    auto& sessions = registry();
    EXPECT_EQ(sessions.getTradeComObject("NONE"), nullptr);
    sessions.disconnectAllTradeServers();  // nothing registered: nothing happens

    ASSERT_TRUE(connect());
    const auto first = session();
    ASSERT_TRUE(connect());
    EXPECT_EQ(session(), first);
    EXPECT_EQ(m_peer->acceptedCount(), 1u);

    // Codes differing in case name two sessions.
    ASSERT_TRUE(connect(nullptr, "wue"));
    EXPECT_NE(session("wue"), first);
    EXPECT_EQ(m_peer->acceptedCount(), 2u);

    sessions.delTradeComObject("wue");
    EXPECT_EQ(session("wue"), nullptr);
    sessions.delTradeComObject("wue");
    EXPECT_EQ(session(), first);
}

TEST(TradeRegistry, ARegistryMadeWithoutItsOrderLedgerFails) {
    EXPECT_THROW(TradeInstancetype(std::shared_ptr<TradeOrderLedger>()), std::invalid_argument);
}

TEST_F(TradeLinkTest, OwnRegistryIsLeftByItsSessionsCleanUpEvenAfterItsEnd) {
    std::shared_ptr<TradeProxy> first;
    std::shared_ptr<TradeProxy> kept;
    {
        TradeInstancetype own(m_ledger);
        std::string message;
        ASSERT_TRUE(own.creatTradeProxyForOrg(kOrg, *endpoint(), &message)) << message;
        first = own.getTradeComObject(kOrg);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->orderLedger(), m_ledger);
        // The fixture's registry knows nothing of it.
        EXPECT_EQ(session(), nullptr);
        first->clean();
        ASSERT_TRUE(runUntil([&] { return own.getTradeComObject(kOrg) == nullptr; }));
        first->disconnectServer();

        ASSERT_TRUE(own.creatTradeProxyForOrg(kOrg, *endpoint(), &message)) << message;
        kept = own.getTradeComObject(kOrg);
        ASSERT_TRUE(kept);
    }
    // The registry has gone: the session's clean-up finds nothing to leave, and touches nothing else.
    kept->disconnectServer();
    kept->clean();
    drainMainQueue();
    EXPECT_EQ(session(), nullptr);
}

TEST_F(TradeLinkTest, ConnectFailuresLeaveNoEntry) {
    std::string message;
    AppUser::defaultUser().setStatus(0);
    EXPECT_FALSE(connect(&message));
    EXPECT_EQ(message, LocalizedString(TradeProxy::kTextNoNetwork));
    EXPECT_EQ(m_peer->acceptedCount(), 0u);
    AppUser::defaultUser().setStatus(2);

    const auto host = ServerHost::serverWithHost("127.0.0.1", 1);
    EXPECT_FALSE(registry().creatTradeProxyForOrg(kOrg, *host, &message));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(session(), nullptr);
}

TEST_F(TradeLinkTest, ZjqSendsItsOwnTagAndIsAnsweredWithTheCommonOne) {
    std::string message;
    ASSERT_TRUE(connect(&message, "ZJQ")) << message;
    EXPECT_TRUE(m_peer->waitForSessions(1, std::chrono::seconds(30)));
    EXPECT_TRUE(session("ZJQ")->tradeLogins(demoLogin()));
}

TEST_F(TradeLinkTest, TradeNoticePushComesAfterItsDelay) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy && m_peer->waitForSessions(1, std::chrono::seconds(30)));
    const auto pushed = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_peer->push(m_peer->sessions().front(), PeerElement{"today_trade_notify"}));
    ASSERT_TRUE(runUntil([&] { return !noticeNames().empty(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - pushed, std::chrono::milliseconds(100));
    const auto notice = notices().front();
    EXPECT_EQ(notice.name, "tradeplaceordersucess");
    EXPECT_EQ(notice.object, proxy.get());
    EXPECT_EQ(notice.userInfo, (nlohmann::json{{"org", kOrg}}));

    // Roots the session does not know are ignored.
    clearNotices();
    ASSERT_TRUE(m_peer->push(m_peer->sessions().front(), PeerElement{"weather_notify"}));
    const auto reply = change(*proxy, "D001");
    ASSERT_TRUE(reply);
    // The reply came after the push was read; a known push's notice would have come due before a mark set
    // the push delay after that.
    passPushDelay(*proxy);
    EXPECT_TRUE(noticeNames().empty());
}

TEST_F(TradeLinkTest, ReplyInGb18030IsRead) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    m_peer->addFault({TradeServerPeer::FaultKind::Gb18030, "change_password"});
    const auto reply = change(*proxy, "账户甲");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result(), 1);
    EXPECT_EQ(reply->err_msg(), "账户甲");
}

}  // namespace
}  // namespace kq::test
