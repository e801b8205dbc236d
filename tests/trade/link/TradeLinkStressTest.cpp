/*
 * Puts a trade session through load, silence and unreadable replies, and checks that no request is
 * left waiting or completed twice. The tests drive a TradeProxy against the scripted peer m_peer,
 * whose faults delay, drop or swallow chosen requests. The two tests that count completions write
 * them into locals by reference, so they wait with runUntil before those locals go out of scope.
 * Time-outs come either from a short replyTimeOut or from a clock the test moves by hand.
 */
#include "TradeLinkFixture.h"

#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "platform/ThreadPool.h"
#include "trade/messages/ReqLoginout.h"

#include <atomic>
#include <thread>

namespace kq::test {
namespace {

class TradeLinkStressTest : public TradeLinkTest {};

TEST_F(TradeLinkStressTest, EightSendersUnderDelaysPushesAndADrop) {
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    // Half of the 8 * 200 = 1600 requests, so the link drops at 800 answers while the senders may
    // still be working.
    constexpr size_t kDropAfter = kThreads * kEach / 2;
    const auto proxy = loggedIn();
    // The peer's session list must hold an entry before front() is taken from it below.
    ASSERT_TRUE(proxy && m_peer->waitForSessions(1, std::chrono::seconds(30)));
    m_peer->addFault({TradeServerPeer::FaultKind::Delay, "change_password", -1, 2});
    const auto serverSession = m_peer->sessions().front();

    std::mutex mutex;
    std::vector<std::shared_ptr<ReqChangPassword>> requests;          // guarded by mutex
    // Keyed by account, which is unique to a request ("S3-17" is sender 3, request 17), so a
    // second completion shows up as a list of two.
    std::map<std::string, std::vector<std::shared_ptr<ResChangePassword>>> replies;  // guarded by mutex
    std::atomic<bool> stop{false};
    std::thread pusher([&] {
        for (int i = 0; i < 300 && !stop; ++i) {
            m_peer->push(serverSession, PeerElement{"today_trade_notify"});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const std::string account = "S" + std::to_string(t) + "-" + std::to_string(i);
                auto request = changeRequest(account);
                // The account is captured by value because the loop's string is gone by the time
                // the reply arrives.
                proxy->tradechangPassword(request, [&, account](std::shared_ptr<ResChangePassword> reply) {
                    std::lock_guard guard(mutex);
                    replies[account].push_back(std::move(reply));
                });
                // Recorded only after the call has returned, so a listed request has either its
                // message number or the 0 of a refusal. A reply can therefore be counted before
                // its request is.
                std::lock_guard guard(mutex);
                requests.push_back(request);
            }
        });
    }
    bool dropped = false;
    const auto sent = [&] {
        std::lock_guard guard(mutex);
        size_t count = 0;
        for (const auto& request : requests) {
            count += request->msgnum() != 0 ? 1 : 0;
        }
        return count;
    };
    // Counts accounts, not completions: a duplicate does not raise it and is caught by the list
    // size check at the end.
    const auto answered = [&] {
        std::lock_guard guard(mutex);
        return replies.size();
    };
    const auto made = [&] {
        std::lock_guard guard(mutex);
        return requests.size();
    };
    ASSERT_TRUE(runUntil([&] {
        // The flag lets the fault and the logout happen once, although this condition is evaluated
        // again and again.
        if (!dropped && answered() >= kDropAfter) {
            // The server closes the link instead of answering the logout.
            m_peer->addFault({TradeServerPeer::FaultKind::Drop, "logout"});
            proxy->tradelogout(std::make_shared<ReqLoginout>(), nullptr);
            dropped = true;
        }
        // The made() test comes first: once all 1600 requests are listed, sent() no longer changes
        // and comparing it with the answers is meaningful.
        return dropped && made() == kThreads * kEach && answered() == sent();
    }, std::chrono::seconds(60)));
    stop = true;
    pusher.join();
    for (auto& sender : senders) {
        sender.join();
    }
    ASSERT_TRUE(runUntil([&] { return session() == nullptr; }));
    settle(*proxy);

