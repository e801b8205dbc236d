#include "TradeLinkFixture.h"

#include "peers/FrameBuilder.h"
#include "peers/MarketDataPeer.h"
#include "peers/TradeChallengePeer.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "platform/ThreadPool.h"
#include "trade/messages/ReqLoginout.h"
#include "trade/messages/ReqQueryCash.h"

#include <algorithm>
#include <string_view>

namespace kq::test {
namespace {

using Fault = TradeServerPeer::FaultKind;
using peers::FrameBuilder;
using peers::MarketDataPeer;

constexpr int16_t kChallenge = 31300;
constexpr int16_t kAnswer = 31301;
constexpr int16_t kPass = 31302;

class TradeLinkFaultTest : public TradeLinkTest {
protected:
    // The replies' deadlines on the test's clock: a time-out comes when the test moves it.
    void holdDeadlines(TradeProxy& proxy) {
        auto timing = proxy.timing();
        timing.clock = m_clock;
        proxy.setTiming(timing);
    }
    size_t seen(std::string_view root) const {
        const auto roots = m_peer->requestRoots();
        return static_cast<size_t>(std::count(roots.begin(), roots.end(), root));
    }
    // A password change; once the server has it, the clock moves past its deadline when `expire` says so.
    std::shared_ptr<ResChangePassword> changeThenExpire(TradeProxy& proxy, const std::string& account,
                                                        bool expire) {
        // Kept where a completion that comes after the wait gave up still finds it.
        const auto result = std::make_shared<std::shared_ptr<ResChangePassword>>();
        const size_t before = seen("change_password");
        proxy.tradechangPassword(changeRequest(account), [result](std::shared_ptr<ResChangePassword> reply) {
            *result = std::move(reply);
        });
        EXPECT_TRUE(runUntil([&] { return seen("change_password") > before; }));
        if (expire) {
            m_clock->advance(
                std::chrono::milliseconds(static_cast<int64_t>(proxy.timing().replyTimeOut * 1000)) +
                std::chrono::milliseconds(100));
        }
        runUntil([&] { return *result != nullptr; });
        return *result;
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();

    static bool isNoReply(const BaseRes& reply, std::string_view text) {
        return reply.result() == TradeProxy::kResultNoReply && reply.strresult() == TradeProxy::kCodeNoReply &&
               reply.err_msg() == LocalizedString(text);
    }
};

// How a password change ends when the server's reply goes wrong in each way, on a logged-in session.
TEST_F(TradeLinkFaultTest, EveryReplyFaultEndsAsDesigned) {
    enum class End { TimedOut, LinkLost };
    struct Case {
        const char* name;
        Fault fault;
        int64_t value;
        End end;
        bool alive;  // the link is still up and answers the next request
        std::vector<std::string> notices;
    };
    const std::vector<Case> cases = {
        {"silence", Fault::Silence, 0, End::TimedOut, true, {}},
        {"late reply", Fault::Hold, 0, End::TimedOut, true, {}},
        {"not xml", Fault::NotXml, 0, End::TimedOut, true, {}},
        {"doctype", Fault::Doctype, 0, End::TimedOut, true, {}},
        {"inner frame overrun", Fault::InnerOverrun, 0, End::TimedOut, true, {}},
        {"bad padding", Fault::BadPadding, 0, End::TimedOut, true, {}},
        {"drop while waiting", Fault::Drop, 0, End::LinkLost, false, {"tradeClean", "TRADEDisconnectServer"}},
        // The kick-off ends the session, and the request waiting with it.
        {"kick-off push", Fault::KickOff, 0, End::LinkLost, false, {"traderepeatkicffoff"}},
        {"kick-off code in a reply", Fault::VaroKickOff, 0, End::LinkLost, false, {"traderepeatkicffoff"}},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const auto proxy = loggedIn();
        ASSERT_TRUE(proxy);
        holdDeadlines(*proxy);
        clearNotices();
        m_peer->addFault({item.fault, "change_password", 1, item.value});

        const auto reply = changeThenExpire(*proxy, "D001", item.end == End::TimedOut);
        ASSERT_TRUE(reply);
        EXPECT_TRUE(isNoReply(*reply, item.end == End::TimedOut ? TradeProxy::kTextRequestTimedOut
                                                                 : TradeProxy::kTextLinkLost))
            << reply->result() << " " << reply->err_msg().value_or("-");
        EXPECT_EQ(reply->timeout(), item.end == End::TimedOut);
        // A time-out sends the probe, which a link that still answers answers.
        EXPECT_TRUE(runUntil([&] { return !proxy->isProbing(); }));
        EXPECT_EQ(proxy->waitingCount(), 0u);

        if (item.alive) {
            EXPECT_TRUE(proxy->isConnected());
            EXPECT_EQ(proxy->timeOutCount(), 1);
            if (item.fault == Fault::Hold) {
                // The late reply finds nobody waiting and changes nothing.
                m_peer->releaseHeld();
                EXPECT_TRUE(runUntil([&] { return m_peer->heldCount() == 0; }));
                // Once a later request's answer is in, the late reply has been read; this one fills another
                // slot.
                auto cash = std::make_shared<ReqQueryCash>();
                cash->setIsReqData(true);
                std::shared_ptr<ResQueryCash> cashReply;
                proxy->tradequerycash(cash, [&](auto reply) { cashReply = std::move(reply); });
                ASSERT_TRUE(runUntil([&] { return cashReply != nullptr; }));
                proxy->readStore([](const TradeUserData& store) { EXPECT_EQ(store.changpasswordObj()->msgnum(), std::nullopt); });
            }
            const auto next = change(*proxy, "D002");
            ASSERT_TRUE(next);
            EXPECT_EQ(next->result(), 1);
            EXPECT_EQ(next->err_msg(), "D002");
            EXPECT_EQ(proxy->timeOutCount(), 0);
            EXPECT_EQ(session(), proxy);
        } else {
            EXPECT_TRUE(runUntil([&] { return session() == nullptr && !proxy->isConnected(); }));
            EXPECT_TRUE(m_peer->waitForOpenConnectionsAtMost(0, std::chrono::seconds(30)));
            EXPECT_FALSE(proxy->isHeartbeatRunning());
            EXPECT_FALSE(proxy->isLogining());
        }
        settle(*proxy);
        EXPECT_EQ(noticeNames(), item.notices);
        if (item.fault == Fault::KickOff || item.fault == Fault::VaroKickOff) {
            ASSERT_FALSE(notices().empty());
            EXPECT_EQ(notices().front().userInfo.value("errorinfor", ""), "Your account has been logged in elsewhere.");
            EXPECT_EQ(notices().front().object, proxy.get());
        }
        proxy->setIsLogining(false);
        proxy->disconnectServer();
        m_peer->clearFaults();
        registry().removeAllTradeObjects();
    }
}

TEST_F(TradeLinkFaultTest, KickOffWithoutMessageOrUser) {
    struct Case {
        const char* name;
        bool loggedIn;
        std::vector<std::string> notices;
    };
    for (const Case& item : {Case{"logged in", true, {"traderepeatkicffoff"}}, Case{"nobody logged in", false, {}}}) {
        SCOPED_TRACE(item.name);
        const auto proxy = loggedIn();
        ASSERT_TRUE(proxy && m_peer->waitForSessions(1, std::chrono::seconds(30)));
        proxy->setIsLogining(item.loggedIn);
        clearNotices();
        ASSERT_TRUE(m_peer->push(m_peer->sessions().front(), PeerElement{"kickoff"}));
        EXPECT_TRUE(runUntil([&] { return !proxy->isConnected() && session() == nullptr; }));
        settle(*proxy);
        EXPECT_EQ(noticeNames(), item.notices);
        if (item.loggedIn && !notices().empty()) {
            EXPECT_EQ(notices().front().userInfo.value("errorinfor", ""), LocalizedString(TradeProxy::kTextKickOff));
        }
        m_peer->waitForOpenConnectionsAtMost(0, std::chrono::seconds(5));
    }
}

// A kick-off ends the session with a request still waiting for its reply: that request ends as link-lost at
// once, not at a deadline the link's clock may never reach (here it is held).
TEST_F(TradeLinkFaultTest, AKickOffEndsTheRequestStillWaitingAsLinkLost) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy && m_peer->waitForSessions(1, std::chrono::seconds(30)));
    holdDeadlines(*proxy);
    m_peer->addFault({Fault::Silence, "change_password"});
    std::shared_ptr<ResChangePassword> result;
    const size_t before = seen("change_password");
    proxy->tradechangPassword(changeRequest("D001"),
                              [&](std::shared_ptr<ResChangePassword> reply) { result = std::move(reply); });
    ASSERT_TRUE(runUntil([&] { return seen("change_password") > before; }));
    ASSERT_EQ(proxy->waitingCount(), 1u);
    ASSERT_TRUE(m_peer->push(m_peer->sessions().front(), PeerElement{"kickoff"}));
    ASSERT_TRUE(runUntil([&] { return result != nullptr; }));
    EXPECT_TRUE(isNoReply(*result, TradeProxy::kTextLinkLost)) << result->result();
    EXPECT_FALSE(result->timeout());
    EXPECT_EQ(proxy->waitingCount(), 0u);
    m_peer->clearFaults();
}

TEST_F(TradeLinkFaultTest, KickOffCodeBeforeLoginIsAnOrdinaryReply) {
    ASSERT_TRUE(connect());
    const auto proxy = session();
    m_peer->addFault({Fault::VaroKickOff, "change_password"});
    const auto reply = change(*proxy, "D001");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result(), 0);
    EXPECT_TRUE(proxy->isConnected());
    settle(*proxy);
    EXPECT_TRUE(noticeNames().empty());
}

