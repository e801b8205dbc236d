#include "features/trade/account/core/AccountTimerRules.h"
#include "features/trade/account/core/HoldingsCells.h"
#include "features/trade/account/core/HoldingsTable.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

namespace kq::test {
namespace {

using C = HoldingsCells;

std::shared_ptr<TradeStuctData> position(const char* code, const char* qty, const char* cost = "10",
                                         const char* market = "HKG") {
    auto row = std::make_shared<TradeStuctData>();
    row->setStock_code(code);
    row->setMarket_code(market);
    row->setQty(qty);
    row->setQty_sellable(qty);
    row->setAvg_price(cost);
    row->setCost_price(cost);
    row->setStock_name(code);
    return row;
}

std::vector<std::string> codes(const HoldingsTable& table) {
    std::vector<std::string> out;
    for (const auto& row : table.rows())
        out.push_back(*row->stock_code());
    return out;
}

TEST(HoldingsMergeTest, RowsAreUpdatedInPlaceAndOnlyNewPositionsAreNewObjects) {
    HoldingsTable table;
    auto first =
        table.ReLoadHoldData({position("00700", "100"), position("00005", "200"), position("00001", "300")});
    EXPECT_TRUE(first.fullRefresh);
    ASSERT_EQ(table.size(), 3u);
    const auto tencent = table.rows()[0];
    ASSERT_TRUE(table.LoadHoldViewStock({{"E00700", 12.5f, 12.0f}, {"E00001", 50.f, 0.f}}));
    EXPECT_EQ(tencent->ykje(), Decimal::fromInt64(250));
    EXPECT_EQ(tencent->jryk(), Decimal::fromInt64(50));
    EXPECT_EQ(table.rows()[2]->jryk(), Decimal::fromInt64(0));  // no previous close: no today's profit

    // Another order of the same positions: rows kept with their prices, table order kept, no sorting.
    table.clickColumn(std::string(C::kQuantity));  // descending by quantity: 00001, 00005, 00700
    EXPECT_EQ(codes(table), std::vector<std::string>({"00001", "00005", "00700"}));
    auto reordered =
        table.ReLoadHoldData({position("00700", "100"), position("00005", "250"), position("00001", "300")});
    EXPECT_FALSE(reordered.fullRefresh);
    EXPECT_EQ(reordered.redraw, std::vector<size_t>({0, 1, 2}));
    EXPECT_EQ(codes(table), std::vector<std::string>({"00001", "00005", "00700"}));
    EXPECT_EQ(table.rows()[2], tencent);
    EXPECT_FLOAT_EQ(tencent->nominal(), 12.5f);
    EXPECT_EQ(*table.rows()[1]->qty(), "250");  // the reply's figures come in, but no re-sort

    // One removed: exactly that row goes, the rest keep their prices; a full refresh sorts.
    auto removed = table.ReLoadHoldData({position("00700", "100"), position("00001", "300")});
    EXPECT_TRUE(removed.fullRefresh);
    EXPECT_EQ(removed.removed, 1u);
    EXPECT_EQ(codes(table), std::vector<std::string>({"00001", "00700"}));
    EXPECT_FLOAT_EQ(tencent->nominal(), 12.5f);

    // One added: a new object, inserted at the top and then sorted.
    auto fresh = position("00388", "500");
    auto added = table.ReLoadHoldData({position("00700", "100"), fresh, position("00001", "300")});
    EXPECT_EQ(added.inserted, 1u);
    EXPECT_EQ(codes(table), std::vector<std::string>({"00388", "00001", "00700"}));
    EXPECT_EQ(table.rows()[0], fresh);
    EXPECT_FLOAT_EQ(fresh->nominal(), 0.f);

    auto emptied = table.ReLoadHoldData({});
    EXPECT_TRUE(emptied.fullRefresh);
    EXPECT_EQ(table.size(), 0u);
}

TEST(HoldingsPricingTest, SnapshotsAndPushesSetDirectionAndProfit) {
    HoldingsTable table;
    table.ReLoadHoldData({position("00700", "100", "10"), position("AAPL", "10", "100", "USA")});
    // The first price has no direction.
    table.LoadHoldViewStock({{"E00700", 11.f, 10.f}});
    EXPECT_EQ(table.rows()[0]->rise(), 0);
    table.LoadHoldViewStock({{"E00700", 12.f, 10.f}});
    EXPECT_EQ(table.rows()[0]->rise(), 1);
    // A push of another code form finds the row by its bare code.
    EXPECT_EQ(table.applyQuote("E00700", 9.f, 10.f, true), 0u);
    EXPECT_EQ(table.rows()[0]->rise(), 2);
    EXPECT_EQ(table.rows()[0]->ykje(), Decimal::fromInt64(-100));
    EXPECT_EQ(table.rows()[0]->jryk(), Decimal::fromInt64(-100));
    EXPECT_EQ(table.applyQuote("E09999", 1.f, 1.f, true), HoldingsTable::npos);
    // The float push tests the quote's prices; the last-snapshot push the row's.
    table.applyQuote("E00700", 9.f, 0.f, true);
    EXPECT_EQ(table.rows()[0]->jryk(), Decimal::fromInt64(0));
}

TEST(HoldingsTotalsTest, SumsInTheBaseCurrencyWithMissingOrZeroRatesAtFaceValue) {
    HoldingsTable table;
    EXPECT_TRUE(table.CalculateMarketvalue(std::nullopt).market.isZero());
    auto hk = position("00700", "100.7", "10");
    hk->setCcy_code("HKD");
    auto us = position("AAPL", "10", "100", "USA");
    us->setCcy_code("USD");
    auto cn = position("600000", "1000", "10", "SHA");
    cn->setCcy_code("");  // empty: the quote's currency, then the market's
    table.ReLoadHoldData({hk, us, cn});
    table.LoadHoldViewStock({{"E00700", 11.f, 10.f}, {"AAPL", 101.f, 100.f}, {"600000", 9.f, 10.f}});
    hk = table.rows()[0];
    us->setNominal(101.f);
    us->setYkje(Decimal::fromInt64(10));
    us->setJryk(Decimal::fromInt64(10));
    const ResQueryFundingcurrency::RateMap rates{{"HKD", "1"}, {"USD", "7.8"}, {"CNY", "0"}};
    const auto totals = table.CalculateMarketvalue(rates, [](const std::string&) { return std::string(); });
    // 100.7 shares count as 100: 11 × 100 + 101 × 10 × 7.8 + 9 × 1000.
    EXPECT_EQ(totals.market.toFixed(2), "17978.00");
    // (11 − 10) × 100.7 + 10 × 7.8 + (9 − 10) × 1000.
    EXPECT_EQ(totals.profit.toFixed(2), "-821.30");
}

bool sameDecimal(const Decimal& a, const Decimal& b) {
    return a.isNaN() ? b.isNaN() : a == b;
}

// The kept totals change by the pushed rows' differences only, and after any sequence equal a fresh sum.
TEST(HoldingsTotalsTest, KeptTotalsAfterPushesAndLeavingRowsEqualAFreshSum) {
    HoldingsTable table;
    auto hk = position("00700", "100", "10");
    hk->setCcy_code("HKD");
    auto us = position("AAPL", "10", "100", "USA");
    us->setCcy_code("USD");
    auto quoted = position("00388", "300", "20");  // no currency of its own: the quote's
    auto cn = position("600000", "1000", "10", "SHA");
    table.ReLoadHoldData({hk, us, quoted, cn});
    table.LoadHoldViewStock({{"E00700", 11.f, 10.f}, {"AAPL", 101.f, 100.f}, {"E00388", 21.f, 20.f}});
    std::map<std::string, std::string> quoteCurrencies{{"E00388", "HKD"}};
    int lookUps = 0;
    const HoldingsTable::QuoteCurrency quoteCurrency = [&](const std::string& code) {
        ++lookUps;
        const auto found = quoteCurrencies.find(code);
        return found == quoteCurrencies.end() ? std::string() : found->second;
    };
    std::optional<ResQueryFundingcurrency::RateMap> rates =
        ResQueryFundingcurrency::RateMap{{"HKD", "1"}, {"USD", "7.8"}, {"CNY", "1.08"}};
    const auto expectFreshSum = [&](const char* step) {
        SCOPED_TRACE(step);
        const HoldingsTable::Totals kept = table.totals(rates, quoteCurrency);
        const HoldingsTable::Totals fresh = table.CalculateMarketvalue(rates, quoteCurrency);
        EXPECT_TRUE(sameDecimal(kept.market, fresh.market))
            << kept.market.toFixed(4) << " " << fresh.market.toFixed(4);
        EXPECT_TRUE(sameDecimal(kept.profit, fresh.profit))
            << kept.profit.toFixed(4) << " " << fresh.profit.toFixed(4);
        EXPECT_TRUE(sameDecimal(kept.today, fresh.today))
            << kept.today.toFixed(4) << " " << fresh.today.toFixed(4);
    };
    expectFreshSum("first sum");

    const struct {
        const char* step;
        const char* code;
        float nominal;
        float prevClose;
    } pushes[] = {
        {"a rise", "E00700", 12.5f, 10.f},
        {"another market's row", "AAPL", 99.25f, 100.f},
        {"a row without a pushed price before", "600000", 9.87f, 10.f},
        {"the price goes missing", "E00700", 0.f, 10.f},
        {"the previous close goes missing", "AAPL", 98.f, 0.f},
        {"back again", "E00700", 12.f, 10.f},
        {"not a number", "E00388", std::nanf(""), 20.f},
        {"a number after it", "E00388", 22.f, 20.f},
    };
    for (const auto& push : pushes) {
        table.applyQuote(push.code, push.nominal, push.prevClose, true);
        expectFreshSum(push.step);
    }

    // One push is one row summed again: one currency look-up, not one per row.
    table.totals(rates, quoteCurrency);
    lookUps = 0;
    table.applyQuote("E00388", 23.f, 20.f, true);
    table.applyQuote("E00388", 23.5f, 20.f, true);  // the same row twice counts once
    table.totals(rates, quoteCurrency);
    EXPECT_EQ(lookUps, 1);

    // The quote's currency changes: the row's next push takes it.
    quoteCurrencies["E00388"] = "USD";
    table.applyQuote("E00388", 24.f, 20.f, true);
    expectFreshSum("the quote's currency changed");

    // Other rates: every row again.
    rates->at("USD") = "7.75";
    expectFreshSum("other rates");
    rates.reset();
    expectFreshSum("no rate table");

    // A row leaves, then a push to a row that moved up.
    table.ReLoadHoldData({hk, quoted, cn});
    expectFreshSum("a row left");
    table.applyQuote("600000", 10.5f, 10.f, true);
    expectFreshSum("a push after the row left");
    table.clickColumn(std::string(C::kQuantity));
    table.applyQuote("E00700", 13.f, 10.f, true);
    expectFreshSum("a push after a sort");
    table.clear();
    expectFreshSum("no rows");
}

// A push reads no figure from text, but a quantity or average price that changes is read again: from a
// broker's reply merged in, or set on the record by its owner.
TEST(HoldingsTotalsTest, AChangedQuantityOrAveragePriceIsReadAgain) {
    HoldingsTable table;
    table.ReLoadHoldData({position("00700", "100", "10"), position("00005", "200", "50")});
    table.LoadHoldViewStock({{"E00700", 11.f, 10.f}, {"E00005", 50.f, 50.f}});
    const std::optional<ResQueryFundingcurrency::RateMap> rates;
    EXPECT_EQ(table.totals(rates).market.toFixed(2), "11100.00");

    const auto expectAfterPush = [&](const char* step, float price, const char* profit, const char* today,
                                     const char* market) {
        SCOPED_TRACE(step);
        table.applyQuote("E00700", price, 10.f, true);
        const auto& row = *table.rows()[table.indexOfStockCode("00700")];
        EXPECT_EQ(row.ykje().toFixed(2), profit);
        EXPECT_EQ(row.jryk().toFixed(2), today);
        const HoldingsTable::Totals kept = table.totals(rates);
        EXPECT_EQ(kept.market.toFixed(2), market);
        EXPECT_EQ(kept.market, table.CalculateMarketvalue(rates).market);
        EXPECT_EQ(kept.profit, table.CalculateMarketvalue(rates).profit);
    };
    expectAfterPush("a push", 12.f, "200.00", "200.00", "11200.00");
    // The broker's reply: 300 shares now, the rows in the same order.
    table.ReLoadHoldData({position("00700", "300", "10"), position("00005", "200", "50")});
    expectAfterPush("the broker's quantity", 12.5f, "750.00", "750.00", "13750.00");
    // The record changed in place, then a push without a merge between.
    table.rows()[table.indexOfStockCode("00700")]->setQty("400.6");
    expectAfterPush("a quantity set on the record", 12.f, "801.20", "801.20", "14800.00");
    table.rows()[table.indexOfStockCode("00700")]->setAvg_price("11");
    expectAfterPush("an average price set on the record", 12.f, "400.60", "801.20", "14800.00");
    table.rows()[table.indexOfStockCode("00700")]->setQty(std::nullopt);
    expectAfterPush("no quantity", 13.f, "0.00", "0.00", "10000.00");
}

// 2000 bought at 5.12 and 500 more at 5.08: the broker's next reply carries the new average, which the kept
// row shows at once, with its profit at the price it has.
TEST(HoldingsMergeTest, AFillMovesTheAverageAndTheProfitAtOnce) {
    HoldingsTable table;
    table.ReLoadHoldData({position("00001", "2000", "5.12"), position("00005", "200", "50")});
    table.LoadHoldViewStock({{"E00001", 5.10f, 5.12f}, {"E00005", 50.f, 50.f}});
    const auto kept = table.rows()[table.indexOfStockCode("00001")];
    EXPECT_EQ(kept->ykje().toFixed(2), "-40.00");

    const auto merged =
        table.ReLoadHoldData({position("00001", "2500", "5.112"), position("00005", "200", "50")});
    EXPECT_FALSE(merged.fullRefresh);
    EXPECT_EQ(table.rows()[table.indexOfStockCode("00001")], kept);
    EXPECT_EQ(kept->avg_price(), "5.112");
    EXPECT_EQ(C::cell(C::kAveragePrice, *kept, C::Context{}).text, ReportBase::formatPrice(5.112));
    EXPECT_EQ(kept->ykje().toFixed(2), "-30.00");
    EXPECT_EQ(kept->jryk().toFixed(2), "-50.00");
}

// Money in decimal: quote prices as sent, products exact, rounded once for display.
TEST(HoldingsMoneyTest, ProfitMarketValueAndTotalsAreExact) {
    const struct {
        const char* qty;
        const char* average;
        float price;
        float prevClose;
        const char* profit;
        const char* today;
        const char* market;
    } cases[] = {
        {"5000", "153.50", 152.8f, 153.1f, "-3500.00", "-1500.00", "764000.00"},
        {"300", "0.101", 0.102f, 0.1f, "0.30", "0.60", "30.60"},
        {"12345678", "9.99", 10.01f, 9.99f, "246913.56", "246913.56", "123580236.78"},
        {"100", "388.2", 388.2f, 0.f, "0.00", "0.00", "38820.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qty);
        HoldingsTable table;
        table.ReLoadHoldData({position("00002", c.qty, c.average)});
        table.LoadHoldViewStock({{"E00002", c.price, c.prevClose}});
        const auto& row = *table.rows()[0];
        EXPECT_EQ(row.ykje().toFixed(2), c.profit);
        EXPECT_EQ(row.jryk().toFixed(2), c.today);
        C::Context context;
        context.org = "ZVQ";
        EXPECT_EQ(C::cell(C::kProfit, *table.rows()[0], context).text, c.profit);
        const auto totals = table.CalculateMarketvalue(std::nullopt);
        EXPECT_EQ(totals.market.toFixed(2), c.market);
        EXPECT_EQ(totals.profit.toFixed(2), c.profit);
        EXPECT_EQ(totals.today.toFixed(2), c.today);
    }
}

TEST(HoldingsCellsTest, CellTextsAlignmentsAndColours) {
    auto row = position("00700", "1000", "10");
    row->setNominal(12.f);
    C::Context context;
    context.org = "ZVQ";
    context.masterName = [](const std::string& code) {
        return code == "E00700" ? std::string("腾讯控股") : "";
    };
    struct Case {
        std::string_view column;
        std::string text;
        C::Alignment alignment;
    };
    const std::vector<Case> cases{
        {C::kCode, "00700", C::Alignment::Center},  {C::kName, "腾讯控股", C::Alignment::Left},
        {C::kRatio, "20.00%", C::Alignment::Right}, {C::kProfit, "0.00", C::Alignment::Right},
        {C::kTodayBuy, "0", C::Alignment::Center},
    };
    for (const Case& c : cases) {
        const auto cell = C::cell(c.column, *row, context);
        EXPECT_EQ(cell.text, c.text) << c.column;
        EXPECT_EQ(cell.alignment, c.alignment) << c.column;
    }
    EXPECT_EQ(*row->stock_name(), "腾讯控股");
    EXPECT_EQ(*row->ykbl(), "20.00%");
    row->setYkje(Decimal::fromString("1234567.5"));
    EXPECT_EQ(C::cell(C::kProfit, *row, context).text, "1234567.50");
    context.org = "ZQK";
    EXPECT_EQ(C::cell(C::kProfit, *row, context).text, "1,234,567.50");
    context.mayShowPrice = [](const std::string&) { return false; };
    EXPECT_EQ(C::cell(C::kPrice, *row, context).text, "--");
    EXPECT_GT(*C::colourValue(*row), 0);  // no quote right: the colour still follows price against cost
    row->setCost_price("0");
    EXPECT_EQ(C::cell(C::kRatio, *row, context).text, "100%");
    row->setNominal(0);
    EXPECT_EQ(C::cell(C::kRatio, *row, context).text, "--");
    EXPECT_FALSE(C::colourValue(*row));
    EXPECT_EQ(C::columnsForOrg("ZVQ").size(), 10u);
    EXPECT_EQ(C::columnsForOrg("WUE").back().identifier, C::kTodaySell);
}

TEST(HoldingsSortTest, DirectionsFollowTheClicksAndKeysAreSafe) {
    HoldingsTable table;
    auto a = position("00001", "100", "10");
    auto b = position("00002", "300", "10");
    auto c = position("00003", "200", "0");
    auto d = position("ABCD", "200", "10");
    table.ReLoadHoldData({a, b, c, d});
    EXPECT_FALSE(table.clickColumn(std::string(C::kName)));
    EXPECT_TRUE(table.sortID().empty());

    table.clickColumn(std::string(C::kProfit));
    EXPECT_FALSE(table.isAscending());  // first click: descending
    table.clickColumn(std::string(C::kProfit));
    EXPECT_TRUE(table.isAscending());
    table.clickColumn(std::string(C::kQuantity));
    EXPECT_FALSE(table.isAscending());
    EXPECT_EQ(codes(table),
              std::vector<std::string>({"00002", "00003", "ABCD", "00001"}));  // ties keep order
    table.clickColumn(std::string(C::kProfit));
    EXPECT_TRUE(table.isAscending());  // resumes the direction it was last sorted in

    // The ratio sorts by the figure it shows; unpriced rows ("--") sort as the smallest.
    a->setNominal(11.f);  // +10%
    b->setNominal(9.f);   // -10%
    c->setNominal(5.f);   // cost 0: 100%
    table.clickColumn(std::string(C::kRatio));
    EXPECT_FALSE(table.isAscending());
    EXPECT_EQ(codes(table), std::vector<std::string>({"00003", "00001", "00002", "ABCD"}));
    EXPECT_TRUE(std::isnan(C::sortKey(C::kRatio, *d)));
    EXPECT_DOUBLE_EQ(C::sortKey(C::kCode, *d), 0);

    table.clickColumn(std::string(C::kTodayBuy));  // a column without a key: order unchanged
    EXPECT_EQ(codes(table), std::vector<std::string>({"00003", "00001", "00002", "ABCD"}));
    EXPECT_EQ(table.sortID(), std::string(C::kTodayBuy));
}

TEST(AccountTimerRulesTest, CashTicksWithinFiveSecondsOfAQueryReadTheCache) {
    CashTickRule rule;
    struct Step {
        double at;
        bool query;  // a cash query at this time instead of a tick
        bool sends;
    };
    const std::vector<Step> steps{{100, false, false}, {115, false, true}, {118, true, false},
                                  {123, false, false}, {138, false, true}, {143, false, false}};
    for (const Step& step : steps) {
        if (step.query) {
            rule.noteQuery(step.at);
            continue;
        }
        EXPECT_EQ(rule.tick(step.at), step.sends) << step.at;
    }
    HoldingsThrottle throttle;
    EXPECT_TRUE(throttle.pass(10));
    EXPECT_FALSE(throttle.pass(12));
    EXPECT_TRUE(throttle.pass(12.01));
    throttle.reset();
    EXPECT_TRUE(throttle.pass(12.02));
}

}  // namespace
}  // namespace kq::test