    // Every request that went out got exactly one completion: its own reply or the link-lost result.
    size_t ok = 0;
    size_t lost = 0;
    std::lock_guard guard(mutex);
    for (const auto& request : requests) {
        if (request->msgnum() == 0) {
            continue;  // refused at once: the link was already gone
        }
        // Indexing creates an empty list for an account without a completion, so a lost request
        // fails the next check with size 0.
        const auto& list = replies[request->user_id().value_or("")];
        ASSERT_EQ(list.size(), 1u) << request->user_id().value_or("");
        const auto& reply = list.front();
        if (reply->result() == 1) {
            // Number and account are both compared, so a reply handed to the wrong sender's
            // request would be noticed.
            EXPECT_EQ(reply->msgnum(), std::to_string(request->msgnum()));
            EXPECT_EQ(reply->err_msg(), request->user_id());
            ++ok;
        } else {
            EXPECT_EQ(reply->strresult(), TradeProxy::kCodeNoReply);
            EXPECT_EQ(reply->err_msg(), LocalizedString(TradeProxy::kTextLinkLost));
            ++lost;
        }
    }
    // The drop waits for 800 answered accounts, so at least that many replies must be real ones.
    EXPECT_GE(ok, kDropAfter);
    EXPECT_EQ(proxy->waitingCount(), 0u);
    const auto names = noticeNames();
    // The loss is announced once for the session, however many requests were waiting. The push
    // notices are only checked to be present, since the pusher may stop before its 300th push.
    EXPECT_EQ(std::count(names.begin(), names.end(), "tradeClean"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "TRADEDisconnectServer"), 1);
    EXPECT_GT(std::count(names.begin(), names.end(), "tradeplaceordersucess"), 0);
}

TEST_F(TradeLinkStressTest, HundredTimedOutRequestsLeaveNothingBehind) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    // The deadlines run on a held clock: on the machine's, a loaded machine's answer to the probe that
    // follows a time-out could outlast a short wait and end the session, refusing the rest of a round
    // unanswered.
    auto timing = proxy->timing();
    const auto clock = std::make_shared<ManualClock>();
    timing.clock = clock;
    proxy->setTiming(timing);
    constexpr int kRounds = 4;
    constexpr int kPerRound = 25;  // fewer than the time-outs in a row that end a session
    for (int round = 0; round < kRounds; ++round) {
        // The silence covers exactly this round's 25 requests, so the change() that ends the round
        // is answered again.
        m_peer->addFault({TradeServerPeer::FaultKind::Silence, "change_password", kPerRound});
        std::atomic<int> done{0};
        std::atomic<int> timedOut{0};
        for (int i = 0; i < kPerRound; ++i) {
            proxy->tradechangPassword(changeRequest("T"), [&](std::shared_ptr<ResChangePassword> reply) {
                // Counted before done, so that once done reaches 25 the number of time-outs is
                // final too.
                timedOut += reply->timeout() ? 1 : 0;
                ++done;
            });
        }
        ASSERT_TRUE(expireWaitingRequests(*proxy, *clock, kPerRound));
        ASSERT_TRUE(runUntil([&] { return done == kPerRound; }));
        EXPECT_EQ(timedOut, kPerRound);
        // Still 25 in the later rounds, not 50 or 75: the count starts afresh once the link has
        // answered.
        EXPECT_EQ(proxy->timeOutCount(), kPerRound);
        ASSERT_TRUE(runUntil([&] { return !proxy->isProbing(); }));
        ASSERT_EQ(change(*proxy, "T")->result(), 1);
    }
    EXPECT_EQ(proxy->waitingCount(), 0u);
    // After 100 time-outs the same session is still the current one.
    EXPECT_EQ(session(), proxy);
    ThreadPool::blocking().drainAndJoin();
    EXPECT_EQ(ThreadPool::blocking().threadCount(), 0u);
}

TEST_F(TradeLinkStressTest, RepliesNobodyReadsOrWaitsForChangeNothing) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    // Timing is copied, changed in one field and set back, which leaves the other limits as they
    // were.
    auto timing = proxy->timing();
    timing.replyTimeOut = 0.2;
    proxy->setTiming(timing);
    // A root no slot reads frees its request's entry without waking it.
    setHandler([](TradeServerPeer::SessionId, const PeerElement&) {
        PeerElement reply{"unknown_response"};
        reply.add("result", "1");
        return std::optional<PeerElement>(reply);
    });
    const auto reply = change(*proxy, "D001");
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->timeout());
    EXPECT_EQ(reply->result(), TradeProxy::kResultNoReply);
    // The probe after the time-out is answered the same way, and ends the link.
    EXPECT_TRUE(runUntil([&] { return !proxy->isProbing(); }));
    EXPECT_EQ(proxy->waitingCount(), 0u);
}

TEST_F(TradeLinkStressTest, LoginTimeOutClosesTheLink) {
    auto timing = TradeProxy::defaultTiming();
    timing.replyTimeOut = 0.2;
    // Set before connect(), because the session made there starts with the default timing.
    TradeProxy::setDefaultTiming(timing);
    ASSERT_TRUE(connect());
    const auto proxy = session();
    m_peer->addFault({TradeServerPeer::FaultKind::Silence, "login"});
    // The login call blocks until its reply or time-out, so its outcome can be checked right after
    // it returns.
    EXPECT_FALSE(proxy->tradeLogins(demoLogin()));
    EXPECT_EQ(proxy->timeOutCount(), 0);  // a login's time-out is not counted
    EXPECT_TRUE(runUntil([&] { return !proxy->isConnected(); }));
    // The failed login still leaves a result in the store, with the code and text of the time-out.
    proxy->readStore([](const TradeUserData& store) {
        const auto login = store.loginObj();
        EXPECT_EQ(login->strresult(), TradeProxy::kCodeNoReply);
        EXPECT_EQ(login->err_msg(), LocalizedString(TradeProxy::kTextLoginTimedOut));
        EXPECT_TRUE(login->timeout());
    });
    EXPECT_FALSE(proxy->isHeartbeatRunning());
}

}  // namespace
}  // namespace kq::test
