/*
 * Pins down which problem a history query's dates are reported with, and the date arithmetic
 * behind it. The first test runs a table against a fixed today, so its results do not depend on
 * the day it is run; the second covers formatting, day counts across clock changes and the default
 * week.
 */
#include <gtest/gtest.h>

#include "features/trade/orders/core/HistoryQueryRange.h"

namespace kq::test {
namespace {

using Range = HistoryQueryRange;

TEST(HistoryQueryRangeTest, ChecksInOrderWithTheBrokersSpan) {
    struct Case {
        const char* name;
        bool account;
        bool link;
        const char* begin;
        const char* end;
        const char* org;
        // Empty when the range is accepted; otherwise the one problem reported, even if several
        // apply.
        std::optional<std::string_view> key;
        // The broker's longest span in days, given only with kSpanTooLong and 0 for other
        // problems.
        int32_t limit;
    };
    const char* today = "20261218";
    // The span is the difference of the dates, not a count of both ends: 19 September to 18
    // December is 11 + 31 + 30 + 18 = 90 and passes, one day earlier is 91 and fails.
    const std::vector<Case> cases = {
        {"no account", false, true, "20261211", "20261218", "KQLM", Range::kNotLoggedIn, 0},
        {"no link", true, false, "20261211", "20261218", "KQLM", Range::kNotLoggedIn, 0},
        {"start after today wins over end", true, true, "20261219", "20261220", "KQLM",
         Range::kStartAfterToday, 0},
        {"end after today", true, true, "20261211", "20261219", "KQLM", Range::kEndAfterToday, 0},
        {"start no date", true, true, "20261131", "20261218", "KQLM", Range::kStartInvalid, 0},
        {"end no date", true, true, "20261211", "2026121", "KQLM", Range::kEndInvalid, 0},
        {"start after end", true, true, "20261215", "20261211", "KQLM", Range::kStartAfterEnd, 0},
        {"start equals end", true, true, "20261218", "20261218", "KQLM", std::nullopt, 0},
        {"90 days pass", true, true, "20260919", "20261218", "KQLM", std::nullopt, 0},
        {"91 days fail with 90", true, true, "20260918", "20261218", "KQLM", Range::kSpanTooLong, 90},
        {"14 days pass for VXJ", true, true, "20261204", "20261218", "VXJ", std::nullopt, 0},
        {"15 days fail for VXJ with 14", true, true, "20261203", "20261218", "VXJ", Range::kSpanTooLong, 14},
        {"no limit for WUE", true, true, "19900101", "20261218", "WUE", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        const auto problem = Range::check(c.account, c.link, c.begin, c.end, today, c.org);
        // Must stop here on a mismatch, because *c.key below may be read only when a key is
        // expected.
        ASSERT_EQ(problem.has_value(), c.key.has_value()) << c.name;
        if (problem) {
            EXPECT_EQ(problem->key, *c.key) << c.name;
            EXPECT_EQ(problem->limit, c.limit) << c.name;
        }
    }
}

TEST(HistoryQueryRangeTest, DatesAndCalendarSpans) {
    EXPECT_EQ(Range::Gettime("20261218"), "2026/12/18");
    EXPECT_EQ(Range::Gettime("2026-12-1"), std::nullopt);
    EXPECT_EQ(Range::Gettime("20260230"), std::nullopt);
    // Across the US and European summer-time changes the count is the calendar's.
    EXPECT_EQ(Range::spanDays("20260307", "20260309"), 2);
    // These midnights are 49 hours apart where clocks go back on 25 October; the March pair is 47
    // in the US, which whole division by 24 would cut to 1.
    EXPECT_EQ(Range::spanDays("20261024", "20261026"), 2);
    EXPECT_EQ(Range::spanDays("20251231", "20260101"), 1);
    // Defaults: a week back in China time, whatever the machine's zone.
    const auto moment = MarketClock::at(20261218, 10000);
    EXPECT_EQ(Range::defaultEnd(moment), "20261218");
    EXPECT_EQ(Range::defaultBegin(moment), "20261211");
    EXPECT_EQ(Range::limitQueryDay("ANY"), 90);
}

}  // namespace
}  // namespace kq::test
