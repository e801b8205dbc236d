/*
 * Checks that a minute's inflow and outflow totals are summed from its points at each read until a
 * total is set, after which the set value stands.
 */
#include "marketdata/model/VQMoneyFlowOL.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(VQMoneyFlowOLTest, TotalsFollowThePointsUnlessSetAndDescribeThemselves) {
    VQMoneyFlowOL minute;
    EXPECT_EQ(minute.totalInflow(), 0.0f);
    EXPECT_EQ(minute.description(), "time:0 totalValue:0.000000 totalInflow:0.000000 totalOutflow:0.000000");
    minute.inflow[0].value = 5;
    EXPECT_EQ(minute.totalInflow(), 5.0f);
    // A point changed after a first non-zero read is summed again.
    minute.inflow[3].value = 2.5f;
    EXPECT_EQ(minute.totalInflow(), 7.5f);
    minute.outflow[1].value = 1;
    minute.time = 93100;
    EXPECT_EQ(minute.description(),
              "time:93100 totalValue:0.000000 totalInflow:7.500000 totalOutflow:1.000000");
    // From here the points no longer count.
    minute.setTotalInflow(100);
    minute.inflow[0].value = 0;
    EXPECT_EQ(minute.totalInflow(), 100.0f);
    // Zero counts as set too; the points would give 1.
    minute.setTotalOutflow(0);
    EXPECT_EQ(minute.totalOutflow(), 0.0f);
}

}  // namespace
}  // namespace kq
