/*
 * Checks the figures a report works out from other data: change, amplitude and average from
 * prices, and turnover rate, P/E and market values from fundamentals. Prices go into an ItemReport
 * directly or through a market-list row, and fundamentals enter through the owning CStock, whose
 * code and security type choose the rules. The remaining tests cover the grey-market flag, which
 * sticks once it is known, and the building of VEZ_FinanceDY from parallel lists of ids and texts.
 */
#include <gtest/gtest.h>

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/model/records/VQWarrantInfo.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

// A stock of `code` and security type `type`, its report made after the code is known.
std::shared_ptr<CStock> stockOf(const std::string& code, const std::string& type = "A") {
    auto stock = CStock::create();
    // Code and type go in before a caller first asks for reportData(), because both decide how the
    // fundamentals are used.
    stock->baseInfo()->setItemcode(code);
    stock->baseInfo()->setSzSecurityType(type);
    return stock;
}

// Five floats in a row are easy to swap: the order is float A shares, float shares, net assets per
// share, earnings per share, total shares.
std::shared_ptr<VEZ_FinanceDY> fundamentals(float ltag, float ltgs, float mgjzc, float fmgsy, float zgs) {
    auto finance = std::make_shared<VEZ_FinanceDY>();
    finance->setLtag(ltag);
    finance->setLtgs(ltgs);
    finance->setMgjzc(mgjzc);
    finance->setFmgsy(fmgsy);
    finance->setZgs(zgs);
    return finance;
}

// Members left out of a braced list stay 0, which the cases use to mean "no such figure". The
// order matters, since the cases fill it by position.
struct Prices {
    float prevclose = 0, nominal = 0, high = 0, low = 0, offer = 0;
    double shares = 0, turnover = 0;
};

// Only stores the inputs; the price test calls caculateValue() itself afterwards.
void setPrices(ItemReport& report, const Prices& p) {
    report.setPrevclose(p.prevclose);
    report.setNominal(p.nominal);
    report.setHigh(p.high);
    report.setLow(p.low);
    report.setOfferPrice(p.offer);
    report.setShares(p.shares);
    report.setTurnover(p.turnover);
}

