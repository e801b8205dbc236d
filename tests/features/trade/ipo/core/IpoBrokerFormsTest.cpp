/*
 * Pins down the arithmetic and the refusal rules of several share-offer application forms with
 * table-driven cases and exact expected strings. Small builders turn literal pairs into tier
 * lists, records and a view model, which the tests then pass to the forms' static functions. Many
 * of those functions return figures and also write into the model passed to them, so both sides
 * are checked, and a model reused within a test carries its earlier values into the next call. The
 * forms differ on purpose-sensitive details such as how days are counted, whether a rate is a
 * percentage or a fraction, and which tier wins, so an expectation for one form does not carry
 * over to another.
 */
#include <gtest/gtest.h>

#include "IpoRecords.h"
#include "features/trade/ipo/core/IpoDoveVideForm.h"
#include "features/trade/ipo/core/IpoFormNumbers.h"
#include "features/trade/ipo/core/IpoLedrinoxForm.h"
#include "features/trade/ipo/core/IpoPublicOfferForm.h"
#include "features/trade/ipo/core/IpoWUEForm.h"
#include "features/trade/ipo/core/IpoWUEFundsCheck.h"
#include "features/trade/ipo/core/IpoZQKConfirmTexts.h"
#include "features/trade/ipo/core/IpoZQKForm.h"
#include "features/trade/ipo/core/IpoZVQForm.h"
#include "foundation/UserTradeAccountInfor.h"
#include "trade/messages/ReqIpoApply.h"
#include "trade/messages/TradeEIPOData.h"

#include <limits>

