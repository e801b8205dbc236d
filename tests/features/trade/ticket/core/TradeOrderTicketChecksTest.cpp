/*
 * Feeds tables of altered order tickets through a chain of numbered checks and pins how each run
 * ends: whether it may proceed, which refusal key it gives, at which row it ended and which
 * questions it asked on the way. Two base tickets, one for Hong Kong and one for Shanghai, pass
 * unaltered, so each case changes only the fields its row depends on. A scripted callback stands
 * in for the user's confirmation, and a run that gets through the whole chain ends at row 19. The
 * last two tests cover the filling of limits into question texts and the mapping from type number
 * to price class.
 */
#include <gtest/gtest.h>

#include "features/trade/core/TradeOrderTicketChecks.h"
#include "features/trade/core/TradeOrderTicketQuote.h"
#include "platform/Bundle.h"

#include <deque>
#include <string>
#include <vector>

namespace kq::test {
namespace {

namespace TON = TradeOrderTicketNumbers;
using Checks = TradeOrderTicketChecks;

// Prices are built from text so that a value such as 0.01 does not pass through a binary float
// first; the edge cases below depend on exact steps.
Decimal d(const char* text) {
    return Decimal::fromString(text);
}

// Three bands: 0.01 below 10, 0.02 below 20, 0.05 from 20 up.
TON::StepTable threeBands() {
    // Each entry pairs the upper end of a band with its step, in ascending order, and std::nullopt
    // leaves the last band open at the top.
    return {{d("10"), d("0.01")}, {d("20"), d("0.02")}, {std::nullopt, d("0.05")}};
}

// A Hong Kong ticket at nominal 5.00, lot 100, a real-time package, no configured distance.
Checks::Input hongKong() {
    // The values agree with one another so that the ticket passes by itself: 5.00 lies on the 0.01
    // grid and equals the nominal, 100 shares are exactly one lot, and a sale of 100 stays within
    // the maximum of 1000. Changing a value here shifts the row at which many cases end.
    Checks::Input in;
    in.stockCode = "E00700";
    in.priceText = "5.00";
    in.quantityText = "100";
    in.market = TradeOrderMarket::kHongKong;
    in.reportLot = 100;
    in.nominal = d("5.00");
    in.maxSell = 1000;
    in.org = "WUE";
    in.hkAuthority = 0;
    in.steps = threeBands();
    return in;
}

// A Shanghai ticket with limit prices 11.00 and 9.00.
Checks::Input shanghai() {
    // Starts from the Hong Kong ticket, so lot, quantity and maximum sell carry over. The single
    // open band keeps the step at 0.01 for every price, which leaves the limit prices as the only
    // thing under test.
    Checks::Input in = hongKong();
    in.stockCode = "B600000";
    in.priceText = "10.00";
    in.market = TradeOrderMarket::kShanghaiA;
    in.nominal = d("10.00");
    in.limitUp = d("11.00");
    in.limitDown = d("9.00");
    in.steps = {{std::nullopt, d("0.01")}};
    return in;
}

// What one run produced, in a form the tables can compare. A false proceed with an empty stopKey
// means the user cancelled a question; with a key it means the ticket was refused outright. The
// row is where the run ended, not where a question was asked: a sale over the maximum that is
// confirmed still reports 19.
struct Outcome {
    bool proceed = false;
    std::string stopKey;
    int row = 0;
    std::vector<std::string> asked;
};

// Runs the checks with scripted answers, used up in the order the questions come; the deque is
// taken by value because it is consumed. Once it is empty, further questions count as confirmed,
// so an unexpected question does not halt the run but still shows up in the asked list.
Outcome runWith(const Checks::Input& in, std::deque<bool> answers) {
    Outcome out;
    const auto result = Checks::run(in, [&](const std::string& content) {
        out.asked.push_back(content);
        const bool answer = answers.empty() ? true : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    });
    out.proceed = result.proceed;
    out.stopKey = result.stopKey;
    out.row = result.row;
    return out;
}

// Questions are expected as localized text while a refusal is expected as its bare key, so only
// the asked column goes through this lookup.
std::string text(std::string_view key) {
    return LocalizedString(key);
}

// One table line: the change to the base ticket, the user's answers in order, and the four results
// expected. An empty answers list does not by itself say that nothing is asked; the asked column
// does.
struct Case {
    const char* name;
    std::function<void(Checks::Input&)> change;
    std::deque<bool> answers;
    bool proceed;
    std::string_view stopKey;
    int row;
    std::vector<std::string> asked;
};

// Calls base anew for each case, so a change cannot leak into the next one. The EXPECT checks let
// the remaining cases run after a mismatch, and the trace names the case that failed.
void runCases(const std::function<Checks::Input()>& base, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Checks::Input in = base();
        c.change(in);
        const Outcome out = runWith(in, c.answers);
        EXPECT_EQ(out.proceed, c.proceed);
        EXPECT_EQ(out.stopKey, std::string(c.stopKey));
        EXPECT_EQ(out.row, c.row);
        EXPECT_EQ(out.asked, c.asked);
    }
}

// Most of these tickets are refused without a question. Where several fields are bad, the expected
// row shows which check comes first.
TEST(TradeOrderTicketChecks, StopsRunInTheirOrderAndTheFirstWins) {
    using PC = TradeOrderPriceClass;
    runCases(
        hongKong,
        {
            {"no code beats everything",
             [](auto& in) {
                 // Three rows would object here, but only the missing code at row 1 is reported.
                 in.stockCode.clear();
                 in.priceText.clear();
                 in.quantityText.clear();
             },
             {},
             false,
             Checks::kKeyNoCode,
             1,
             {}},
            {"no price before a bad quantity",
             [](auto& in) {
                 // The zero quantity alone would end at row 4; the missing price at row 2 comes
                 // before it.
                 in.priceText.clear();
                 in.quantityText = "0";
             },
             {},
             false,
             Checks::kKeyNoPrice,
             2,
             {}},
            {"zero buy price", [](auto& in) { in.priceText = "0"; }, {}, false, Checks::kKeyBadPrice, 3, {}},
            {"zero sell price is refused too",
             [](auto& in) {
                 // Zero is judged by value, not by spelling, and the sell side gets the same key
                 // as a buy.
                 in.buy = false;
                 in.priceText = "0.000";
             },
             {},
             false,
             Checks::kKeyBadPrice,
             3,
             {}},
            {"letters in the price",
             [](auto& in) { in.priceText = "5a"; },
             {},
             false,
             Checks::kKeyBadPrice,
             3,
             {}},
            {"zero quantity",
             [](auto& in) { in.quantityText = "0"; },
             {},
             false,
             Checks::kKeyBadQuantity,
             4,
             {}},
            {"zero quantity of a sell",
             [](auto& in) { in.quantityText = "0", in.buy = false; },
             {},
             false,
             Checks::kKeyBadSellQuantity,
             4,
             {}},
            {"off the grid in the lower band",
             [](auto& in) { in.priceText = "5.005"; },
             {},
             false,
             Checks::kKeyBadPrice,
             5,
             {}},
            {"off the grid in the middle band",
             [](auto& in) {
                 // From 10 the step is 0.02, so valid prices run 10.00, 10.02, and 10.01 falls
                 // between them although it would fit the lower band's 0.01.
                 in.priceText = "10.01";
                 in.nominal = d("10");
             },
             {},
             false,
             Checks::kKeyBadPrice,
             5,
             {}},
            {"on the middle band's boundary",
             [](auto& in) {
                 // The nominal moves along with the price; left at 5.00, the order would be far
                 // more than 20 steps away and raise a distance question instead of ending at row
                 // 19.
                 in.priceText = "10.00";
                 in.nominal = d("10");
             },
             {},
             true,
             "",
             19,
             {}},
            {"stop-loss without its trigger",
             [](auto& in) { in.priceClass = PC::StopLoss; },
             {},
             false,
             Checks::kKeyNoStopLoss,
             6,
             {}},
            {"stop-loss with a hostile trigger",
             [](auto& in) {
                 // Exponent notation is not accepted as a trigger price: the text is present, so
                 // the key is the one for a bad price rather than a missing trigger.
                 in.priceClass = PC::StopLoss;
                 in.stopLossText = "1e9";
             },
             {},
             false,
             Checks::kKeyBadPrice,
             6,
             {}},
            {"odd lot", [](auto& in) { in.quantityText = "150"; }, {}, false, Checks::kKeyOddLot, 7, {}},
            {"no lot counts as one",
             [](auto& in) {
                 // A lot of 0 must not reach a division; taken as 1, it makes 7 shares a whole
                 // number of lots.
                 in.reportLot = 0;
                 in.quantityText = "7";
             },
             {},
             true,
             "",
             19,
             {}},
            {"market order passes at row 8",
             [](auto& in) {
                 // An order without a price ends successfully at row 8, so neither the unreadable
                 // price nor the sale of 100 against a maximum of 0 is held against it.
                 in.priceClass = PC::NoPrice;
                 in.priceText = "junk";
                 in.maxSell = 0;
                 in.buy = false;
             },
             {},
             true,
             "",
             8,
             {}},
        });
}

TEST(TradeOrderTicketChecks, SellRowsAskOrStopByBroker) {
    runCases(
        [] {
            // The whole table sells, so the side is set in the base rather than in each case.
            auto in = hongKong();
            in.buy = false;
            return in;
        },
        {
            {"within the maximum sell", [](auto&) {}, {}, true, "", 19, {}},
            {"no holding asks and goes on",
             [](auto& in) { in.maxSell = 0; },
             {true},
             true,
             "",
             19,
             {text(Checks::kKeyOverMaxSell)}},
            {"cancelled stops at row 10",
             [](auto& in) { in.quantityText = "1100"; },
             {false},
             false,
             "",
             10,
             {text(Checks::kKeyOverMaxSell)}},
            {"simulated trading stops",
             [](auto& in) {
                 // The same maximum of 0 raises a question under the base ticket's org; under this
                 // one it stops the order. The empty asked list proves that no question came
                 // first, since an unanswered one would have counted as confirmed.
                 in.maxSell = 0;
                 in.org = "RIREDEVO";
             },
             {},
             false,
             Checks::kKeyOverMaxSellStop,
             10,
             {}},
            {"below the limit-down of Hong Kong",
             [](auto& in) { in.limitDown = d("5.5"); },
             {true},
             true,
             "",
             9,
             {text(Checks::kKeySellBelow20)}},
            {"after OK the later rows still run",
             [](auto& in) {
                 // Confirming the maximum-sell question does not end the run: 5.21 is 21 steps of
                 // 0.01 above 5.00, so a second question follows at row 18, and cancelling that
                 // one stops the order.
                 in.maxSell = 0;
                 in.priceText = "5.21";
             },
             {true, false},
             false,
             "",
             18,
             {text(Checks::kKeyOverMaxSell), text(Checks::kKeyAboveBuy20)}},
        });
}

// Prices just outside 9.00 to 11.00 raise a question and the limits themselves do not. The answer
// ends the run either way, at row 11 or 12.
TEST(TradeOrderTicketChecks, LimitRowsCoverSingleExchanges) {
    runCases(shanghai,
             {
                 {"above limit-up asks and returns",
                  [](auto& in) { in.priceText = "11.01"; },
                  {true},
                  true,
                  "",
                  11,
                  {text(Checks::kKeyAboveLimitUp)}},
                 {"cancelled",
                  [](auto& in) { in.priceText = "11.01"; },
                  {false},
                  false,
                  "",
                  11,
                  {text(Checks::kKeyAboveLimitUp)}},
                 {"below limit-down",
                  [](auto& in) { in.priceText = "8.99"; },
                  {true},
                  true,
                  "",
                  12,
                  {text(Checks::kKeyBelowLimitDown)}},
                 {"exactly at the limit", [](auto& in) { in.priceText = "11.00"; }, {}, true, "", 19, {}},
                 {"Shenzhen connect",
                  [](auto& in) {
                      in.market = TradeOrderMarket::kShenzhenConnect;
                      in.priceText = "11.01";
                  },
                  {true},
                  true,
                  "",
                  11,
                  {text(Checks::kKeyAboveLimitUp)}},
                 {"both exchanges together skip it",
                  [](auto& in) {
                      // For this market value 11.01 passes the 11.00 limit without a question,
                      // unlike the two single-exchange markets above.
                      in.market = TradeOrderMarket::kMainlandA;
                      in.priceText = "11.01";
                  },
                  {},
                  true,
                  "",
                  19,
                  {}},
                 {"no limits given",
                  [](auto& in) {
                      // A default-constructed Decimal stands for no limit; read as a limit of
                      // zero, it would make 50.00 ask at row 11.
                      in.limitUp = Decimal();
                      in.limitDown = Decimal();
                      in.priceText = "50.00";
                  },
                  {},
                  true,
                  "",
                  19,
                  {}},
             });
}

// Covers the size question, the inline warrant cap and the distance from the nominal. With a step
// of 0.01 at nominal 5.00, 20 steps reach from 4.80 to 5.20, both ends included.
TEST(TradeOrderTicketChecks, HongKongSizeWarrantAndDistanceRows) {
    runCases(hongKong,
             {
                 {"3000 lots exactly", [](auto& in) { in.quantityText = "300000"; }, {}, true, "", 19, {}},
                 {"one lot more",
                  [](auto& in) { in.quantityText = "300100"; },
                  {true},
                  true,
                  "",
                  13,
                  {text(Checks::kKeyLargeOrder)}},
                 {"a confirmed limit question ends the checks",
                  [](auto& in) {
                      // 9.00 is 400 steps above the nominal and would raise a distance question
                      // too. A single question in the result shows that confirming the size of
                      // 3001 lots ends the run at row 13.
                      in.quantityText = "300100";
                      in.priceText = "9.00";
                  },
                  {true},
                  true,
                  "",
                  13,
                  {text(Checks::kKeyLargeOrder)}},
                 {"inline warrant at 1.00",
                  [](auto& in) {
                      // The nominal is set to the price so that the distance rows stay silent and
                      // only the cap is tested; 1.00 itself is still allowed.
                      in.inlineWarrant = true;
                      in.priceText = "1.00";
                      in.nominal = d("1");
                  },
                  {},
                  true,
                  "",
                  19,
                  {}},
                 {"inline warrant at 1.01 goes on to the distance rows",
                  [](auto& in) {
                      // Unlike the size question, a confirmed cap question lets the run go on: 20
                      // steps above 0.50 reach 0.70, so 1.01 asks again at row 18.
                      in.inlineWarrant = true;
                      in.priceText = "1.01";
                      in.nominal = d("0.5");
                  },
                  {true, true},
                  true,
                  "",
                  18,
                  {text(Checks::kKeyInlineCap), text(Checks::kKeyAboveBuy20)}},
                 {"delayed quotes skip the distance",
                  [](auto& in) {
                      // The price is 400 steps off, yet the run ends at row 15 without a question.
                      in.hkAuthority = 2;
                      in.priceText = "9.00";
                  },
                  {},
                  true,
                  "",
                  15,
                  {}},
                 {"4.79 below the 20-step reach",
                  [](auto& in) { in.priceText = "4.79"; },
                  {true},
                  true,
                  "",
                  17,
                  {text(Checks::kKeyBelowSell20)}},
                 {"5.21 above it",
                  [](auto& in) { in.priceText = "5.21"; },
                  {false},
                  false,
                  "",
                  18,
                  {text(Checks::kKeyAboveBuy20)}},
                 {"4.80 on the edge", [](auto& in) { in.priceText = "4.80"; }, {}, true, "", 19, {}},
                 {"5.20 on the edge", [](auto& in) { in.priceText = "5.20"; }, {}, true, "", 19, {}},
                 {"B and S set: buy at 4.96",
                  [](auto& in) {
                      // 4.96 is 4 steps below the nominal, more than the 3 allowed. With both
                      // limits set, row 16 decides in place of the 20-step rows.
                      in.priceText = "4.96";
                      in.buyLimit = 3;
                      in.sellLimit = 5;
                  },
                  {true},
                  true,
                  "",
                  16,
                  {Checks::fillTwoIntegers(Checks::kKeyBuyDistance, 3, 5)}},
                 {"B and S set: sell at 5.06",
                  [](auto& in) {
                      // 5.06 is 6 steps above the nominal. For a sale the text takes the two
                      // limits in reverse order, 5 before 3.
                      in.buy = false;
                      in.priceText = "5.06";
                      in.buyLimit = 3;
                      in.sellLimit = 5;
                  },
                  {true},
                  true,
                  "",
                  16,
                  {Checks::fillTwoIntegers(Checks::kKeySellDistance, 5, 3)}},
                 {"B and S set: 5.02 passes",
                  [](auto& in) {
                      // Two steps are within either limit. The run still ends at row 16, not 19,
                      // because the configured limits settle the distance.
                      in.priceText = "5.02";
                      in.buyLimit = 3;
                      in.sellLimit = 5;
                  },
                  {},
                  true,
                  "",
                  16,
                  {}},
                 {"only B set uses the 20 steps",
                  [](auto& in) {
                      // With one limit missing, the pair is not used: 6 steps would exceed the 3
                      // but lie well within the default 20.
                      in.priceText = "5.06";
                      in.buyLimit = 3;
                  },
                  {},
                  true,
                  "",
                  19,
                  {}},
                 {"US orders measure no distance",
                  [](auto& in) {
                      in.market = TradeOrderMarket::kUS;
                      in.priceText = "9.00";
                  },
                  {},
                  true,
                  "",
                  19,
                  {}},
             });
}

// Where single-precision or 32-bit arithmetic would answer otherwise, the exact answer stands.
TEST(TradeOrderTicketChecks, BoundariesAreDecidedExactly) {
    runCases(hongKong, {
                           {"a quote's 4.96f nominal: 4.76 lies exactly 20 steps below",
                            [](auto& in) {
                                // The nominal arrives as a float, whose nearest value to 4.96 is
                                // slightly above it. Unless it is brought back to exactly 4.96,
                                // the lower edge would lie just above 4.76 and raise a question.
                                in.nominal = TradeOrderTicketQuote::fromFloat(4.96f);
                                in.priceText = "4.76";
                            },
                            {},
                            true,
                            "",
                            19,
                            {}},
                           {"one share over a maximum that a float cannot tell apart",
                            [](auto& in) {
                                // A float holds 16777216 but not 16777217, so the two would
                                // compare equal and the question would be lost. The lot of 1 keeps
                                // the odd quantity from stopping at row 7.
                                in.buy = false;
                                in.reportLot = 1;
                                in.maxSell = 16777216;
                                in.quantityText = "16777217";
                                in.hkAuthority = 2;
                            },
                            {false},
                            false,
                            "",
                            10,
                            {text(Checks::kKeyOverMaxSell)}},
                           {"3000 lots of a lot too large for 32-bit arithmetic",
                            [](auto& in) {
                                // 3000 times 1000000 is 3000000000, beyond the signed 32-bit
                                // maximum of 2147483647. Counted exactly it is 3000 lots, which is
                                // still allowed without a question.
                                in.reportLot = 1000000;
                                in.quantityText = "3000000000";
                                in.hkAuthority = 2;
                            },
                            {},
                            true,
                            "",
                            15,
                            {}},
                           {"more decimals than ten-thousandths are not a price",
                            [](auto& in) { in.priceText = "5.00001"; },
                            {},
                            false,
                            Checks::kKeyBadPrice,
                            3,
                            {}},
                       });
}

// The longer call takes a translation and its key, the shorter one only the key. Both put the
// first integer in the first place.
TEST(TradeOrderTicketChecks, DistanceTextsCarryLimitsInOrder) {
    EXPECT_EQ(Checks::fillTwoIntegers("低于%d或超过%d", Checks::kKeyBuyDistance, 3, 5), "低于3或超过5");
    // A translation whose places do not match falls back to the key, filled by our code.
    const std::string fallback =
        Checks::fillTwoIntegers(Checks::kKeyBuyDistance, Checks::kKeyBuyDistance, 3, 5);
    // The samples have a place of the wrong kind, too few places, too many, or a bare percent
    // sign. Handing such a text to a printf-style function would read arguments that do not match.
    for (const char* broken : {"%s and %d", "only %d", "%d %d %d", "%@ %d", "100%"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(Checks::fillTwoIntegers(broken, Checks::kKeyBuyDistance, 3, 5), fallback);
    }
    // The comparisons above would also hold if both sides were left unfilled, so the fallback is
    // checked for the actual numbers.
    EXPECT_NE(fallback.find("3个价位"), std::string::npos);
    EXPECT_NE(fallback.find("5个价位"), std::string::npos);
}

// The class decides the path through the checks: NoPrice ends at row 8 without its price being
// examined, and StopLoss needs a valid trigger at row 6.
TEST(TradeOrderTicketChecks, PriceClassesComeFromTheTypeNumber) {
    EXPECT_EQ(priceClassOfType(3), TradeOrderPriceClass::NoPrice);
    EXPECT_EQ(priceClassOfType(6), TradeOrderPriceClass::NoPrice);
    EXPECT_EQ(priceClassOfType(4), TradeOrderPriceClass::StopLoss);
    for (int type : {1, 2, 5, 7, 14})
        EXPECT_EQ(priceClassOfType(type), TradeOrderPriceClass::Priced) << type;
}

}  // namespace
}  // namespace kq::test