TEST_F(TradeLinkFaultTest, RepliesTimeOutOnTheLinksClockWithNoThreadWaiting) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    const auto clock = std::make_shared<ManualClock>();
    auto timing = proxy->timing();
    timing.replyTimeOut = 13;
    timing.clock = clock;
    proxy->setTiming(timing);
    constexpr int kWaiting = 20;  // fewer than the time-outs in a row that end a session
    m_peer->addFault({Fault::Silence, "change_password", kWaiting});
    const size_t threadsBefore = ThreadPool::blocking().threadCount();
    std::vector<std::shared_ptr<ResChangePassword>> replies;
    for (int i = 0; i < kWaiting; ++i) {
        proxy->tradechangPassword(changeRequest("D001"),
                                  [&](auto reply) { replies.push_back(std::move(reply)); });
    }
    EXPECT_EQ(proxy->waitingCount(), static_cast<size_t>(kWaiting));
    // The waits hold no thread of the shared blocking pool.
    EXPECT_LE(ThreadPool::blocking().threadCount(), threadsBefore);
    clock->advance(std::chrono::milliseconds(12900));
    settle(*proxy);
    EXPECT_TRUE(replies.empty());
    clock->advance(std::chrono::milliseconds(200));
    ASSERT_TRUE(runUntil([&] { return replies.size() == static_cast<size_t>(kWaiting); }));
    for (const auto& reply : replies) {
        EXPECT_TRUE(isNoReply(*reply, TradeProxy::kTextRequestTimedOut));
    }
    EXPECT_EQ(proxy->timeOutCount(), kWaiting);
    // The probe that followed is answered: the link stays.
    EXPECT_TRUE(runUntil([&] { return !proxy->isProbing(); }));
    EXPECT_TRUE(proxy->isConnected());
    EXPECT_EQ(proxy->waitingCount(), 0u);
}

