/*
 * Runs the click-quote client against a local market over a loopback socket, then drives the
 * server's desks directly with frames built by hand. The fixture starts the market before each
 * test, and its helpers turn the callback interface into plain calls by pumping the main queue
 * until the answer is in. The server keeps the count per account key, so a test spends it with
 * click and reads it back with remain. The desk tests need no socket and look at replies byte by
 * byte.
 */
#include "ClickQuoteMarket.h"
#include "features/trade/depth/core/ClickQuoteAllowance.h"
#include "features/trade/depth/core/ClickQuoteService.h"
#include "foundation/ServerHost.h"
#include "localmarket/AccountDesk.h"
#include "localmarket/ClickQuoteDesk.h"
#include "localmarket/LocalMarket.h"
#include "localmarket/LocalMarketSettings.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "peers/FrameBuilder.h"
#include "platform/MainQueue.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

namespace kq::test {
namespace {

using namespace std::chrono_literals;

// Runs the main queue in slices of 1 ms until the predicate holds. The deadline is looked at only
// after a slice has failed, so the predicate gets at least one chance even with a limit of 0.
bool pumpMainUntil(const std::function<bool()>& predicate, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!MainQueue::shared().runUntil(predicate, 1ms)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
    }
    return true;
}

// The click quote against the local market's click-quote server: the real client on a real socket.
class ClickQuoteLoopbackTest : public ::testing::Test {
protected:
    // A failed ASSERT inside start leaves only start. GoogleTest then skips the test body because
    // SetUp recorded a fatal failure, but still calls TearDown, so stop has to cope with a market
    // that was never built.
    void SetUp() override {
        m_local.start(m_dir.path());
        m_org = m_local.org;
        m_account = m_local.account;
    }
    void TearDown() override { m_local.stop(); }

    struct Click {
        std::shared_ptr<const QuoteSnapshot> report;
        std::optional<int32_t> count;
        std::string error;
    };
    Click click(const std::string& key) {
        std::optional<Click> result;
        m_service->clickQuote("E00700", key, [&](auto report, auto count, const std::string& error) {
            result = Click{report, count, error};
        });
        EXPECT_TRUE(pumpMainUntil([&] { return result.has_value(); }, 30s));
        // After a timeout the failure is already recorded and the caller gets an empty Click, so
        // it never reads an empty optional.
        return result.value_or(Click{});
    }
    std::optional<int32_t> remain(const std::string& key, std::string* error = nullptr) {
        // Completion needs its own flag: a refusal also delivers an empty count, so the count
        // cannot tell "refused" from "not answered yet".
        bool done = false;
        std::optional<int32_t> count;
        m_service->requestRemain(key, [&](std::optional<int32_t> left, const std::string& text) {
            count = left;
            if (error) *error = text;
            done = true;
        });
        EXPECT_TRUE(pumpMainUntil([&] { return done; }, 30s));
        return count;
    }

    // The order of these members matters. m_service is built from m_local.broker and so must come
    // after m_local, and m_dir comes first so that it is destroyed after the market that works in
    // its folder.
    TempDir m_dir;
    ClickQuoteMarket m_local;
    std::string m_org;
    std::string m_account;
    std::shared_ptr<ClickQuoteService> m_service = ClickQuoteService::create(m_local.broker);
};

TEST_F(ClickQuoteLoopbackTest, FiveQuotesThenTheServerHasNoneLeft) {
    const std::string key = ClickQuoteAllowance::accountKey(m_org, m_account);
    EXPECT_EQ(remain(key), localmarket::ClickQuoteDesk::kDefaultAllowance);
    // Asking for the count costs nothing: it reads the full allowance, and the first click still
    // leaves 4. Five clicks leave 4, 3, 2, 1 and 0, each with a report.
    for (int32_t left = 4; left >= 0; --left) {
        const Click result = click(key);
        ASSERT_TRUE(result.report) << result.error;
        EXPECT_EQ(result.count, left);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.report->code, "E00700");
        EXPECT_GT(result.report->value(QuoteSnapshot::kLast), 0.0f);
        ASSERT_TRUE(result.report->book);
        // Index 9 is the tenth level, so a snapshot with only five levels would fail here.
        EXPECT_GT(result.report->book->bid[9], 0.0f);
    }
    // The sixth is refused and charges nothing.
    const Click refused = click(key);
    EXPECT_FALSE(refused.report);
    EXPECT_EQ(refused.count, 0);
    ClickQuoteAllowance allowance;
    EXPECT_TRUE(allowance.finishClick(refused.report != nullptr, refused.count, refused.error).alert);

