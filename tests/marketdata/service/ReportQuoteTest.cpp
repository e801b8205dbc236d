#include <gtest/gtest.h>

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/service/ReportQuote.h"

namespace kq {
namespace {

using Field = QuoteSnapshot::Field;

// A cached report read as one snapshot: every value it holds, at full precision where the snapshot's floats
// would round, and the change computed from the same two prices.
TEST(ReportQuoteTest, AReportReadsAsOneSnapshotOfAllItsValues) {
    ItemReport report;
    report.setDate(20260306);
    report.setPrevclose(5);
    report.setOpen(5.05f);
    report.setHigh(5.2f);
    report.setLow(4.9f);
    report.setNominal(5.1f);
    report.setShares(664512301);
    report.setTurnover(3388012345.5);
    const QuoteSnapshot quote = quoteSnapshotOfReport("E00700", report);
    EXPECT_EQ(quote.code, "E00700");
    EXPECT_EQ(quote.version, 1u);
    for (const Field field : {Field::kPrevClose, Field::kOpen, Field::kHigh, Field::kLow, Field::kLast,
                              Field::kVolume, Field::kTurnover}) {
        EXPECT_TRUE(quote.setSince(field, 1)) << field;
    }
    EXPECT_FALSE(quote.setSince(Field::kBestBid, 1));
    EXPECT_FLOAT_EQ(quote.value(Field::kLast), 5.1f);
    EXPECT_FLOAT_EQ(quote.value(Field::kPrevClose), 5);
    EXPECT_FLOAT_EQ(quote.change, 5.1f - 5);
    EXPECT_FLOAT_EQ(quote.changePercent, (5.1f - 5) / 5 * 100);
    EXPECT_EQ(quote.date, 20260306);
    EXPECT_EQ(quote.shares, 664512301.0);
    EXPECT_EQ(quote.turnover, 3388012345.5);
}

TEST(ReportQuoteTest, WithoutAPreviousCloseTheChangeInPerCentIsZero) {
    ItemReport report;
    report.setNominal(5.1f);
    const QuoteSnapshot quote = quoteSnapshotOfReport("E00700", report);
    EXPECT_FLOAT_EQ(quote.changePercent, 0);
    EXPECT_EQ(quote.date, 0);
}

// What a screen is handed: the record under its own code with the change it holds (a paid snapshot with no
// price sets 0, not minus the previous close) and its order book, none of which moves when the record does.
TEST(ReportQuoteTest, AScreenQuoteKeepsTheRecordsChangeAndBookAsTheyWere) {
    ItemReport report;
    report.setStockCode("E00700");
    report.setPrevclose(350);
    report.setChg(0);
    report.setChgPer(0);
    BidAskLadder ladder;
    ladder.bid[9] = 349.2f;
    ladder.ask[0] = 350.2f;
    report.setBid_Ask(ladder);
    const auto quote = screenQuoteOfReport(report);

    report.setNominal(351);
    report.setChg(1);
    ladder.bid[9] = 1;
    report.setBid_Ask(ladder);
    EXPECT_EQ(quote->code, "E00700");
    EXPECT_FLOAT_EQ(quote->value(Field::kLast), 0);
    EXPECT_FLOAT_EQ(quote->change, 0);
    EXPECT_FLOAT_EQ(quote->changePercent, 0);
    ASSERT_TRUE(quote->book);
    EXPECT_FLOAT_EQ(quote->book->bid[9], 349.2f);
    EXPECT_FLOAT_EQ(quote->book->ask[0], 350.2f);
}

}  // namespace
}  // namespace kq
