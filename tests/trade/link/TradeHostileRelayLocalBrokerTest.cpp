#include "LocalBrokerFixture.h"

#include "peers/TradeFaultProxy.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ResQueryHoldingStock.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

namespace kq::test {
namespace {

using peers::TradeFaultProxy;
using RelayFault = TradeFaultProxy::Fault;

std::string logText() {
    Log::flush();
    std::ifstream in(Log::currentFile());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t occurrences(const std::string& text, std::string_view what) {
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

// A 31303 head that claims 2 GB, and bytes that are no head at all.
const std::vector<uint8_t> kTwoGigabytes = {0xff, 0xff, 0xff, 0x7f, 0x47, 0x7a, 1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<uint8_t> kGarbage(64, 0xa5);

// The logged-in session reaches the local broker through a relay that turns hostile after the handshake.
class HostileRelayLocalBroker : public TradeLinkLocalBrokerTest {
protected:
    void SetUp() override {
        TradeLinkLocalBrokerTest::SetUp();
        // The log outlives the test's folder: the first start of the process wins. A folder of the process's
        // own, so that the lines it counts are not those of a test run beside it.
        Log::start("kq_trade_link_tests",
                   ::testing::TempDir() + "kq_trade_link_logs-" + std::to_string(::getpid()));
        m_relay = std::make_unique<TradeFaultProxy>("127.0.0.1", m_desk->port());
        std::string error;
        ASSERT_TRUE(m_relay->start(&error)) << error;
    }

    void TearDown() override {
        registry().disconnectAllTradeServers();
        if (m_relay) m_relay->stop();
        TradeLinkLocalBrokerTest::TearDown();
    }

    std::shared_ptr<TradeProxy> logIn() {
        const std::string org = m_desk->settings().org;
        // A lost link leaves the registry on the main queue: the next connect makes a new session.
        EXPECT_TRUE(runUntil([&] { return !session(org); }));
        std::string message;
        const auto host = ServerHost::serverWithHost(m_relay->host(), m_relay->port());
        EXPECT_TRUE(registry().creatTradeProxyForOrg(org, *host, &message)) << message;
        const auto proxy = session(org);
        if (!proxy || !proxy->tradeLogins(deskLogin())) {
            ADD_FAILURE() << "no log-in through the relay";
            return nullptr;
        }
        proxy->setIsLogining(true);
        return proxy;
    }

    // A reply the relay garbles ends at a short time-out. Only for the request meant to run it out: a log-in,
    // an answered request or a link's end on a loaded machine can take longer than that.
    static constexpr double kShortReplyWait = 0.4;
    static void setReplyWait(TradeProxy& proxy, double seconds) {
        TradeProxy::Timing timing = proxy.timing();
        timing.replyTimeOut = seconds;
        proxy.setTiming(timing);
    }

    std::shared_ptr<ResQueryHoldingStock> holdings(TradeProxy& proxy,
                                                   const std::function<void()>& meanwhile = {}) {
        auto request = std::make_shared<ReqQueryHolding>();
        request->setUser_id(m_desk->settings().account);
        request->setPassword(m_desk->settings().password);
        request->setIsReqData(true);
        std::shared_ptr<ResQueryHoldingStock> reply;
        proxy.tradequeryHolding(request,
                                [&](std::shared_ptr<ResQueryHoldingStock> r) { reply = std::move(r); });
        if (meanwhile) meanwhile();
        runUntil([&] { return reply != nullptr; });
        return reply;
    }

    std::unique_ptr<TradeFaultProxy> m_relay;
};

// Each way the relay breaks a reply: the waiting request ends with the session's text, the log has one line
// for it, nothing hangs, and the next log-in works.
TEST_F(HostileRelayLocalBroker, GarbledCutAndOversizedFramesEndCleanly) {
    struct Case {
        const char* name;
        RelayFault fault;               // armed for the request
        std::vector<uint8_t> injected;  // sent to the terminal while its reply is held
        std::string_view text;          // the request's end
        std::string_view logged;
        bool alive;
    };
    const std::vector<Case> cases = {
        {"a reply that does not decrypt",
         RelayFault::CorruptReply,
         {},
         TradeProxy::kTextRequestTimedOut,
         "解密失败！",
         true},
        {"a reply cut short",
         RelayFault::TruncateReply,
         {},
         TradeProxy::kTextLinkLost,
         "Trade error socket",
         false},
        {"a head claiming 2 GB", RelayFault::HoldReply, kTwoGigabytes, TradeProxy::kTextLinkLost,
         "Trade error socket", false},
        {"garbage after the handshake", RelayFault::HoldReply, kGarbage, TradeProxy::kTextLinkLost,
         "Trade error socket", false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        const auto proxy = logIn();
        ASSERT_TRUE(proxy);
        const double answeredWait = proxy->timing().replyTimeOut;
        const bool timesOut = item.text == TradeProxy::kTextRequestTimedOut;
        if (timesOut) setReplyWait(*proxy, kShortReplyWait);
        clearNotices();
        const size_t logged = logText().size();
        m_relay->arm(item.fault);
        const auto reply = holdings(*proxy, [&] {
            if (item.injected.empty()) return;
            ASSERT_TRUE(runUntil([&] { return m_relay->heldCount() == 1; }));
            m_relay->inject(item.injected);
        });
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->result(), TradeProxy::kResultNoReply);
        EXPECT_EQ(reply->err_msg(), LocalizedString(item.text));
        if (item.alive) {
            EXPECT_TRUE(proxy->isConnected());
            setReplyWait(*proxy, answeredWait);
            const auto next = holdings(*proxy);
            ASSERT_TRUE(next);
            EXPECT_EQ(next->result(), 1) << next->err_msg().value_or("-");
        } else {
            EXPECT_TRUE(runUntil([&] { return !session(m_desk->settings().org) && !proxy->isConnected(); }));
            EXPECT_FALSE(proxy->isHeartbeatRunning());
            settle(*proxy);
            EXPECT_EQ(noticeNames(), (std::vector<std::string>{"tradeClean", "TRADEDisconnectServer"}));
        }
        EXPECT_EQ(occurrences(logText().substr(logged), item.logged), 1u) << logText().substr(logged);
        m_relay->releaseHeld();
        proxy->setIsLogining(false);
        proxy->disconnectServer();
        registry().removeAllTradeObjects();
    }
    // None of them stands in the way of the next session.
    const auto proxy = logIn();
    ASSERT_TRUE(proxy);
    const auto reply = holdings(*proxy);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result(), 1);
}

}  // namespace
}  // namespace kq::test