    // Another account of the broker has its own allowance.
    const std::string other =
        ClickQuoteAllowance::accountKey(m_org, std::to_string(std::stoll(m_account) + 1));
    // The next account number must be one the market knows, as an unknown account gets no count at
    // all.
    EXPECT_EQ(remain(other), localmarket::ClickQuoteDesk::kDefaultAllowance);
    EXPECT_EQ(click(other).count, 4);
    EXPECT_EQ(remain(key), 0);
}

TEST_F(ClickQuoteLoopbackTest, AnUnknownAccountIsRefusedWithTheServerText) {
    // The first key has the right organisation with an unknown account, the second a known account
    // number under another organisation. Both come back without a count rather than with 0, which
    // finishClick would take for a used-up allowance.
    for (const std::string& key : {m_org + ".12345", std::string("QV.") + m_account}) {
        const Click result = click(key);
        EXPECT_FALSE(result.report) << key;
        EXPECT_FALSE(result.count) << key;
        EXPECT_FALSE(result.error.empty()) << key;
        std::string error;
        EXPECT_FALSE(remain(key, &error)) << key;
        EXPECT_FALSE(error.empty()) << key;
    }
}

// A client that went takes its log-in with it: its connection is not answered again, and the entries stay as
// many as the open connections.
TEST(ClickQuoteDeskTest, ClosedConnectionsAreForgotten) {
    localmarket::ClickQuoteDesk desk("DEM", {"1001"}, 5);
    // The name field starts at byte 24 and fills the remaining 20 of the 44 bytes. "DEM.1001"
    // takes 8 of them and the zeros pad the rest.
    Bytes login(44, 0);
    const std::string name = "DEM.1001";
    std::copy(name.begin(), name.end(), login.begin() + 24);
    const auto none = [] { return std::vector<Bytes>{}; };
    // The same account logs in on three connections and yields three entries, so the desk counts
    // connections, not accounts.
    for (const localmarket::ClickQuoteDesk::ConnectionId connection : {1, 2, 3}) {
        const auto answer = desk.answer(connection, localmarket::ClickQuoteDesk::kTypeLogin, login, none);
        ASSERT_TRUE(answer && answer->loggedIn);
    }
    EXPECT_EQ(desk.loggedInCount(), 3u);
    // The argument lists the connections that are still open, not the closed ones: {2} keeps 2 and
    // drops 1 and 3.
    desk.forgetClosed({2});
    EXPECT_EQ(desk.loggedInCount(), 1u);
    peers::FrameBuilder info(localmarket::ClickQuoteDesk::kTypeInfo);
    info.i32(0).fixedText(name, 20);
    EXPECT_FALSE(desk.answer(1, localmarket::ClickQuoteDesk::kTypeInfo, info.build(), none));
    EXPECT_TRUE(desk.answer(2, localmarket::ClickQuoteDesk::kTypeInfo, info.build(), none));
}

TEST(ClickQuoteDeskTest, DelayedDemoUserHoldsNoHongKongPackage) {
    std::string error;
    TempDir dir;
    const auto settings =
        localmarket::LocalMarketSettings::fromCommandLine({"--data-dir", dir.path().string()}, &error);
    ASSERT_TRUE(settings) << error;
    localmarket::AccountDesk desk(settings->allAccounts());
    for (const auto& [name, hk] : {std::pair{"demo", true}, std::pair{"delayed", false}}) {
        // Account query 30009: the passport at 10 (30 bytes).
        peers::FrameBuilder query(30009);
        query.i32(0).fixedText(name, 30);
        const auto answer = desk.answer(30009, query.build());
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->replies.size(), 1u);
        // The count is at 10 + 30 + 2 = 42 and the records start at 44, both low byte first: bytes
        // 3, 0 would read as 3.
        const Bytes& reply = answer->replies[0];
        // Head, session, passport (30), two flags, the count, then 12-byte records.
        const int16_t count = static_cast<int16_t>(reply[42] | (reply[43] << 8));
        const auto all = static_cast<int16_t>(std::size(localmarket::AccountDesk::kPackages));
        EXPECT_EQ(count, hk ? all : all - 1) << name;
        const int32_t first =
            static_cast<int32_t>(reply[44] | (reply[45] << 8) | (reply[46] << 16) | (reply[47] << 24));
        // The first record tells which package is missing: the list starts with kPackages[0] for
        // "demo" and with another one for "delayed", whose list is one shorter.
        EXPECT_EQ(first == localmarket::AccountDesk::kPackages[0], hk) << name;
    }
}

}  // namespace
}  // namespace kq::test
