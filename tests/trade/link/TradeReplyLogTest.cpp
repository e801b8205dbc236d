#include "TradeLinkFixture.h"

#include "platform/Log.h"
#include "support/LogFileLines.h"
#include "support/TestSupport.h"

#include <regex>

namespace kq::test {
namespace {

using Fault = TradeServerPeer::FaultKind;

// What the replies of a session leave in the log file, read from where the log stood before them.
class TradeReplyLogTest : public TradeLinkTest {
protected:
    // A record's prefix (time, level, thread, source) and a reply's first bytes fit in this many bytes.
    static constexpr size_t kLongestLine = 512;

    void SetUp() override {
        TradeLinkTest::SetUp();
        static TempDir logFolder;
        Log::start("kq_trade_link_tests", logFolder.path().string());
        m_logStart = logMarkNow();
    }

    std::vector<std::string> loggedLines() const { return logLinesSince(m_logStart); }

    LogMark m_logStart;
};

TEST_F(TradeReplyLogTest, ALargeReplyLeavesNoLongLineAndNoFigures) {
    // Near the largest frame the link takes.
    const std::string figures(880 * 1024, '7');
    setHandler([&](TradeServerPeer::SessionId, const PeerElement& request) -> std::optional<PeerElement> {
        if (request.name != "change_password") {
            return demoAnswer(request);
        }
        PeerElement reply{"change_password_response"};
        reply.add("result", "1").add("err_msg", "done").add("session", "SESSION-LARGE").add("cash", figures);
        return reply;
    });
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    // Instrumented and loaded, a machine took more than 10 s to encrypt, read and check a reply this large:
    // what is tested here is what the log keeps of it, not how soon it comes.
    auto timing = proxy->timing();
    timing.replyTimeOut = 120;
    proxy->setTiming(timing);
    const auto reply = change(*proxy, "D001");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result(), 1);

    for (const auto& line : loggedLines()) {
        EXPECT_LE(line.size(), kLongestLine) << line.substr(0, 200);
        EXPECT_EQ(line.find("7777777777"), std::string::npos) << line.substr(0, 200);
        EXPECT_EQ(line.find("SESSION-"), std::string::npos) << line.substr(0, 200);
        // Only a failure is an error.
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line.substr(0, 200);
    }
}

TEST_F(TradeReplyLogTest, AMalformedReplyLogsOneErrorWithItsKindAndLengthOnly) {
    const auto proxy = loggedIn();
    ASSERT_TRUE(proxy);
    auto timing = proxy->timing();
    const auto clock = std::make_shared<ManualClock>();
    timing.clock = clock;
    proxy->setTiming(timing);
    // A DOCTYPE with an external entity: refused unread, and its body is not the log's to keep.
    m_peer->addFault({Fault::Doctype, "change_password", 1, 0});
    std::shared_ptr<ResChangePassword> reply;
    proxy->tradechangPassword(changeRequest("D001"),
                              [&](std::shared_ptr<ResChangePassword> r) { reply = std::move(r); });
    // The next reply comes after the refused one on the same link and receive queue: once it is here, the
    // refusal is in the log.
    const auto next = change(*proxy, "D002");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->err_msg(), "D002");
    ASSERT_TRUE(expireWaitingRequests(*proxy, *clock));
    ASSERT_TRUE(runUntil([&] { return reply != nullptr; }));
    EXPECT_TRUE(reply->timeout());

    const std::regex refused("交易resp异常error:.* 数据:change_password_response of [0-9]+ bytes");
    std::vector<std::string> errors;
    for (const auto& line : loggedLines()) {
        if (line.find("[error]") != std::string::npos) {
            errors.push_back(line);
        }
    }
    // The time-out adds its own error; the refused document is told once, by its kind and length.
    size_t refusals = 0;
    for (const auto& line : errors) {
        EXPECT_EQ(line.find("ENTITY"), std::string::npos) << line;
        EXPECT_EQ(line.find("passwd"), std::string::npos) << line;
        EXPECT_EQ(line.find("<result>"), std::string::npos) << line;
        refusals += std::regex_search(line, refused) ? 1 : 0;
    }
    EXPECT_EQ(refusals, 1u) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace kq::test