TEST_F(TradeLinkFaultTest, ThirtyTimeOutsInARowEndTheSession) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    // The deadlines run on the link's own clock, so that the probe after each time-out is answered however
    // slowly the machine runs: only an unanswered probe ends the link.
    const auto clock = std::make_shared<ManualClock>();
    auto timing = proxy->timing();
    timing.replyTimeOut = 13;
    timing.clock = clock;
    proxy->setTiming(timing);
    const auto seen = [&](std::string_view root) {
        const auto roots = m_peer->requestRoots();
        return static_cast<size_t>(std::count(roots.begin(), roots.end(), root));
    };
    const auto changesSeen = [&] { return seen("change_password"); };
    // A change the silent server never answers, timed out once the server has it; then the probe that
    // follows, answered before the clock moves again.
    const auto timedOutChange = [&] {
        std::shared_ptr<ResChangePassword> reply;
        const size_t changes = changesSeen();
        const size_t probes = seen("today_order");
        proxy->tradechangPassword(changeRequest("D001"), [&](auto answer) { reply = std::move(answer); });
        if (!runUntil([&] { return changesSeen() > changes; })) {
            return false;
        }
        clock->advance(std::chrono::milliseconds(13100));
        return runUntil(
                   [&] { return reply != nullptr && seen("today_order") > probes && !proxy->isProbing(); }) &&
               isNoReply(*reply, TradeProxy::kTextRequestTimedOut);
    };
    m_peer->addFault({Fault::Silence, "change_password", TradeProxy::kMaxTimeOutsInARow - 1});
    for (int i = 0; i < TradeProxy::kMaxTimeOutsInARow - 1; ++i) {
        ASSERT_TRUE(timedOutChange()) << "time-out " << i;
    }
    EXPECT_EQ(proxy->timeOutCount(), TradeProxy::kMaxTimeOutsInARow - 1);
    EXPECT_EQ(session(), proxy);
    // One answer in between starts the count again.
    EXPECT_EQ(change(*proxy, "D001")->result(), 1);
    EXPECT_EQ(proxy->timeOutCount(), 0);

    m_peer->addFault({Fault::Silence, "change_password", -1});
    for (int i = 0; i < TradeProxy::kMaxTimeOutsInARow - 1; ++i) {
        ASSERT_TRUE(timedOutChange()) << "time-out " << i;
    }
    // The last one ends the session: its probe may never be asked.
    std::shared_ptr<ResChangePassword> last;
    const size_t before = changesSeen();
    proxy->tradechangPassword(changeRequest("D001"), [&](auto answer) { last = std::move(answer); });
    ASSERT_TRUE(runUntil([&] { return changesSeen() > before; }));
    clock->advance(std::chrono::milliseconds(13100));
    ASSERT_TRUE(runUntil([&] { return last != nullptr; }));
    EXPECT_TRUE(runUntil([&] { return session() == nullptr; }));
    EXPECT_TRUE(m_peer->waitForOpenConnectionsAtMost(0, std::chrono::seconds(30)));
    EXPECT_FALSE(proxy->isConnected());
    settle(*proxy);
    // The clean-up after the time-outs and the one after the closed socket post their notices once.
    EXPECT_EQ(noticeNames(), (std::vector<std::string>{"tradeClean", "TRADEDisconnectServer"}));
}