namespace kq::test {
namespace {

using Fields = std::map<std::string, std::string>;

// Keeps the tiers in the order given, which matters because some affordability searches depend on
// list order. Quantities and amounts stay text, so parsing is left to the form under test.
ResEIpoDetailList::Tiers quantityTiers(const std::vector<std::pair<std::string, std::string>>& tiers) {
    ResEIpoDetailList::Tiers list;
    for (const auto& [quantity, amount] : tiers) {
        auto tier = std::make_shared<TradeEIPOData>();
        tier->setApply_qty(quantity);
        tier->setApply_amount(amount);
        list.push_back(tier);
    }
    return list;
}

// The first text is a loan range such as "0 - 100,000" and the second is the charge for it, which
// may be a worded percentage, a worded flat price or a bare number.
ResEIpoDetailList::Tiers loanTiers(const std::vector<std::pair<std::string, std::string>>& tiers) {
    ResEIpoDetailList::Tiers list;
    for (const auto& [amount, interest] : tiers) {
        auto tier = std::make_shared<TradeEIPOData>();
        tier->setLoan_amount(amount);
        tier->setLoan_interest(interest);
        list.push_back(tier);
    }
    return list;
}

// Begin and end are fractions of the amount applied for, so "0.9" means 90 percent. The rate is a
// yearly fraction too: "0.035" is 3.5 percent.
struct Band {
    const char* begin;
    const char* end;
    const char* rate;
};
// The band's rate goes into the same loan interest field that loanTiers fills with worded text, so
// the two kinds of list are not interchangeable.
ResEIpoDetailList::Tiers ratioBands(const std::vector<Band>& bands) {
    ResEIpoDetailList::Tiers list;
    for (const auto& band : bands) {
        auto tier = std::make_shared<TradeEIPOData>();
        tier->setDeposit_rate_begin(band.begin);
        tier->setDeposit_rate_end(band.end);
        tier->setLoan_interest(band.rate);
        list.push_back(tier);
    }
    return list;
}

// Builds the row of an application that already exists. The flag makes the forms read stored
// values: "loanamount" is then the amount borrowed, whereas in the offer rows of these tests it is
// the fee for a financed application.
std::shared_ptr<TradeStuctData> changeOf(Fields fields) {
    auto row = ipoRecord(fields);
    row->setIsEIPO(true);
    return row;
}

// A null loanDay leaves the field as clean() left it, while an empty string is assigned
// explicitly. Tests that need interest days from the model pass a number such as "7".
KQDoveVideIPOApplyViewModel modelWith(const char* amount, const char* loanDay = nullptr) {
    KQDoveVideIPOApplyViewModel model;
    // Runs before the assignments, so nothing it resets can undo them.
    model.clean();
    model.applyAmount = amount;
    if (loanDay) model.loan_day = loanDay;
    return model;
}

// These helpers sit beneath the figures checked in the other tests. Text that is not a usable
// number must end as a plain finite value, because the results are shown and compared as strings.
TEST(IpoBrokerForms, NumbersNeverWriteInfinityOrNegativeZero) {
    EXPECT_EQ(IpoFormNumbers::twoDecimals(std::numeric_limits<double>::quiet_NaN()), "0.00");
    EXPECT_EQ(IpoFormNumbers::twoDecimals(std::numeric_limits<double>::infinity()), "0.00");
    // Rounding -0.001 to two places would print "-0.00" with ordinary formatting; the sign has to
    // go as well.
    EXPECT_EQ(IpoFormNumbers::twoDecimals(-0.001), "0.00");
    // 8.625 is exact in binary and would depend on the rule for ties. The extra millionth puts the
    // value above the tie, so 8.63 is the only correct rounding.
    EXPECT_EQ(IpoFormNumbers::twoDecimals(8.625001), "8.63");
    // Leading blanks are skipped and reading stops at the first character that cannot belong to
    // the number.
    EXPECT_EQ(IpoFormNumbers::number(std::string(" 12.5kg")), 12.5);
    // The exponent is beyond the range of a double, and such overflow gives 0 and not infinity.
    EXPECT_EQ(IpoFormNumbers::number(std::string("1e999")), 0);
    EXPECT_EQ(IpoFormNumbers::integer(std::string("7.9")), 7);
    // Values are clamped before the conversion to an integer, since converting a double that does
    // not fit is undefined behaviour. The upper limit is 10^15 and the lower limit is 0.
    EXPECT_EQ(IpoFormNumbers::wholeOf(1e300), 1'000'000'000'000'000);
    EXPECT_EQ(IpoFormNumbers::wholeOf(-3), 0);
}

// Checks the loan, interest, own cash, payable and days together. For 10000 at 90 percent over 7
// days: the loan is 9000, interest is 9000 * 0.05 * 7 / 365 = 8.63, own cash is 1000, and with the
// fee of 100 the payable is 1108.63.
TEST(IpoBrokerForms, FallbackFiguresAndInterestDays) {
    const Fields offer = {
        {"loanpercentage", "90"}, {"loaninterest", "0.05"}, {"loanamount", "100"}, {"cashamount", "100"}};
    // The rows are filled by position, so a new member must be added at the same place in every
    // row. The ratio serves both as input and as the expected loanRate.
    struct Case {
        const char* name;
        std::shared_ptr<TradeStuctData> row;
        const char* loanDay;
        bool financing;
        const char* ratio;
        const char* loan;
        const char* interest;
        const char* cash;
        const char* payable;
        int64_t days;
    };
    // The stop date lies after the trade date here, yet the result is still 7 days: the distance
    // counts, not the direction. An empty loan day is what lets the dates decide.
    Fields byDates = offer;
    byDates["stoptime"] = "2020/07/09";
    byDates["tradedate"] = "2020/07/02";
    // From 30 December to 8 January is 9 days with only one end counted. The count must come from
    // real calendar dates, as subtracting the day numbers would fail across the year end.
    Fields newYear = offer;
    newYear["stoptime"] = "2019/12/30";
    newYear["tradedate"] = "2020/01/08";
    const std::vector<Case> cases = {
        {"cash", ipoRecord(offer), "7", false, "0", "0.00", "0.00", "10000.00", "10100.00", 7},
        {"financed", ipoRecord(offer), "7", true, "90", "9000.00", "8.63", "1000.00", "1108.63", 7},
        {"dates reversed", ipoRecord(byDates), "", true, "90", "9000.00", "8.63", "1000.00", "1108.63", 7},
        {"new year", ipoRecord(newYear), "", false, "0", "0.00", "0.00", "10000.00", "10100.00", 9},
        {"stored interest",
         changeOf({{"loan_fee", "12"}, {"loaninterest", "0.05"}, {"loanamount", "9000"}, {"stoptime", "x"}}),
         nullptr, true, "90", "9000.00", "11.10", "1000.00", "1011.10", 9},
    };
    for (const auto& c : cases) {
        auto model = modelWith("10000.00", c.loanDay);
        // The change row in the table has no fee of its own, so the model supplies "0". Its days
        // come from the stored interest: 12 / (9000 * 0.05 / 365) = 9.73, cut to 9. Interest is
        // then worked out again as 11.10, which is why the stored 12 does not reappear.
        if (c.row->isEIPO()) model.applyHandingFee = "0";
        const auto figures = IpoDoveVideForm::caculate(*c.row, {c.financing, c.ratio, ""}, "KQLM", model);
        EXPECT_EQ(model.loanAmount, c.loan) << c.name;
        EXPECT_EQ(figures.interest, c.interest) << c.name;
        // The interest must agree in the returned figures and in the model, since the call writes
        // both.
        EXPECT_EQ(model.loanInterest, c.interest) << c.name;
        EXPECT_EQ(figures.userNeedCash, c.cash) << c.name;
        EXPECT_EQ(model.payable, c.payable) << c.name;
        EXPECT_EQ(figures.days, c.days) << c.name;
        EXPECT_EQ(model.loanRate, c.ratio) << c.name;
    }
    // The check box: the maximum ratio and type "2" on, "0" off.
    auto model = modelWith("10000.00");
    // The click returns the ratio to select and sets the loan type on the model. It does not
    // produce the figures; those come from a separate caculate call.
    EXPECT_EQ(IpoDoveVideForm::loanApplyButtonClick(true, *ipoRecord(offer), model), "90");
    EXPECT_EQ(model.loanType, "2");
    EXPECT_EQ(IpoDoveVideForm::loanApplyButtonClick(false, *ipoRecord(offer), model), "0");
    EXPECT_EQ(model.loanType, "0");
    // A zero amount gives zeros, never inf or nan.
    model = modelWith("0");
    const auto zero = IpoDoveVideForm::caculate(*ipoRecord(offer), {true, "90", ""}, "KQLM", model);
    // With nothing applied for, only the financing fee of 100 remains.
    EXPECT_EQ(zero.payable, "100.00");
    EXPECT_EQ(model.loanAmount, "0.00");
}

// For this broker code the fee depends on the loan type already in the model, so the order of
// calls matters: setItemData, then the check box click, then caculate.
TEST(IpoBrokerForms, FallbackFeeOfWJXFollowsTheApplicationKind) {
    const auto row = ipoRecord(
        {{"loanpercentage", "90"}, {"loaninterest", "0.05"}, {"loanamount", "100"}, {"cashamount", "50"}});
    auto model = modelWith("10000.00", "7");
    IpoDoveVideForm::setItemData(*row, "WJX", model);
    EXPECT_EQ(model.applyHandingFee, "50");
    // No click has set a loan type yet, so the fee of 50 stored by setItemData stays, and 10000 +
    // 50 is payable.
    auto figures = IpoDoveVideForm::caculate(*row, {false, "0", "50"}, "WJX", model);
    EXPECT_EQ(figures.payable, "10050.00");
    EXPECT_EQ(model.applyHandingFee, "50") << "type still empty: unchanged";
    // This sets the type to "2", which the next caculate needs in order to replace the fee of 50
    // with 100. The total is then 1000 + 8.63 + 100 = 1108.63.
    const std::string ratio = IpoDoveVideForm::loanApplyButtonClick(true, *row, model);
    figures = IpoDoveVideForm::caculate(*row, {true, ratio, "100"}, "WJX", model);
    EXPECT_EQ(model.applyHandingFee, "100");
    EXPECT_EQ(figures.payable, "1108.63");
    // A change whose row has no cash fee takes the fee field's text.
    const auto change = changeOf({{"applyfee", "30"}});
    auto changed = modelWith("10000.00", "7");
    IpoDoveVideForm::setItemData(*change, "WJX", changed);
    figures = IpoDoveVideForm::caculate(*change, {false, "0", "30"}, "WJX", changed);
    EXPECT_EQ(figures.payable, "10030.00");
    EXPECT_EQ(changed.applyHandingFee, "30");
}

// Covers two separate steps: finding the quantity the funds can buy, and the check made on
// confirming. The affordable quantity is stored in the model's payable field, so that field holds
// shares here and not money.
TEST(IpoBrokerForms, LedrinoxAffordableQuantityAndChecks) {
    const auto ascending = quantityTiers({{"1000", "5050.50"}, {"2000", "10101.00"}});
    // Deliberately out of order. With 20000 all three tiers are affordable and the answer is 1000,
    // the last match in the list, not the largest. With 3000 only the tier of 500 shares fits.
    const auto unordered = quantityTiers({{"2000", "10101.00"}, {"500", "2525.25"}, {"1000", "5050.50"}});
    struct Case {
        const char* funds;
        const ResEIpoDetailList::Tiers* tiers;
        const char* affordable;
    };
    const std::vector<Case> cases = {
        {"8000", &ascending, "1000"}, {"10101.00", &ascending, "2000"}, {"2,345,678.90", &ascending, "2000"},
        {"abc", &ascending, "0"},     {"20000", &unordered, "1000"},    {"3000", &unordered, "500"},
    };
    for (const auto& c : cases) {
        KQDoveVideIPOApplyViewModel model;
        // Funds equal to a tier's amount are enough, as 10101.00 shows. Grouping commas must be
        // read through: stopping at the first comma of "2,345,678.90" would leave 2 and make
        // nothing affordable.
        EXPECT_EQ(IpoLedrinoxForm::caculatePayable(c.funds, *c.tiers, model), c.affordable) << c.funds;
        EXPECT_EQ(model.payable, c.affordable);
    }
    KQDoveVideIPOApplyViewModel model;
    model.loanRate = "90";
    model.userNeedCash = "1010.10";
    // With a non-zero ratio the check compares own cash with the funds. The refusal repeats the
    // funds text as it was passed in, commas included, and equal values pass in the next check.
    EXPECT_EQ(IpoLedrinoxForm::confirmCheck(model, "1,000.00", "2000"),
              std::string(IpoLedrinoxForm::kTextFundsShort) + "1,000.00");
    EXPECT_EQ(IpoLedrinoxForm::confirmCheck(model, "1,010.10", "2000"), std::nullopt);
    // With ratio "0" the check turns to the quantity. Funds of "0" do not cause a refusal below,
    // which shows that cash is not compared on this path.
    model.loanRate = "0";
    model.applyQty = "3000";
    model.payable = "2000";
    EXPECT_EQ(IpoLedrinoxForm::confirmCheck(model, "0", "2000"),
              std::string(IpoLedrinoxForm::kTextQuantityTooHigh) + "2000");
    model.applyQty = "2000";
    EXPECT_EQ(IpoLedrinoxForm::confirmCheck(model, "0", "2000"), std::nullopt);
}

// The rate is a percentage here, so "3.5" must be divided by 100: 9090.90 * 0.035 * 8 / 365 =
// 6.97. Reading it as a fraction would give a hundred times as much.
TEST(IpoBrokerForms, LedrinoxFinancesAtTheMaximumWithAPercentRate) {
    const auto row = ipoRecord({{"loanpercentage", "90"},
                                {"loaninterest", "3.5"},
                                {"loan_day", "8"},
                                {"loanamount", "100"},
                                {"cashamount", "50"}});
    EXPECT_EQ(IpoLedrinoxForm::rateAndDaysText(*row), "3.5% | 8日");
    // Missing fields show as dashes and not as zeros, so an unknown rate cannot be mistaken for a
    // free loan.
    EXPECT_EQ(IpoLedrinoxForm::rateAndDaysText(*ipoRecord({})), "--% | --日");
    auto model = modelWith("10101.00");
    const std::string ratio = IpoLedrinoxForm::loanApplyButtonClick(true, *row, model);
    EXPECT_EQ(ratio, "90");
    EXPECT_EQ(model.loanType, "2");
    // Stands for the affordable quantity stored earlier. caculate must leave it alone, because the
    // confirmation check relies on it.
    model.payable = "2000";
    const auto figures = IpoLedrinoxForm::caculate(*row, true, ratio, model);
    EXPECT_EQ(model.loanAmount, "9090.90");
    EXPECT_EQ(figures.interest, "6.97");
    EXPECT_EQ(figures.userNeedCash, "1010.10");
    EXPECT_EQ(figures.fee, "100");
    EXPECT_EQ(model.payable, "2000") << "the payable carries the affordable quantity";
    // Without loan_day: no interest.
    const auto noDays = ipoRecord({{"loanpercentage", "90"}, {"loaninterest", "3.5"}});
    EXPECT_EQ(IpoLedrinoxForm::caculate(*noDays, true, "90", model).interest, "0.00");
}

// A ratio list in the record is used as it stands. A present but empty list is replaced by steps
// of 5 down from the maximum, while a missing list field gives no choices at all, so empty and
// absent must stay distinct.
TEST(IpoBrokerForms, ZVQRatioListsAndFigures) {
    struct Case {
        Fields row;
        std::vector<std::string> ratios;
    };
    std::vector<std::string> byFives;
    for (int ratio = 90; ratio >= 5; ratio -= 5)
        byFives.push_back(std::to_string(ratio));
    // The maximum of 92.5 loses its fraction first, so the steps are 92, 87 and so on down to 7,
    // not multiples of 5.
    std::vector<std::string> fromHalf;
    for (int ratio = 92; ratio >= 5; ratio -= 5)
        fromHalf.push_back(std::to_string(ratio));
    // The maximum is limited to 100 before the steps are built, which gives 20 entries for "1e9".
    std::vector<std::string> capped;
    for (int ratio = 100; ratio >= 5; ratio -= 5)
        capped.push_back(std::to_string(ratio));
    const std::vector<Case> cases = {
        {{{"other_loan_ratio", "30,50,70"}, {"loanpercentage", "90"}}, {"30", "50", "70"}},
        {{{"other_loan_ratio", ""}, {"loanpercentage", "90"}}, byFives},
        {{{"other_loan_ratio", ""}, {"loanpercentage", "92.5"}}, fromHalf},
        {{{"other_loan_ratio", ""}, {"loanpercentage", "4"}}, {}},
        {{{"loanpercentage", "90"}}, {}},
        // A hostile maximum does not fill the pop-up with millions of items.
        {{{"other_loan_ratio", ""}, {"loanpercentage", "1e9"}}, capped},
        {{{"other_loan_ratio", ""}, {"loanpercentage", "-20"}}, {}},
    };
    for (const auto& c : cases) {
        // The failure message reads the maximum with at(), which throws when the key is absent, so
        // every case needs a "loanpercentage".
        EXPECT_EQ(IpoZVQForm::ratios(*ipoRecord(c.row)), c.ratios) << c.row.at("loanpercentage");
    }
    EXPECT_EQ(byFives.size(), 18u);
    // The two dates are 31 days apart, far from the 7 in the model, so using the wrong source
    // would show in the figures: 8500 * 0.05 * 7 / 365 = 8.15, and 1500 + 8.15 + 50 = 1558.15.
    const auto row = ipoRecord({{"loaninterest", "0.05"},
                                {"loanamount", "50"},
                                {"cashamount", "20"},
                                {"stoptime", "2020/07/02"},
                                {"tradedate", "2020/08/02"}});
    auto model = modelWith("10000", "7");
    const auto figures = IpoZVQForm::caculate(*row, true, "85", model);
    EXPECT_EQ(figures.days, 7) << "loan_day first, whatever the dates say";
    EXPECT_EQ(model.loanAmount, "8500.00");
    EXPECT_EQ(figures.interest, "8.15");
    EXPECT_EQ(figures.userNeedCash, "1500.00");
    EXPECT_EQ(figures.payable, "1558.15");
    EXPECT_EQ(model.loanRate, "85");
    // Financing off shows "0": no loan, the cash fee.
    const auto cash = IpoZVQForm::caculate(*row, false, "0", model);
    EXPECT_EQ(cash.payable, "10020.00");
    // An empty pop-up counts as 0.
    EXPECT_EQ(IpoZVQForm::caculate(*row, true, "", model).interest, "0.00");
}

// Covers the interest tiers first, then application by ratio ("2"), by amount ("1") and in cash
// ("0"). In this form the loan type in the model and the input passed to caculate have to be set
// to match.
TEST(IpoBrokerForms, ZQKTierChoiceDaysAndModes) {
    // These words tell the two kinds of charge apart: the first marks a yearly percentage, the
    // second a flat price. A bare number such as "2" is treated as a percentage.
    const IpoZQKForm::TierWords words{"利率", "一口价 (港币)"};
    // The entry without a readable range is there to be skipped; its rate of 99 percent would
    // stand out if it were ever used.
    const auto tiers = loanTiers({{"0 - 100,000", "利率5%"},
                                  {"100,000 - 1,000,000", "利率3.5%"},
                                  {"no range", "利率99%"},
                                  {"1,000,000.01 - 5,000,000", "一口价 (港币)100"},
                                  {"5,000,000.01 - 9,000,000", "2"}});
    struct Case {
        double loan;
        int64_t days;
        const char* interest;
    };
    const std::vector<Case> cases = {
        {90000, 7, "86.30"},      {100000, 7, "95.89"} /* the upper bound belongs to the earlier tier */,
        {100000.5, 7, "67.12"},   {2000000, 7, "100.00"},
        {2000000, 300, "100.00"}, {6000000, 10, "3287.67"},
        {9500000, 7, "0.00"},     {-1, 7, "0.00"},
    };
    // For 90000 the first tier gives 90000 * 0.05 * 7 / 365 = 86.30, and 100000.5 moves to 3.5
    // percent for 67.12. The flat 100 stays the same for 7 and 300 days. A loan outside the tiers,
    // above or below, costs 0.
    for (const auto& c : cases) {
        EXPECT_EQ(IpoFormNumbers::twoDecimals(IpoZQKForm::tierInterest(tiers, c.loan, c.days, words)),
                  c.interest)
            << c.loan;
    }
    const auto row = ipoRecord({{"loanpercentage", "90"},
                                {"number_of_interest_days", "7"},
                                {"loanamount", "100"},
                                {"cashamount", "50"}});
    // By ratio.
    auto model = modelWith("100000");
    model.loanType = "2";
    // By ratio, the middle amount input may be empty because the loan follows from 90 percent of
    // 100000. The payable is 10000 own cash plus the fee of 100.
    auto figures = IpoZQKForm::caculate(*row, {true, "", "90"}, tiers, words, model);
    EXPECT_EQ(figures.loanAmountText, "90000.00");
    EXPECT_EQ(figures.userNeedCash, "10000.00");
    EXPECT_EQ(figures.interest, "86.30");
    EXPECT_EQ(figures.payable, "10100.00") << "the interest is not part of the payable";
    EXPECT_EQ(figures.days, 7);
    // By amount, with grouped digits.
    model.loanType = "1";
    // By amount, the loan is typed and the ratio is derived: 90,000 / 100000 = 90.00. The "0"
    // passed as ratio has no influence.
    figures = IpoZQKForm::caculate(*row, {true, "90,000", "0"}, tiers, words, model);
    EXPECT_EQ(figures.loanRateText, "90.00");
    EXPECT_EQ(model.loanRate, "90.00");
    EXPECT_EQ(figures.userNeedCash, "10000.00");
    // A zero amount by amount: ratio 0.00, never inf.
    model = modelWith("0");
    model.loanType = "1";
    figures = IpoZQKForm::caculate(*row, {true, "5000", "0"}, tiers, words, model);
    EXPECT_EQ(figures.loanRateText, "0.00");
    // Cash.
    model = modelWith("100000");
    model.loanType = "0";
    figures = IpoZQKForm::caculate(*row, {false, "", "0"}, tiers, words, model);
    EXPECT_EQ(figures.interest, "0.00");
    EXPECT_EQ(figures.payable, "100050.00");
    // A change without a day count takes the days its stored interest implies; a zero loan divides nothing.
    const auto change = changeOf({{"loan_fee", "8.63"}, {"loaninterest", "0.05"}, {"loanamount", "9000"}});
    model = modelWith("10000");
    model.applyHandingFee = "0";
    EXPECT_EQ(IpoZQKForm::caculate(*change, {true, "", "90"}, tiers, words, model).days, 6);
    const auto noLoan = changeOf({{"loan_fee", "8.63"}, {"loaninterest", "0.05"}, {"loanamount", "0"}});
    EXPECT_EQ(IpoZQKForm::caculate(*noLoan, {true, "", "90"}, tiers, words, model).days, 0);
}

// The purchasable shares come from the price and lot size and not from the tier amounts: 10000 /
// 3.1 = 3225.8, cut to whole lots of 1000 gives 3000, although no tier offers that number.
TEST(IpoBrokerForms, ZQKPurchasableShareAndRowTexts) {
    const auto tiers = quantityTiers({{"1000", "3131"}, {"5000", "15655"}});
    const auto small = quantityTiers({{"1000", "3131"}, {"2000", "6262"}});
    const auto row = ipoRecord({{"offerprice", "3.1"}, {"lot_size", "1000"}});
    struct Case {
        const char* usable;
        std::shared_ptr<TradeStuctData> row;
        const ResEIpoDetailList::Tiers* tiers;
        int64_t shares;
    };
    // The largest tier is the ceiling: the small list cuts 3000 to 2000, and an enormous balance
    // ends at 5000. Negative funds, a zero price or a missing lot size give 0, which also keeps
    // the division from running on zero.
    const std::vector<Case> cases = {
        {"10000", row, &tiers, 3000},
        {"10000", row, &small, 2000},
        {"-5000", row, &tiers, 0},
        {"1e300", row, &tiers, 5000},
        {"10000", ipoRecord({{"offerprice", "0"}, {"lot_size", "1000"}}), &tiers, 0},
        {"10000", ipoRecord({{"offerprice", "3.1"}}), &tiers, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IpoZQKForm::purchasable(c.usable, *c.row, *c.tiers), c.shares) << c.usable;
    // The fraction is dropped, not rounded, so 12.8 shows as 12%. An empty value shows dashes.
    EXPECT_EQ(IpoZQKForm::minLoanRateText(*ipoRecord({{"margin_rate_min", "12.8"}})), "12%");
    EXPECT_EQ(IpoZQKForm::minLoanRateText(*ipoRecord({{"margin_rate_min", ""}})), "--");
    // Two conditions must hold: the type must not be "F" and the maximum ratio must be above zero.
    // The same 50 percent is refused with "F" and accepted with "1".
    EXPECT_FALSE(IpoZQKForm::canFinance(*ipoRecord({{"loanpercentage", "50"}, {"financing_type", "F"}})));
    EXPECT_TRUE(IpoZQKForm::canFinance(*ipoRecord({{"loanpercentage", "50"}, {"financing_type", "1"}})));
    EXPECT_FALSE(IpoZQKForm::canFinance(*ipoRecord({{"loanpercentage", "0"}})));
    KQDoveVideIPOApplyViewModel model;
    model.userNeedCash = "100";
    model.applyHandingFee = "5";
    // For a change the payable is own cash plus the handling fee, 100 + 5.
    EXPECT_EQ(IpoZQKForm::changePayable(model), "105");
    EXPECT_EQ(IpoZQKForm::maxLoanAmount(std::string("10000"), *ipoRecord({{"loanpercentage", "90"}})),
              "9000.00");
}

// The rows are found by index, so their order is part of what is tested. Rows 5 to 8 hold the
// kind, ratio, loan and interest, and they depend on the loan type.
TEST(IpoBrokerForms, ZQKConfirmationRowsByKindOfApplication) {
    struct Case {
        const char* type;
        const char* qty;
        const char* ratio;
        const char* loan;
        std::vector<std::string> financing;  // kind, ratio, amount, interest
        const char* shares;
    };
    // Cash shows "不适用" in three rows even though the model still holds an interest of 3.21. Type
    // "1" hides its ratio of 50.00 but shows the loan, while type "2" shows both.
    const std::vector<Case> cases = {
        {"0", "20000", "", "", {"现金", "不适用", "不适用", "不适用"}, "20,000"},
        {"2", "1,500.5", "10", "0", {"融资", "10%", "0.00", "3.21"}, "1,500"},
        {"2", "1000", "90", "1200000.1", {"融资", "90%", "1,200,000.10", "3.21"}, "1,000"},
        {"1", "1000", "50.00", "5000", {"融资", "不适用", "5,000.00", "3.21"}, "1,000"},
    };
    for (const auto& c : cases) {
        KQDoveVideIPOApplyViewModel model;
        model.clean();
        model.stockCode = "08017";
        model.stockName = "富永能源";
        model.applyQty = c.qty;
        model.applyAmount = "10000.00";
        model.loanType = c.type;
        model.loanRate = c.ratio;
        model.loanAmount = c.loan;
        model.loanInterest = "3.21";
        model.applyHandingFee = "50";
        model.payable = "10050.00";
        const auto rows = IpoZQKConfirmTexts::values(model, 20261220);
        // Has to be ASSERT: it leaves the test when the count is wrong, whereas EXPECT would carry
        // on and index past the end of the vector.
        ASSERT_EQ(rows.size(), 11u);
        // Shares are grouped by thousands and lose their fraction, so "1,500.5" becomes "1,500".
        // The amount in the next row stays ungrouped.
        EXPECT_EQ(rows[2].text, c.shares) << c.qty;
        EXPECT_EQ(rows[3].text, "10000.00");
        EXPECT_EQ(rows[4].text, "2026-12-20");
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(rows[5 + i].text, c.financing[i]) << c.type << " row " << 5 + i;
        EXPECT_TRUE(rows[5].localized);
        EXPECT_EQ(rows[9].text, "50.00");
        EXPECT_EQ(rows[10].text, "10050.00");
    }
}

// Checks the inputs to this form's interest separately: available funds, the day count and the
// choice of band. The full figures follow in the next test.
TEST(IpoBrokerForms, WUEFundsPeriodDaysAndRatioBands) {
    const auto cash = ipoRecord({{"ipo_balance", "1000.10"}, {"margin_value", "500.2"}});
    struct FundsCase {
        const char* overflow;
        const char* margin;
        const char* shown;
    };
    // Collateral is added when overflow is "1" or "3", or when it is "0" and the margin flag is
    // "1": 1000.10 + 500.20 = 1500.30. An unknown code such as "9" counts the balance alone, even
    // with the flag set.
    const std::vector<FundsCase> funds = {
        {"1", "0", "1500.30"}, {"3", "1", "1500.30"}, {"0", "1", "1500.30"},
        {"2", "0", "1000.10"}, {"0", "0", "1000.10"}, {"9", "1", "1000.10"},
    };
    for (const auto& c : funds) {
        const auto row = ipoRecord({{"allow_overflow", c.overflow}, {"include_marginvalue", c.margin}});
        EXPECT_EQ(IpoWUEForm::availableFunds(*row, cash.get()), c.shown) << c.overflow << c.margin;
    }
    EXPECT_EQ(IpoWUEForm::availableFunds(*ipoRecord({{"allow_overflow", "2"}}), nullptr), "0");
    struct DaysCase {
        const char* begin;
        const char* end;
        int64_t days;
    };
    // Both end dates count, so 2 to 8 July is 7 days and a single date is 1. The span over the new
    // year gives 10 here. Order does not matter, and an empty or impossible date gives 0.
    const std::vector<DaysCase> days = {
        {"2020/07/02", "2020/07/08", 7},  {"2020/07/08", "2020/07/02", 7}, {"2020/07/02", "2020/07/02", 1},
        {"2019/12/30", "2020/01/08", 10}, {"", "2020/01/08", 0},           {"2020/13/40", "2020/01/08", 0},
    };
    for (const auto& c : days) {
        const auto row = ipoRecord({{"datebegins_sf", c.begin}, {"dateends_sf", c.end}});
        EXPECT_EQ(IpoWUEForm::interestDays(*row), c.days) << c.begin << " " << c.end;
    }
    const auto row = ipoRecord({{"loaninterest", "0.05"}});
    const auto bands = ratioBands({{"0.5", "0.9", "0.035"}, {"0.9", "1.0", "0.03"}});
    const auto overlapping = ratioBands({{"0.5", "1.0", "0.035"}, {"0.8", "1.0", "0.02"}});
    struct BandCase {
        const ResEIpoDetailList::Tiers* bands;
        double fraction;
        const char* interest;
    };
    const ResEIpoDetailList::Tiers none;
    // A band excludes its lower bound and includes its upper one. At 0.9 the rate is 0.035, so
    // 90000 * 0.035 * 7 / 365 = 60.41; without a match the row's 0.05 gives 86.30.
    const std::vector<BandCase> cases = {
        {&bands, 0.9, "60.41"},        // the upper bound belongs to the band
        {&bands, 0.5, "86.30"},        // the lower bound does not: the row's rate
        {&overlapping, 0.9, "34.52"},  // the later matching band wins
        {&none, 0.9, "86.30"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IpoFormNumbers::twoDecimals(IpoWUEForm::interest(*row, *c.bands, 90000, 7, c.fraction)),
                  c.interest)
            << c.fraction;
    }
}

// Both entry paths must use the same bands and fees. Unlike the tiered form above, the interest is
// part of the payable here: 10000 + 60.41 + 100 = 10160.41.
TEST(IpoBrokerForms, WUEByRatioAndByAmount) {
    const auto row = ipoRecord({{"loaninterest", "0.05"},
                                {"loanamount", "100"},
                                {"cashamount", "50"},
                                {"datebegins_sf", "2020/07/02"},
                                {"dateends_sf", "2020/07/08"}});
    const auto bands = ratioBands({{"0", "0.5", "0.038"}, {"0.5", "0.9", "0.035"}});
    auto model = modelWith("100000");
    // The amount path takes its loan ceiling from this text, percent sign included: 90 percent of
    // 100000 is 90000.00. A new model needs it set again, as done further down.
    model.maxLoanRate = "90%";
    auto figures = IpoWUEForm::caculate(*row, true, "90", bands, model);
    EXPECT_EQ(model.loanAmount, "90000.00");
    EXPECT_EQ(figures.interest, "60.41");
    EXPECT_EQ(figures.userNeedCash, "10000.00");
    EXPECT_EQ(figures.payable, "10160.41");
    EXPECT_EQ(model.loanRate, "90");
    // The typed loan gives 50000 / 100000 = 50.00 percent, and the fraction 0.5 belongs to the
    // lower band at 0.038: 50000 * 0.038 * 7 / 365 = 36.44.
    figures = IpoWUEForm::caculateAmountType(*row, true, "50000", bands, model);
    EXPECT_EQ(figures.maxLoanAmountText, "90000.00");
    EXPECT_EQ(model.loanRate, "50.00");
    EXPECT_EQ(figures.interest, "36.44") << "ratio 0.5 falls in the band that ends there";
    EXPECT_EQ(figures.userNeedCash, "50000.00");
    EXPECT_EQ(figures.payable, "50136.44");
    // Cash: ratio "0".
    figures = IpoWUEForm::caculate(*row, false, "0", bands, model);
    EXPECT_EQ(figures.payable, "100050.00");
    // A zero amount by amount: 0.00, never inf or nan.
    model = modelWith("0");
    model.maxLoanRate = "90%";
    figures = IpoWUEForm::caculateAmountType(*row, true, "5000", bands, model);
    EXPECT_EQ(model.loanRate, "0.00");
    EXPECT_EQ(figures.maxLoanAmountText, "0.00");
}

// Follows one application through its life: find the affordable tier, choose it, type a loan or
// ratio, check, and build the request. The fields object is shared by all these steps, so
// reordering them changes the later expectations.
TEST(IpoPublicOfferForm, AffordableTierFinancingAndChecks) {
    using Form = IpoPublicOfferForm;
    const auto ascending = quantityTiers({{"1000", "5000.00"}, {"2000", "10000.00"}, {"3000", "15000.00"}});
    // The search stops at the first tier that is too expensive. With 6000 the tier of 10000 comes
    // first, so the answer is "0.0" although the next tier would fit; the list has to arrive in
    // ascending order.
    const auto unordered = quantityTiers({{"2000", "10000.00"}, {"1000", "5000.00"}});
    struct Case {
        const char* balance;
        const ResEIpoDetailList::Tiers* tiers;
        const char* largest;
    };
    for (const auto& c : std::vector<Case>{{"12000.00", &ascending, "2000"},
                                           {"4000.00", &ascending, "0.0"},
                                           {"15000.00", &ascending, "3000"},
                                           {"6000.00", &unordered, "0.0"}}) {
        EXPECT_EQ(Form::largestAffordable(std::string(c.balance), *c.tiers), c.largest) << c.balance;
    }
    EXPECT_EQ(Form::largestAffordable(std::nullopt, ascending), "0.0");

    TradeEIPOData tier;
    tier.setApply_qty("2000");
    tier.setApply_amount("10000");
    Form::Fields fields;
    // Choosing the tier also sets maxLoan to 90 percent of its amount. The checks further down
    // still compare against that 9000.00.
    Form::chooseTier(tier, Form::Mode::Off, fields);
    EXPECT_EQ(fields.applyAmount, "10000.00");
    EXPECT_EQ(fields.maxLoan, "9000.00");
    EXPECT_EQ(fields.ownFunds, "10100.00");
    fields.loanAmount = "4500";
    // The typed field drives the other one: 4500 / 10000 = 45.00 percent, leaving 5500.00 of own
    // funds. Typing a ratio works the opposite way.
    Form::loanTyped(fields);
    EXPECT_EQ(fields.ratio, "45.00");
    EXPECT_EQ(fields.ownFunds, "5500.00");
    fields.ratio = "50";
    Form::ratioTyped(fields);
    EXPECT_EQ(fields.loanAmount, "5000.00");
    EXPECT_EQ(fields.ownFunds, "5000.00");
    Form::ratioMode(fields);
    EXPECT_EQ(fields.ratio, "90");
    EXPECT_EQ(fields.loanAmount, "9000.00");
    EXPECT_EQ(fields.ownFunds, "5000.00") << "own funds follow only a tier or typing";
    // A zero amount: ratio 0.00, never inf or nan.
    Form::Fields empty;
    empty.loanAmount = "100";
    Form::loanTyped(empty);
    EXPECT_EQ(empty.ratio, "0.00");

    struct CheckCase {
        const char* loan;
        const char* ratio;
        std::optional<std::string> refusal;
    };
    // Both limits are inclusive, so 9000 and 90 pass. When both are exceeded the loan text is
    // returned, so the loan is tested before the ratio. Empty inputs pass as no loan.
    for (const auto& c : std::vector<CheckCase>{{"9000.01", "10", std::string(Form::kTextLoanTooHigh)},
                                                {"100", "90.5", std::string(Form::kTextRatioTooHigh)},
                                                {"9000.01", "95", std::string(Form::kTextLoanTooHigh)},
                                                {"9000", "90", std::nullopt},
                                                {"", "", std::nullopt}}) {
        fields.loanAmount = c.loan;
        fields.ratio = c.ratio;
        EXPECT_EQ(Form::check(&tier, fields), c.refusal) << c.loan << " " << c.ratio;
    }
    // The last case left loan and ratio empty, which is accepted, so the refusals from here on can
    // only come from the tier.
    EXPECT_EQ(Form::check(nullptr, fields), std::string(Form::kTextNoTier)) << "no tier, no application";
    // A tier needs a readable, positive quantity and amount. Each pair spoils one side, or both in
    // the last case, and is refused just like a missing tier.
    for (const auto& [qty, amount] : std::vector<std::pair<const char*, const char*>>{
             {"many", "5050.50"}, {"1000", "lots"}, {"-1000", "5050.50"}, {"1000", "-5050.50"}, {"", ""}}) {
        TradeEIPOData hostile;
        hostile.setApply_qty(std::string(qty));
        hostile.setApply_amount(std::string(amount));
        EXPECT_EQ(Form::check(&hostile, fields), std::string(Form::kTextNoTier)) << qty << " " << amount;
    }

    IpoSession::Ready ready;
    ready.org = "KQLM";
    ready.account = std::make_shared<UserTradeAccountInfor>();
    ready.account->setTradeaccount("80000001");
    const auto offer = ipoRecord({{"market_code", "HKG"}});
    fields.loanAmount = "4500";
    fields.ratio = "45";
    // The loan inputs "4500" and "45" are normalised to two decimals, while the tier's quantity
    // and amount go out as stored. The tier's amount travels as order_fee, and apply_amount stays
    // unset.
    auto request = Form::request(ready, *offer, tier, true, fields, "08017");
    EXPECT_EQ(request->loan_type(), "1");
    EXPECT_EQ(request->loan_ratio(), "45.00");
    EXPECT_EQ(request->loan_amount(), "4500.00");
    EXPECT_EQ(request->order_qty(), "2000");
    EXPECT_EQ(request->order_fee(), "10000");
    EXPECT_EQ(request->stock_code(), "08017");
    EXPECT_EQ(request->apply_amount(), std::nullopt);
    // With financing off, the loan and ratio still in the fields must not leak into the request;
    // all three loan values become "0".
    request = Form::request(ready, *offer, tier, false, fields, "08017");
    EXPECT_EQ(request->loan_type(), "0");
    EXPECT_EQ(request->loan_ratio(), "0");
    EXPECT_EQ(request->loan_amount(), "0");
}

// A refusal stops the application, while a notice only accompanies it. The outcome depends on the
// overflow code, the collateral flag and where the payable lies against 1000 and 1500.
TEST(IpoWUEFundsCheck, DecisionTableOfOverflowCollateralAndAmounts) {
    using Check = IpoWUEFundsCheck;
    const std::string collateral(Check::kNoticeCollateral);
    const std::string shortfall(Check::kNoticeShortfall);
    const std::string overspent(Check::kTextOverspent);
    struct Case {
        const char* overflow;
        const char* margin;
        const char* payable;
        std::optional<std::string> refusal;
        std::vector<std::string> notices;
    };
    // Balance 1000, collateral 500.
    const std::vector<Case> cases = {
        {"0", "1", "900", std::nullopt, {}},
        {"0", "1", "1000", std::nullopt, {}},
        {"0", "1", "1000.01", std::nullopt, {collateral}},
        {"0", "1", "1500", std::nullopt, {collateral}},
        {"0", "1", "1500.01", overspent, {}},
        {"2", "0", "1000", std::nullopt, {}},
        {"2", "0", "1000.01", overspent, {}},
        {"1", "1", "1000", std::nullopt, {}},
        {"1", "1", "1200", std::nullopt, {collateral}},
        {"3", "1", "1500", std::nullopt, {collateral}},
        {"3", "1", "1500.01", std::nullopt, {shortfall}},
        {"1", "0", "1000", std::nullopt, {}},
        {"3", "0", "1000.01", std::nullopt, {shortfall}},
        {"", "1", "1000.01", overspent, {}},
        {"X", "1", "1000", std::nullopt, {}},
        {"0", "1", "not a number", overspent, {}},
    };
    const auto cash = ipoRecord({{"ipo_balance", "1000.00"}, {"margin_value", "500"}});
    for (const auto& c : cases) {
        KQDoveVideIPOApplyViewModel model;
        model.clean();
        // Marks a cash application, so the ratio check has no part in the table's results.
        model.loanType = "0";
        model.payable = c.payable;
        const auto row = ipoRecord({{"allow_overflow", c.overflow}, {"include_marginvalue", c.margin}});
        const auto decision = Check::check(model, *row, cash.get());
        EXPECT_EQ(decision.refusal, c.refusal) << c.overflow << c.margin << " " << c.payable;
        EXPECT_EQ(decision.notices, c.notices) << c.overflow << c.margin << " " << c.payable;
    }
    // The ratio comes first; no cash record is no funds.
    KQDoveVideIPOApplyViewModel model;
    model.clean();
    model.loanType = "2";
    model.loanRate = "95";
    model.maxLoanRate = "90%";
    // A payable of 1 is well within the funds, so the refusal below can only come from the ratio,
    // 95 against the "90%" maximum.
    model.payable = "1";
    const auto row = ipoRecord({{"allow_overflow", "1"}, {"include_marginvalue", "1"}});
    EXPECT_EQ(Check::check(model, *row, cash.get()).refusal, std::string("融资比例不能大于最大融资比例"));
    // A ratio equal to the maximum passes, so the check goes on to the funds. Without a cash
    // record these count as zero, and even a payable of 1 is too much.
    model.loanRate = "90";
    EXPECT_EQ(Check::check(model, *ipoRecord({{"allow_overflow", "0"}}), nullptr).refusal, overspent);
}

}  // namespace
}  // namespace kq::test
