/*
 * Pins the arithmetic and the decisions behind the change-order dialog with tables of inputs and
 * expected results: stepping a price or quantity, testing a price against its grid, the checks
 * before an order goes out, the maximum buy and sell, the available balance and the captions. The
 * rules take plain values or small reply objects built here, so a case needs no window and no
 * server. The one piece of shared state is the spread table lookup on ReportBase, which the
 * fixture installs before a test and clears after it. Where no result is possible, the stepping
 * functions answer with an empty optional.
 */
#include "features/trade/core/ModifyOrderConfirmRules.h"

#include "marketdata/model/records/ReportBase.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/TradeStuctData.h"

#include <gtest/gtest.h>

#include <map>

namespace kq {
namespace {

using namespace ModifyOrderConfirmRules;

// Hong Kong codes on the part-A table, as the security master gives them.
class ModifyOrderConfirmRulesTest : public ::testing::Test {
protected:
    // The lookup is static on ReportBase, so it holds for the whole test program and not just for
    // this fixture. The lambda captures nothing and can outlive SetUp. A code outside the two
    // listed gets nullopt, meaning no table is known for it.
    void SetUp() override {
        ReportBase::setSpreadTableCodeLookup([](std::string_view code) -> std::optional<std::string> {
            if (code == "E00700" || code == "E00005") return std::string("01");
            return std::nullopt;
        });
    }
    // An empty function takes the lookup's place, so tests that run later do not see these two
    // codes.
    void TearDown() override { ReportBase::setSpreadTableCodeLookup({}); }
};

// Results are compared as text, so the number of decimals counts as well as the value. A price on
// the edge of a band uses the step of the band that starts there: 0.500 down gives 0.490, a step
// of 0.01. The decimals follow the old price too: 0.9999 goes to 1.0000 with four, and 1.0000 goes
// to 1.01 with two.
TEST_F(ModifyOrderConfirmRulesTest, PriceStepsByTheBandOfTheOldPrice) {
    struct Case {
        const char* code;
        const char* price;
        bool up;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        // Both directions use the step at the old price, 0.05 at 20.000.
        {"E00700", "20.000", true, "20.050"},
        {"E00700", "20.000", false, "19.950"},
        {"E00700", "0.500", false, "0.490"},
        {"E00700", "350", true, "350.20"},
        // Below 1 a US price steps by 0.0001 with four decimals, then by 0.01 from 1.
        {"NAAPL", "0.5000", true, "0.5001"},
        {"NAAPL", "0.9999", true, "1.0000"},
        {"NAAPL", "1.0000", true, "1.01"},
        // One step above nothing does not step down to 0.
        {"NAAPL", "0.0001", false, std::nullopt},
        {"NAAPL", "abc", true, std::nullopt},
        // A price the format would cut keeps its digits.
        {"E00700", "1234.56", true, "1235.56"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(steppedPrice(c.price, c.code, c.up), c.expected) << c.code << " " << c.price << " " << c.up;
    }
}

// Stepping adds or takes one lot and does not round to whole lots: 150 up by 100 is 250, not 200.
// Down from 150 would leave 50, less than one lot, and is refused, as is 100 down to 0.
TEST_F(ModifyOrderConfirmRulesTest, QuantityStepsByTheLotAndNeverBelowOne) {
    struct Case {
        const char* quantity;
        int64_t lot;
        bool up;
        std::optional<int64_t> expected;
    };
    // The last row guards against overflow: 9223372036854775800 + 100 passes the int64_t maximum
    // of 9223372036854775807, so the answer must be nullopt and not a wrapped negative number.
    for (const auto& c : std::vector<Case>{{"100", 100, false, std::nullopt},
                                           {"300", 100, false, 200},
                                           {"300", 100, true, 400},
                                           {"150", 100, true, 250},
                                           {"150", 100, false, std::nullopt},
                                           // A lot of 0 has no steps.
                                           {"300", 0, true, std::nullopt},
                                           {"x", 100, true, std::nullopt},
                                           {"9223372036854775800", 100, true, std::nullopt}}) {
        EXPECT_EQ(steppedQuantity(c.quantity, c.lot, c.up), c.expected) << c.quantity << " " << c.lot;
    }
}

TEST_F(ModifyOrderConfirmRulesTest, PriceGridIsExact) {
    struct Case {
        const char* price;
        const char* step;
        bool on;
    };
    for (const auto& c : std::vector<Case>{// Refused by float × 10000, yet on the grid.
                                           {"1234.56", "0.01", true},
                                           {"10.02", "0.01", true},
                                           {"10.025", "0.01", false},
                                           {"0.0001", "0.0001", true},
                                           {"0.00015", "0.0001", false},
                                           {"20.05", "0.05", true},
                                           {"12345", "5", true},
                                           {"12346", "5", false},
                                           {"10", "0", false}}) {
        EXPECT_EQ(isOnPriceGrid(Decimal::fromString(c.price), Decimal::fromString(c.step)), c.on)
            << c.price << " on " << c.step;
    }
}

TEST_F(ModifyOrderConfirmRulesTest, ChecksRunInTheirOrder) {
    // The base input passes as it stands: 10.02 lies on the 0.01 grid, 400 is four lots of 100,
    // and both differ from the old 10.00 and 300. A case then changes just the fields it is about,
    // so an unexpected verdict points to one rule. The filled quantity and the maximums keep their
    // defaults, which hold nothing back.
    CheckInput base;
    // The org decides what happens above the maximum: with this one the user is asked, with
    // "RIREDEVO" the order is refused outright.
    base.org = "ZVQ";
    base.price = "10.02";
    base.quantity = "400";
    base.oldPrice = "10.00";
    base.oldQuantity = 300;
    // Type 2 needs a price above 0. In the cases below type 6 passes with a price of 0 and type 3
    // with an empty one.
    base.tradeType = 2;
    base.side = "1";
    base.lot = 100;
    base.step = Decimal::fromString("0.01");
    // The change edits a copy of the base. The key names the text to show and is empty when the
    // verdict is Go.
    struct Case {
        const char* name;
        std::function<void(CheckInput&)> change;
        Verdict verdict;
        std::string_view key;
    };
    // Unchanged needs both price and quantity to equal the old ones. That is why the filled case
    // also sets the price to 10.01: its quantity is still the old 300, and with the old price it
    // would end as Unchanged before the filled check. Above the maximum, 400 against 300 asks, 400
    // against 400 goes, and a maximum of 0 counts as unknown. Side "1" is held to maxBuy and "2"
    // to maxSell; another side has no maximum.
    const std::vector<Case> cases = {
        {"as given", [](CheckInput&) {}, Verdict::Go, ""},
        {"unchanged", [](CheckInput& c) { c.price = "10.00", c.quantity = "300"; }, Verdict::Unchanged,
         kTextUnchanged},
        // The unchanged test compares with the unformatted old price.
        {"formatted old price",
         [](CheckInput& c) { c.oldPrice = "10.015", c.price = "10.02", c.quantity = "300"; }, Verdict::Go,
         ""},
        // A stop-loss order's modify carries no stop: its price and quantity unchanged, nothing changes.
        {"stop-loss unchanged", [](CheckInput& c) { c.tradeType = 4, c.price = "10.00", c.quantity = "300"; },
         Verdict::Unchanged, kTextUnchanged},
        {"stop-loss with its quantity changed", [](CheckInput& c) { c.tradeType = 4; }, Verdict::Go, ""},
        {"empty price", [](CheckInput& c) { c.price = ""; }, Verdict::Refused, kTextEmptyPrice},
        {"negative price", [](CheckInput& c) { c.price = "-1"; }, Verdict::Refused, kTextBadPrice},
        {"zero price", [](CheckInput& c) { c.price = "0"; }, Verdict::Refused, kTextBadPrice},
        {"zero price of a market order", [](CheckInput& c) { c.price = "0", c.tradeType = 6; }, Verdict::Go,
         ""},
        {"empty price of an auction order", [](CheckInput& c) { c.price = "", c.tradeType = 3; }, Verdict::Go,
         ""},
        {"zero quantity", [](CheckInput& c) { c.quantity = "0"; }, Verdict::Refused, kTextBadQuantity},
        {"sell zero quantity", [](CheckInput& c) { c.quantity = "0", c.side = "2"; }, Verdict::Refused,
         kTextBadSellQuantity},
        {"off the grid", [](CheckInput& c) { c.price = "10.025"; }, Verdict::Refused, kTextBadPrice},
        {"grid before lot", [](CheckInput& c) { c.price = "10.025", c.quantity = "250"; }, Verdict::Refused,
         kTextBadPrice},
        {"not whole lots", [](CheckInput& c) { c.quantity = "250"; }, Verdict::Refused, kTextNotLot},
        {"lot of 0 skips the lot check", [](CheckInput& c) { c.quantity = "250", c.lot = 0; }, Verdict::Go,
         ""},
        {"no base information", [](CheckInput& c) { c.quantity = "250", c.lot.reset(); }, Verdict::Go, ""},
        {"not above the filled", [](CheckInput& c) { c.filled = 300, c.quantity = "300", c.price = "10.01"; },
         Verdict::Refused, kTextNotAboveFilled},
        {"above the filled", [](CheckInput& c) { c.filled = 300; }, Verdict::Go, ""},
        {"above the maximum buy", [](CheckInput& c) { c.maxBuy = 300; }, Verdict::AskAboveMax,
         kTextAskAboveMaxBuy},
        {"above the maximum sell", [](CheckInput& c) { c.maxSell = 300, c.side = "2"; }, Verdict::AskAboveMax,
         kTextAskAboveMaxSell},
        {"simulated refuses", [](CheckInput& c) { c.maxBuy = 300, c.org = "RIREDEVO"; },
         Verdict::RefusedAboveMax, kTextAboveMaxBuy},
        {"maximum unknown", [](CheckInput& c) { c.maxBuy = 0; }, Verdict::Go, ""},
        {"at the maximum", [](CheckInput& c) { c.maxBuy = 400; }, Verdict::Go, ""},
        {"no side", [](CheckInput& c) { c.maxBuy = 100, c.side = "9"; }, Verdict::Go, ""},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's change out of the next.
        CheckInput input = base;
        c.change(input);
        const Check check = checkPlaceOrder(input);
        EXPECT_EQ(check.verdict, c.verdict) << c.name;
        // Several checks share the verdict Refused, so the key is what tells which of them
        // answered first, as in the case that breaks both grid and lot.
        EXPECT_EQ(check.key, c.key) << c.name;
    }
}

std::shared_ptr<TradeStuctData> holding(const char* code, const char* sellable) {
    auto row = std::make_shared<TradeStuctData>();
    row->setStock_code(code);
    row->setQty_sellable(sellable);
    return row;
}

TEST_F(ModifyOrderConfirmRulesTest, MaximumSellAddsTheOrderToTheFirstHolding) {
    const std::vector<std::shared_ptr<TradeStuctData>> rows = {
        holding("00005", "900"), holding("00700", "200"), holding("00700", "50")};
    // The first 00700 row gives 200, plus the order's own 300, makes 500. The later row of 50 is
    // not added. The code must match in full: "0700" below does not find "00700".
    EXPECT_EQ(maxSell(queryMaxSellWithStockCode("00700", rows), 300), 500);
    // No holding: the order's own quantity.
    EXPECT_EQ(maxSell(queryMaxSellWithStockCode("0700", rows), 300), 300);
}

TEST_F(ModifyOrderConfirmRulesTest, MaximumBuyRoundsToLots) {
    struct Case {
        const char* reply;
        std::optional<int64_t> lot;
        bool ayers;
        int64_t expected;
    };
    for (const auto& c : std::vector<Case>{{"1234", 100, false, 1200},
                                           // The Ayers family adds the unfilled 400 of the order.
                                           {"1234", 100, true, 1600},
                                           {"1234", std::nullopt, true, 1234},
                                           {"1234", 0, false, 1234},
                                           {"", 100, false, 0},
                                           {"99", 100, false, 0}}) {
        // The last two arguments are the order's quantity and its filled part, 500 - 100 = 400
        // unfilled. The addition comes before the rounding: 1234 + 400 = 1634, cut down to 1600.
        // Without a lot the reply is returned as it is, even for the Ayers family.
        EXPECT_EQ(maxBuy(c.reply, c.lot, c.ayers, 500, 100), c.expected) << c.reply;
    }
}

std::shared_ptr<TradeStuctData> cashRow(const char* ccy, const char* balance) {
    auto row = std::make_shared<TradeStuctData>();
    row->setCcy_code(ccy);
    row->setAvail_balance(balance);
    return row;
}

// One unit of the base currency is worth this many units of the foreign one, so going from foreign
// to base divides by the value.
std::shared_ptr<TradeStuctData> rateRow(const char* base, const char* fore, const char* value) {
    auto row = std::make_shared<TradeStuctData>();
    row->setBaseccy(base);
    row->setForeccy(fore);
    row->setForevalue(value);
    return row;
}

// A real account returns the text of a cash row untouched. The asked currency comes first, then
// the reply's current currency, and "0.0" when neither gives a row or there is no reply.
TEST_F(ModifyOrderConfirmRulesTest, AvailableBalanceOfRealAndSimulatedAccounts) {
    ResQueryCash cash;
    cash.setCurrenyMap({{"HKD", cashRow("HKD", "5000.50")}, {"USD", cashRow("USD", "700")}});
    cash.setCurrentCCYCode("USD");
    EXPECT_EQ(availableBalance(false, "HKD", &cash, nullptr), "5000.50");
    EXPECT_EQ(availableBalance(false, "CNY", &cash, nullptr), "700");
    cash.setCurrentCCYCode(std::nullopt);
    EXPECT_EQ(availableBalance(false, "CNY", &cash, nullptr), "0.0");
    EXPECT_EQ(availableBalance(false, "HKD", nullptr, nullptr), "0.0");

    // Simulated: one balance, converted by the first usable rate.
    ResQueryCash simulated;
    ResQueryFundingcurrency rates;
    EXPECT_EQ(availableBalance(true, "USD", &simulated, &rates), "0.0");
    simulated.setRecords(TradeRecords{cashRow("HKD", "7800")});
    // The same currency needs no rate, and the rates are still empty here. The balance is
    // nevertheless written out as a number with six decimals, unlike the real account's text.
    EXPECT_EQ(availableBalance(true, "HKD", &simulated, &rates), "7800.000000");
    // The rate of 0 is passed over, since dividing by it has no meaning, and the next row is used:
    // 7800 / 7.8 = 1000.
    rates.setRecords(TradeRecords{rateRow("USD", "HKD", "0"), rateRow("USD", "HKD", "7.8")});
    EXPECT_EQ(availableBalance(true, "USD", &simulated, &rates), "1000.000000");
    // With no usable rate left, the balance comes back unconverted and not as 0.
    rates.setRecords(TradeRecords{rateRow("USD", "HKD", "0")});
    EXPECT_EQ(availableBalance(true, "USD", &simulated, &rates), "7800.000000");
}

TEST_F(ModifyOrderConfirmRulesTest, CaptionsAndTheirColours) {
    const Caption range = rangeCaption("100", "5000", false);
    EXPECT_EQ(range.text, "可修改范围:100~5,000");
    EXPECT_EQ(range.colourKey, "g-red");
    // The count covers the caption up to and including the colon, in characters and not in UTF-8
    // bytes.
    EXPECT_EQ(range.captionChars, 6u);
    // The "--" placeholders pass through without digit grouping, while 5000 above becomes 5,000.
    EXPECT_EQ(rangeCaption("--", "--", true).text, "可修改范围:--~--");
    EXPECT_EQ(rangeCaption("100", "5000", true).colourKey, "g-blue");
    const Caption sell = maxSellCaption(500);
    EXPECT_EQ(sell.text, "可卖:500");
    EXPECT_EQ(sell.colourKey, "");
    EXPECT_EQ(maxBuyCaption("0").text, "可买:0");
    EXPECT_EQ(maxBuyCaption("0").colourKey, "g-red");
}

}  // namespace
}  // namespace kq