TEST_F(TradeLinkFaultTest, DropWithRequestsWaitingWakesThemAsLinkLost) {
    for (const bool logged : {true, false}) {
        SCOPED_TRACE(logged ? "logged in" : "not logged in");
        const auto proxy = loggedIn();
        ASSERT_TRUE(proxy);
        proxy->setIsLogining(logged);
        clearNotices();
        m_peer->addFault({Fault::Silence, "change_password", 3});
        std::vector<std::shared_ptr<ResChangePassword>> replies;
        for (int i = 0; i < 3; ++i) {
            proxy->tradechangPassword(changeRequest("D00" + std::to_string(i)),
                                      [&](std::shared_ptr<ResChangePassword> reply) { replies.push_back(reply); });
        }
        ASSERT_TRUE(runUntil([&] { return m_peer->requestRoots().size() >= 4; }));
        // The server closes the link instead of answering the logout.
        m_peer->addFault({Fault::Drop, "logout"});
        proxy->tradelogout(std::make_shared<ReqLoginout>(), nullptr);
        ASSERT_TRUE(runUntil([&] { return replies.size() == 3; }));
        for (const auto& reply : replies) {
            EXPECT_TRUE(isNoReply(*reply, TradeProxy::kTextLinkLost));
            EXPECT_FALSE(reply->timeout());
        }
        EXPECT_TRUE(runUntil([&] { return session() == nullptr; }));
        settle(*proxy);
        const std::vector<std::string> expected =
            logged ? std::vector<std::string>{"tradeClean", "TRADEDisconnectServer"} : std::vector<std::string>{};
        EXPECT_EQ(noticeNames(), expected);
        m_peer->clearFaults();
        m_peer->waitForOpenConnectionsAtMost(0, std::chrono::seconds(5));
    }
}