TEST(ItemReportDerivedTest, PriceFiguresByHand) {
    // With a previous close of 10, a high of 10.8 and a low of 9.9 the amplitude is 0.9 / 10 = 9
    // percent. The average is turnover over shares, 10400 / 1000 = 10.4, as long as it lies
    // between low and high. 104000 / 1000 = 104 does not, and the expected 10.425 equals (10.8 +
    // 9.9 + 2 * 10.5) / 4.
    const struct {
        const char* name;
        Prices in;
        float shakeBefore;
        float prevclose, chg, chgPer, shakePer, avgPrice;
    } cases[] = {
        {"offer price stands in for the previous close",
         {0, 9.68f, 9.9f, 9.5f, 8.8f},
         0,
         8.8f,
         0.88f,
         10,
         4.545454f,
         0},
        {"no previous close, no offer", {0, 5, 5, 5}, 3, 0, 5, 0, 3, 0},
        {"low of 0 gives no amplitude", {10, 10.5f, 10.8f, 0}, 3, 10, 0.5f, 5, 0, 0},
        {"amplitude", {10, 10.5f, 10.8f, 9.9f}, 3, 10, 0.5f, 5, 9, 0},
        {"no last price keeps the amplitude", {10, 0, 10.8f, 9.9f}, 3, 10, -10, -100, 3, 0},
        {"average inside the range", {10, 10.5f, 10.8f, 9.9f, 0, 1000, 10400}, 0, 10, 0.5f, 5, 9, 10.4f},
        {"average outside the range", {10, 10.5f, 10.8f, 9.9f, 0, 1000, 104000}, 0, 10, 0.5f, 5, 9, 10.425f},
        {"no volume", {10, 10.5f, 10.8f, 9.9f, 0, 0, 10400}, 0, 10, 0.5f, 5, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemReport report;
        setPrices(report, c.in);
        // A starting amplitude of 3 tells "left alone" from "set to 0": without a previous close
        // or a last price it stays 3, while a low of 0 clears it.
        report.setShakePer(c.shakeBefore);
        report.caculateValue();
        EXPECT_FLOAT_EQ(report.prevclose(), c.prevclose);
        // The inputs are floats, so differences such as 9.68 - 8.8 are not exact and need a
        // tolerance.
        EXPECT_NEAR(report.chg(), c.chg, 1e-5);
        EXPECT_NEAR(report.chgPer(), c.chgPer, 1e-4);
        EXPECT_NEAR(report.shakePer(), c.shakePer, 1e-4);
        EXPECT_NEAR(report.avgPrice(), c.avgPrice, 1e-5);
    }
}

TEST(ItemReportDerivedTest, FundamentalFiguresByMarket) {
    // The fundamentals are the same for each row, so the differences come from the market. For
    // E00700 the turnover rate is 2,000,000 / 1.0e9 = 0.2 percent, and the total value is 50 *
    // 2.0e9 = 1.0e11. A000001 divides by the 5.0e8 A shares instead and gets 0.4 percent.
    const struct {
        const char* code;
        float nominal, prevclose;
        double shares;
        float hsl, mgsy, ssl, ltgb;
        double totalValue, ltTotalValue;
    } cases[] = {
        // Hong Kong earnings come in cents: 250 is 2.50 a share, so 50 gives a P/E of 20. Float shares ltgs.
        {"E00700", 50, 48, 2'000'000, 0.2f, 2.5f, 20, 1.0e9f, 1.0e11, 5.0e10},
        // US the same; with no last price the previous close prices the stock.
        {"NAAPL", 0, 48, 2'000'000, 0.2f, 2.5f, 19.2f, 1.0e9f, 9.6e10, 4.8e10},
        // Mainland: float A shares, earnings as they come.
        {"A000001", 50, 48, 2'000'000, 0.4f, 250, 0.2f, 5.0e8f, 1.0e11, 2.5e10},
        // Any other market: no float, so no turnover rate and no float value; the total value stays.
        {"W2330", 50, 48, 2'000'000, 0, 250, 0.2f, 0, 1.0e11, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto stock = stockOf(c.code);
        ItemReport& report = *stock->reportData();
        setPrices(report, {c.prevclose, c.nominal, 0, 0, 0, c.shares, 0});
        // No caculateValue() call follows: setting the fundamentals has to bring the figures up to
        // date in the report already held by reference.
        stock->setFinanceData(fundamentals(5.0e8f, 1.0e9f, 12.5f, 250, 2.0e9f));
        EXPECT_FLOAT_EQ(report.hsl(), c.hsl);
        EXPECT_FLOAT_EQ(report.jzc(), 12.5f);
        EXPECT_FLOAT_EQ(report.mgsy(), c.mgsy);
        EXPECT_FLOAT_EQ(report.ssl(), c.ssl);
        EXPECT_FLOAT_EQ(report.ltgb(), c.ltgb);
        EXPECT_FLOAT_EQ(report.zgb(), 2.0e9f);
        // The products are formed in float, as the figures have always been shown.
        EXPECT_DOUBLE_EQ(report.totalValue(), static_cast<float>(c.totalValue));
        // The expected double is narrowed to float and widened again, so that it carries the same
        // rounding as the product.
        EXPECT_DOUBLE_EQ(report.ltTotalValue(), static_cast<float>(c.ltTotalValue));
    }
}

// Unguarded, the ratio would be 50 / 0 and the turnover rate 0 / 0; both must come out as a plain
// 0.
TEST(ItemReportDerivedTest, NoEarningsGiveNoPriceEarningsRatio) {
    const auto stock = stockOf("E00700");
    stock->reportData()->setNominal(50);
    stock->setFinanceData(fundamentals(0, 0, 0, 0, 0));
    EXPECT_EQ(stock->reportData()->ssl(), 0);
    EXPECT_EQ(stock->reportData()->hsl(), 0);
    EXPECT_FALSE(std::isnan(stock->reportData()->ssl()));
}

// An index keeps what its index data wrote; so does a stock before its fundamentals arrive.
TEST(ItemReportDerivedTest, IndexesAndStocksWithoutFundamentalsKeepTheirFigures) {
    const auto index = stockOf("EHSI", "I");
    ItemReport& indexReport = *index->reportData();
    indexReport.setNominal(17000);
    indexReport.setHsl(0.75f);
    indexReport.setSsl(9.5f);
    indexReport.setTotalValue(3.0e12);
    // Fundamentals of all ones would give a total value of 17000, so an index that used them would
    // lose its 3.0e12.
    index->setFinanceData(fundamentals(1, 1, 1, 1, 1));
    EXPECT_EQ(indexReport.hsl(), 0.75f);
    EXPECT_EQ(indexReport.ssl(), 9.5f);
    EXPECT_EQ(indexReport.totalValue(), 3.0e12);

    const auto stock = stockOf("E00700");
    stock->reportData()->setSsl(7);
    stock->reportData()->setNominal(50);
    // Recomputing without fundamentals must not clear the P/E of 7 written earlier.
    stock->reportData()->caculateValue();
    EXPECT_EQ(stock->reportData()->ssl(), 7);
}

// ---- the market-list row ----

TEST(ItemReportDerivedTest, ListRowWritesBackAmplitudeLotAndOutstandingShare) {
    // The second number is the outstanding share expected in the warrant data afterwards: a row
    // carrying 0 leaves the 33 already there, a row carrying 12.5 replaces it.
    const struct {
        float shrInMarkPerc;
        float outstanding;
    } cases[] = {{0, 33}, {12.5f, 12.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shrInMarkPerc);
        const auto stock = stockOf("E12345", "W");
        // The lot is known to the stock's base info and not to the row, which gets it written back
        // below.
        stock->baseInfo()->setMsgs(1000);
        stock->warrantInfo()->getWarrantInfo()->fOutofMarketPer = 33;
        SnapShotInternet row;
        row.setItemCode("E12345");
        row.setDate(20240315);
        row.setTime(100000);
        row.setPrvClose(10);
        row.setNominal(10.5f);
        row.setOpen(10.1f);
        row.setHigh(10.8f);
        row.setLow(9.9f);
        row.setShare(1000);
        row.setTurnover(10400);
        row.setNeiPan(400);
        row.setWaiPan(600);
        row.setShrInMarkPerc(c.shrInMarkPerc);
        // The row is passed by pointer because it is both source and target: its prices go to the
        // report, then the amplitude and the lot come back.
        stock->setReportDataWithSnapShotInternet(&row);

        const ItemReport& report = *stock->reportData();
        EXPECT_EQ(report.date(), 20240315);
        EXPECT_EQ(report.time(), 100000);
        EXPECT_EQ(report.open(), 10.1f);
        EXPECT_EQ(report.lp(), 400);
        EXPECT_EQ(report.wp(), 600);
        // (10.8 - 9.9) / 10 is 9 percent, worked out by the report and then copied into the row.
        EXPECT_NEAR(report.shakePer(), 9, 1e-4);
        EXPECT_EQ(row.shakePer(), report.shakePer());
        EXPECT_EQ(row.lot(), 1000);
        EXPECT_EQ(stock->warrantInfo()->getWarrantInfo()->fOutofMarketPer, c.outstanding);
    }
}

// A row is applied only when its code is the stock's own. The lot still at 0 shows that nothing
// was written back either, and a null row is ignored.
TEST(ItemReportDerivedTest, ListRowOfAnotherCodeChangesNothing) {
    const auto stock = stockOf("E00700");
    SnapShotInternet row;
    row.setItemCode("E00005");
    row.setNominal(10.5f);
    stock->setReportDataWithSnapShotInternet(&row);
    stock->setReportDataWithSnapShotInternet(nullptr);
    EXPECT_EQ(stock->reportData()->nominal(), 0);
    EXPECT_EQ(row.lot(), 0);
}

// ---- the grey-market flag ----

TEST(ItemReportDerivedTest, GreyMarketFlagIsWorkedOutOnceTheReportHasADate) {
    const std::vector<std::string> items = {"E00700", "E09988"};
    ItemReport report;
    report.setStockCode("E00700");
    // No date yet and a calendar of another day: not known, asked again next time.
    EXPECT_EQ(report.anpanWithCalendar(20240315, items), "");
    EXPECT_EQ(report.anpan(), "");
    // A date, but not the calendar's: "0", and it stays so even when the calendar's day comes.
    report.setDate(20240314);
    EXPECT_EQ(report.anpanWithCalendar(20240315, items), "0");
    report.setDate(20240315);
    EXPECT_EQ(report.anpanWithCalendar(20240315, items), "0");

    // A fresh report is needed for each answer, because a flag once worked out is kept.
    ItemReport listed;
    listed.setStockCode("E09988");
    listed.setDate(20240315);
    EXPECT_EQ(listed.anpanWithCalendar(20240315, items), "1");
    // No calendar day and an empty list would not give "1" by themselves, so this is the
    // remembered answer.
    EXPECT_EQ(listed.anpanWithCalendar(0, {}), "1");

    ItemReport notListed;
    notListed.setStockCode("E00005");
    notListed.setDate(20240315);
    // The day matches but the code is not in the list, which is also a settled "0".
    EXPECT_EQ(notListed.anpanWithCalendar(20240315, items), "0");
}

// ---- fundamentals from the item-properties reply ----

TEST(VEZ_FinanceDYTest, BuiltFromPropertyIdsAndValues) {
    // Ids and values pair up by position, and the texts differ from one another so that a swapped
    // field shows. The eighth pair, 607 and "500000000", becomes the A share count of 5.0e8.
    const std::vector<int32_t> ids = {600, 601, 602, 603, 604, 605, 606, 607, 608};
    const std::vector<std::string> values = {"2",          "0.5",        "1.25",      "2.5", "12.5",
                                             "2000000000", "1000000000", "500000000", "25"};
    const auto finance = VEZ_FinanceDY::objectWithPropsID(ids, values);
    // Must stop the test on null, since the lines below dereference the result.
    ASSERT_TRUE(finance);
    EXPECT_EQ(finance->reportType(), 2);
    EXPECT_EQ(finance->mggx(), 0.5f);
    EXPECT_EQ(finance->mgsy(), 1.25f);
    EXPECT_EQ(finance->fmgsy(), 2.5f);
    EXPECT_EQ(finance->mgjzc(), 12.5f);
    EXPECT_EQ(finance->zgs(), 2.0e9f);
    EXPECT_EQ(finance->ltgs(), 1.0e9f);
    EXPECT_EQ(finance->ltag(), 5.0e8f);
    EXPECT_EQ(finance->ltbg(), 25);
}

TEST(VEZ_FinanceDYTest, ListsThatCannotBeReadGiveNothing) {
    const std::vector<int32_t> nine = {600, 601, 602, 603, 604, 605, 606, 607, 608};
    const std::vector<std::string> nineValues(9, "1");
    // Both lists must have the same length and hold at least nine entries; a tenth pair is
    // tolerated. Ids count from 600 and must stay within the lists: 609 is the tenth of ten and
    // passes, while 700 would be far past nine entries and 0 lies before the start.
    const struct {
        const char* name;
        std::vector<int32_t> ids;
        std::vector<std::string> values;
        bool gives;
    } cases[] = {
        {"nine and nine", nine, nineValues, true},
        {"eight and eight",
         {600, 601, 602, 603, 604, 605, 606, 607},
         std::vector<std::string>(8, "1"),
         false},
        {"nine and ten", nine, std::vector<std::string>(10, "1"), false},
        {"ten and ten",
         {600, 601, 602, 603, 604, 605, 606, 607, 608, 609},
         std::vector<std::string>(10, "1"),
         true},
        {"an id past the lists", {600, 601, 602, 603, 604, 605, 606, 607, 700}, nineValues, false},
        {"an id below 600", {600, 601, 602, 603, 604, 605, 606, 607, 0}, nineValues, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only tells an object from null; the fields are checked in the test above.
        EXPECT_EQ(VEZ_FinanceDY::objectWithPropsID(c.ids, c.values) != nullptr, c.gives);
    }
}

}  // namespace
}  // namespace kq
