#include "../ReusedReplyChecks.h"
#include "fixtures/HistoryFixtures.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using test::fromHex;

void expectSameTicks(const VEZItemTodayTradeTicksExtResponse& a, const VEZItemTodayTradeTicksExtResponse& b) {
    EXPECT_EQ(a.description(), b.description());
    EXPECT_EQ(a.stockCode(), b.stockCode());
    EXPECT_EQ(a.getVerify(), b.getVerify());
    ASSERT_EQ(a.tradeTicks().size(), b.tradeTicks().size());
    for (size_t i = 0; i < a.tradeTicks().size(); ++i) {
        EXPECT_EQ(a.tradeTicks()[i]->description(), b.tradeTicks()[i]->description());
    }
}

// A push with a broker number before, one without after; the reply's own fields set by hand in between.
TEST(ReusedTickRepliesTest, TickPushTakenAgainHoldsOnlyItsOwnFrame) {
    const Bytes withBroker = fromHex(test::history::kPush41Hex);
    const Bytes withoutBroker = fromHex(test::history::kPush39Hex);
    test::expectReusedReplyHoldsOnlyItsFrame<VEZItemTodayTradeTicksExtResponse>(
        withBroker, withoutBroker,
        [](VEZItemTodayTradeTicksExtResponse& push) {
            push.setDate(20240101);
            push.setTime(150000);
            push.getVerify().date = 20240101;
            push.setStockCode("LEFTOVER-CODE-LONGER-THAN-SSO");
        },
        expectSameTicks);
    test::expectHeldReplyIsNeverTaken<VEZItemTodayTradeTicksExtResponse>(withBroker, withoutBroker,
                                                                         expectSameTicks);
}

}  // namespace
}  // namespace kq