TEST_F(TradeLinkFaultTest, HandshakeFaultsSendNoChallengePass) {
    struct Case {
        const char* name;
        std::function<void(MarketDataPeer&)> script;  // a plain peer; none: the broker's server with `fault`
        std::optional<Fault> fault;
        std::string_view message;
    };
    const std::vector<Case> cases = {
        {"wrong nonce", nullptr, Fault::WrongNonce, TradeProxy::kTextAnswerFailed},
        {"wrong tag", nullptr, Fault::WrongTag, TradeProxy::kTextAnswerFailed},
        {"wrong padding",
         // Zeros under the proposed key do not decrypt to a padded record.
         [](MarketDataPeer& peer) { peer.reply(kChallenge, FrameBuilder::frame(kAnswer, Bytes(64, 0))); },
         std::nullopt, TradeProxy::kTextAnswerFailed},
        {"drop during the handshake", [](MarketDataPeer& peer) { peer.dropAfter(kChallenge); }, std::nullopt,
         TradeProxy::kTextLinkLost},
        {"no answer", [](MarketDataPeer&) {}, std::nullopt, TradeProxy::kTextAnswerTimedOut},
        {"an answer claiming 2 GB",
         [](MarketDataPeer& peer) {
             peer.reply(kChallenge, Bytes{0xff, 0xff, 0xff, 0x7f, 0x45, 0x7a, 1, 2, 3, 4, 5, 6, 7, 8});
         },
         std::nullopt, TradeProxy::kTextLinkLost},
        {"garbage for an answer",
         [](MarketDataPeer& peer) { peer.reply(kChallenge, FrameBuilder::frame(kAnswer, Bytes(7, 0xa5))); },
         std::nullopt, TradeProxy::kTextAnswerFailed},
    };
    // Only the unanswered handshake runs out a short wait: the others' answers, and the session after them,
    // may take longer than that on a loaded machine.
    const double answeredWait = TradeProxy::defaultTiming().answerTimeOut;
    const auto setAnswerWait = [](double seconds) {
        auto timing = TradeProxy::defaultTiming();
        timing.answerTimeOut = seconds;
        TradeProxy::setDefaultTiming(timing);
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        setAnswerWait(item.message == TradeProxy::kTextAnswerTimedOut ? 0.5 : answeredWait);
        std::string message;
        if (item.fault) {
            m_peer->addFault({*item.fault});
            EXPECT_FALSE(connect(&message));
            EXPECT_TRUE(m_peer->waitForOpenConnectionsAtMost(0, std::chrono::seconds(30)));
            EXPECT_TRUE(m_peer->sessions().empty());
        } else {
            MarketDataPeer peer;
            ASSERT_TRUE(peer.start());
            item.script(peer);
            EXPECT_FALSE(registry().creatTradeProxyForOrg(
                kOrg, *ServerHost::serverWithHost(peer.host(), peer.port()), &message));
            EXPECT_TRUE(peer.waitForOpenConnectionsAtMost(0, std::chrono::seconds(30)));
            EXPECT_TRUE(peer.frames(kPass).empty());
            EXPECT_EQ(peer.frames(kChallenge).size(), 1u);
        }
        EXPECT_EQ(message, LocalizedString(item.message));
        EXPECT_EQ(session(), nullptr);
        m_peer->clearFaults();
    }
    // None of them leaves anything behind that stands in the way of the next session.
    setAnswerWait(answeredWait);
    std::string message;
    EXPECT_TRUE(connect(&message)) << message;
    EXPECT_NE(session(), nullptr);
}

}  // namespace
}  // namespace kq::test
