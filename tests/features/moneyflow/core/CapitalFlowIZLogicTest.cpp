#include "features/moneyflow/core/CapitalFlowIZLogic.h"

#include "RankingMarket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace kq {
namespace {

using nlohmann::json;

class CapitalFlowIZLogicTest : public test::RankingMarketTest {};

template <class Reply>
struct Calls {
    int successes = 0;
    int failures = 0;
    bool onMainThread = true;
    std::shared_ptr<Reply> reply;
    CapitalFlowIZLogic::Block<Reply> success() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), successes); };
    }
    CapitalFlowIZLogic::Block<Reply> failed() {
        return [this](std::shared_ptr<Reply> r) { note(std::move(r), failures); };
    }
    int total() const { return successes + failures; }

private:
    void note(std::shared_ptr<Reply> r, int& count) {
        onMainThread = onMainThread && MainQueue::isMainThread();
        reply = std::move(r);
        ++count;
    }
};

TEST_F(CapitalFlowIZLogicTest, PagesOfTheDeskArriveOnTheMainQueueAsSent) {
    Calls<ResponseStockMF> stocks;
    {
        // Dropped at once: the job still calls back.
        CapitalFlowIZLogic logic;
        logic.acquireStockCapitalFlow("E", "102", "0", "0", stocks.success(), stocks.failed());
        EXPECT_EQ(stocks.total(), 0);
    }
    ASSERT_TRUE(waitFor([&] { return stocks.total() > 0; }));
    EXPECT_EQ(stocks.successes, 1);
    EXPECT_TRUE(stocks.onMainThread);
    ASSERT_TRUE(stocks.reply->data());
    ASSERT_EQ(stocks.reply->data()->list.size(), 20u);
    EXPECT_FALSE(stocks.reply->data()->list[0].Code.empty());
    EXPECT_FALSE(stocks.reply->data()->list[0].Day20Chgper.empty());

    Calls<ResponseIndustryMF> industries;
    CapitalFlowIZLogic logic;
    logic.acquireIndustryCapitalFlow("E", std::nullopt, "0", "0", industries.success(), industries.failed());
    ASSERT_TRUE(waitFor([&] { return industries.total() > 0; }));
    EXPECT_EQ(industries.successes, 1);
    ASSERT_TRUE(industries.reply->data());
    EXPECT_FALSE(industries.reply->data()->list.empty());
    EXPECT_FALSE(industries.reply->data()->list[0].IndustryLedName.empty());

    const auto sent = bodies();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0],
              json({{"code", "E"}, {"sortid", "102"}, {"asc", "0"}, {"start", "0"}, {"count", "20"}}));
    EXPECT_EQ(sent[1], json({{"code", "E"}, {"sortid", ""}, {"asc", "0"}, {"start", "0"}, {"count", "10"}}));
}

// The money-flow tables ask for their page again every 4 s, each refresh once the last was answered: the
// local market keeps the connection open between them, and the client's connection cache takes it again, so
// the refreshes cost one connection and one TLS handshake.
TEST_F(CapitalFlowIZLogicTest, RefreshesTravelOneConnection) {
    constexpr auto kRefreshPeriod = std::chrono::seconds(4);
    constexpr int kRefreshes = 3;
    Calls<ResponseStockMF> stocks;
    Calls<ResponseIndustryMF> industries;
    CapitalFlowIZLogic stockLogic;
    CapitalFlowIZLogic industryLogic;
    for (int refresh = 1; refresh <= kRefreshes; ++refresh) {
        if (refresh > 1) {
            // The connection idles for as long as the tables leave it; no state to wait for.
            std::this_thread::sleep_for(kRefreshPeriod);
        }
        stockLogic.acquireStockCapitalFlow("E", "102", "0", "0", stocks.success(), stocks.failed());
        ASSERT_TRUE(waitFor([&] { return stocks.total() == refresh; }));
        industryLogic.acquireIndustryCapitalFlow("E", std::nullopt, "0", "0", industries.success(),
                                                 industries.failed());
        ASSERT_TRUE(waitFor([&] { return industries.total() == refresh; }));
    }
    EXPECT_EQ(stocks.successes, kRefreshes);
    EXPECT_EQ(industries.successes, kRefreshes);
    EXPECT_EQ(clientPorts().size(), 1u) << "a connection of its own for each refresh";
}

TEST_F(CapitalFlowIZLogicTest, ANewRequestCancelsTheOneInFlightOfEitherKind) {
    m_slowReplies = 1;
    CapitalFlowIZLogic logic;
    Calls<ResponseIndustryMF> first;
    Calls<ResponseStockMF> second;
    logic.acquireIndustryCapitalFlow("E", "205", "0", "0", first.success(), first.failed());
    // The first is on its way before the second starts.
    ASSERT_TRUE(waitReceived(1));
    logic.acquireStockCapitalFlow("E", "102", "0", "0", second.success(), second.failed());
    ASSERT_TRUE(waitFor([&] { return second.total() > 0; }));
    EXPECT_EQ(second.successes, 1);
    // A third on the same object, answered after the slow one: only it and the second call back.
    Calls<ResponseStockMF> third;
    logic.acquireStockCapitalFlow("E", "8", "1", "0", third.success(), third.failed());
    ASSERT_TRUE(waitFor([&] { return third.total() > 0; }));
    EXPECT_EQ(first.total(), 0);
    EXPECT_EQ(second.total(), 1);
}

TEST_F(CapitalFlowIZLogicTest, NoAnswerReachesTheFailBlockAsLoadFailed) {
    m_api->stop();
    RequestManager::setDefaultTimeOut(5);
    Calls<ResponseStockMF> calls;
    CapitalFlowIZLogic logic;
    logic.acquireStockCapitalFlow("E", "102", "0", "0", calls.success(), calls.failed());
    ASSERT_TRUE(waitFor([&] { return calls.total() > 0; }));
    RequestManager::setDefaultTimeOut(RequestManager::kDefaultTimeOut);
    EXPECT_EQ(calls.failures, 1);
    EXPECT_EQ(calls.reply->msg(), "加载失败");
    EXPECT_FALSE(calls.reply->data());
}

}  // namespace
}  // namespace kq
