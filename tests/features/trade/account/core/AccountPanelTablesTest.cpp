/*
 * Checks the account panel's captions and values, the number parsing behind them, and the currency
 * and account choices, without a broker connection. Most tests are case tables that build a fresh
 * model, feed it a cash row and compare whole lists of row texts. Where one model goes through
 * several calls, the order matters, because what an earlier call left in the rows is part of the
 * check. The currency tests also set the current broker in the shared AppUser and clear it
 * afterwards.
 */
#include "features/trade/account/core/AccountChoices.h"
#include "features/trade/account/core/AccountFigures.h"
#include "features/trade/account/core/AccountPanelModel.h"
#include "foundation/AppUser.h"
#include "platform/Bundle.h"
#include "trade/brokers/TraderTools.h"

#include <gtest/gtest.h>

#include <map>

namespace kq::test {
namespace {

using Set = AccountPanelModel::CaptionSet;

// Builds a cash row from field names and texts. Fields that are not named stay unset, which
// differs from an empty text; the tests for a missing account type or a missing ratio depend on
// that.
std::shared_ptr<TradeStuctData> cashRow(const std::map<std::string, std::string>& fields) {
    auto row = std::make_shared<TradeStuctData>();
    // Maps each name to a pointer to its setter, so a new field needs one more entry here before a
    // test can use it.
    const std::map<std::string, void (TradeStuctData::*)(std::optional<std::string>)> setters{
        {"ccy_code", &TradeStuctData::setCcy_code},
        {"balance", &TradeStuctData::setBalance},
        {"avail_balance", &TradeStuctData::setAvail_balance},
        {"usable_bal", &TradeStuctData::setUsable_bal},
        {"frozen_bal", &TradeStuctData::setFrozen_bal},
        {"withdraw", &TradeStuctData::setWithdraw},
        {"enable_balance_base", &TradeStuctData::setEnable_balance_base},
        {"market_value", &TradeStuctData::setMarket_value},
        {"asset", &TradeStuctData::setAsset},
        {"margin_value", &TradeStuctData::setMargin_value},
        {"credit_value", &TradeStuctData::setCredit_value},
        {"loan", &TradeStuctData::setLoan},
        {"ipo", &TradeStuctData::setIpo},
        {"balance_wait_deal", &TradeStuctData::setBalance_wait_deal},
        {"account_type", &TradeStuctData::setAccount_type},
        {"equity", &TradeStuctData::setEquity},
        {"totalHoldingBalance", &TradeStuctData::setTotalHoldingBalance},
        {"marketValue", &TradeStuctData::setMarketValue},
        {"riskStatusCode", &TradeStuctData::setRiskStatusCode},
        {"riskStatusName", &TradeStuctData::setRiskStatusName},
        {"debitBalance", &TradeStuctData::setDebitBalance},
        {"callMarginCall", &TradeStuctData::setCallMarginCall},
        {"onWayBalance", &TradeStuctData::setOnWayBalance},
        {"fundMarketValue", &TradeStuctData::setFundMarketValue},
        {"bondMarketValue", &TradeStuctData::setBondMarketValue},
        {"fundBondMarketValue", &TradeStuctData::setFundBondMarketValue},
        {"anticipatedInterest", &TradeStuctData::setAnticipatedInterest},
        {"mortgageMarketValue", &TradeStuctData::setMortgageMarketValue},
        {"creditRatio", &TradeStuctData::setCreditRatio},
        {"marginRatioYear", &TradeStuctData::setMarginRatioYear},
    };
    // at() throws on a name the table lacks, so a misspelt field fails the test instead of
    // silently staying unset.
    for (const auto& [name, value] : fields)
        ((*row).*setters.at(name))(value);
    return row;
}

// Every field of a cash row set to a distinct figure, so a case table can name the source of each value.
std::shared_ptr<TradeStuctData> numberedRow() {
    // The account type, risk status, credit ratio and yearly margin ratio are not set here; tests
    // that need them add them. The holding balance is the one negative figure, so the row that
    // shows it can also prove the stored sign.
    return cashRow({{"ccy_code", "HKD"},
                    {"balance", "1"},
                    {"avail_balance", "2"},
                    {"usable_bal", "3"},
                    {"frozen_bal", "4"},
                    {"withdraw", "5"},
                    {"enable_balance_base", "6"},
                    {"market_value", "7"},
                    {"asset", "8"},
                    {"margin_value", "9"},
                    {"credit_value", "10"},
                    {"loan", "11"},
                    {"ipo", "12"},
                    {"balance_wait_deal", "13"},
                    {"equity", "14"},
                    {"totalHoldingBalance", "-15"},
                    {"marketValue", "16"},
                    {"debitBalance", "17"},
                    {"callMarginCall", "18"},
                    {"onWayBalance", "19"},
                    {"fundMarketValue", "20"},
                    {"bondMarketValue", "21"},
                    {"fundBondMarketValue", "22"},
                    {"anticipatedInterest", "23"},
                    {"mortgageMarketValue", "24"}});
}

// Leaves the rest of the context at its defaults, for tests where only the broker decides the
// outcome.
AccountPanelModel::FillContext orgOnly(const char* org) {
    AccountPanelModel::FillContext context;
    context.org = org;
    return context;
}

// The header takes index 0, so index n is the caption of panel row n. The model counts its rows
// from 1.
std::vector<std::string> captions(const AccountPanelModel& model) {
    std::vector<std::string> texts{model.headerCaption()};
    for (size_t row = 1; row <= AccountPanelModel::kRows; ++row)
        texts.push_back(model.row(row).caption);
    return texts;
}

// Row n lands at index n - 1 here, unlike in captions(), because there is no header value.
std::vector<std::string> values(const AccountPanelModel& model, size_t last = 8) {
    std::vector<std::string> texts;
    for (size_t row = 1; row <= last; ++row)
        texts.push_back(model.row(row).value);
    return texts;
}

TEST(AccountPanelCaptionsTest, EachFamilyWritesItsSetAndEmptiesTheRowsItClears) {
    struct Case {
        const char* org;
        std::vector<std::string> rows;  // header, then rows 1 to 8
    };
    const std::vector<Case> cases{
        {"ZVQ",
         {"币        种:", "资产总值:", "总  市  值:", "持仓盈亏:", "购  买  力:", "账面金额:", "可取资金:",
          "冻结资金:", ""}},
        {"WJX",
         {"币        种:", "资产总值:", "总  市  值:", "持仓盈亏:", "购  买  力:", "账面金额:", "可取资金:",
          "冻结资金:", ""}},
        {"WUE",
         {"币        种:", "现        金:", "市        值:", "资产净值:", "购  买  力:", "可取资金:",
          "冻结资金:", "", ""}},
        {"QVB",
         {"币        种:", "资产总值:", "总  市  值:", "按揭价值:", "可用购买:", "已用购买:", "现金结余:",
          "购买限额:", "贷款限额:"}},
        {"YRV",
         {"币        种:", "资产总值:", "总  市  值:", "按揭价值:", "购  买  力:", "信用额度:", "可取余额:",
          "", ""}},
    };
    for (const Case& c : cases) {
        AccountPanelModel model;
        model.changeStaticLabel2NormalForOrg(c.org);
        auto shown = captions(model);
        // Keeps the header and rows 1 to 8, the part the case table describes; the captions of
        // later rows are not compared here.
        shown.resize(9);
        EXPECT_EQ(shown, c.rows) << c.org;
        // Only the loan row's caption skips the string table.
        EXPECT_EQ(model.row(8).literal, std::string(c.org) == "QVB") << c.org;
    }
    // The filler runs before the captions are set, so an emptied value can be told from one that
    // was never written.
    AccountPanelModel yrv;
    yrv.p_comm_fillValue2TextField(numberedRow().get(), orgOnly("YRV"));
    yrv.changeStaticLabel2NormalForOrg("YRV");
    EXPECT_EQ(yrv.row(7).value, "");  // the set leaves row 7's value, the filler empties it
    AccountPanelModel wue;
    // Filling as ZVQ first puts a figure in row 7, a row the WUE set does not use. Switching to
    // WUE has to clear it, or the old broker's figure would stay under a blank caption.
    wue.p_comm_fillValue2TextField(numberedRow().get(), orgOnly("ZVQ"));
    wue.changeStaticLabel2NormalForOrg("WUE");
    EXPECT_EQ(wue.row(7).value, "");
    EXPECT_EQ(wue.row(6).value, "3.00");  // set captions never touch other values
}

TEST(AccountPanelCaptionsTest, MarketBrokerSetsCoverTheirRowsAndTheArrow) {
    struct Case {
        Set set;
        size_t row;
        std::string caption;
    };
    const std::vector<Case> cases{
        {Set::HK, 0, "市        场:"},
        {Set::HK, 8, "在途现金:"},
        {Set::US, 8, "债券市值:"},
        {Set::A, 7, "在途现金:"},
        {Set::A, 8, ""},
        {Set::MaZhan, 1, "净   资  产:"},
        {Set::MaZhan, 4, "风险等级:"},
        {Set::MaZhan, 16, "融资利率:"},
        {Set::MaZhan, 10, "IPO在途:"},
    };
    for (const Case& c : cases) {
        AccountPanelModel model;
        model.applyCaptionSet(c.set);
        // Row 0 in the table is the header, which captions() puts at index 0.
        EXPECT_EQ(captions(model)[c.row], c.caption) << static_cast<int>(c.set) << " row " << c.row;
    }
    // One model goes through the calls below in order, because the checks are about what each call
    // leaves from the one before.
    AccountPanelModel model;
    model.applyCaptionSet(Set::MaZhan);
    EXPECT_TRUE(model.arrowVisible());
    model.applyCaptionSet(Set::US);
    EXPECT_TRUE(model.arrowVisible());             // the market sets leave the arrow
    EXPECT_EQ(model.row(9).caption, "可用现金:");  // and rows 9 to 16
    // For JQW this call blanks the captions of the rows and hides the arrow but keeps the market
    // header. The captions come back only when a fill brings a row with an account type, as the
    // margin and cash test shows.
    model.changeStaticLabel("JQW", 1);
    EXPECT_FALSE(model.arrowVisible());
    for (size_t row = 1; row <= AccountPanelModel::kRows; ++row)
        EXPECT_EQ(model.row(row).caption, "");
    EXPECT_EQ(model.headerCaption(), "市        场:");
    // With index 2, ZVQ gets the row 7 caption of set A, where its plain set has "冻结资金:".
    model.changeStaticLabel("ZVQ", 2);
    EXPECT_EQ(model.row(7).caption, "在途现金:");
}

TEST(AccountPanelFillersTest, EachFamilyWritesItsFiguresIntoItsRows) {
    struct Case {
        const char* org;
        bool zuvaRozar;
        std::vector<std::string> rows;  // rows 1 to 8 after the filler, from "--"
    };
    // The figures lead back to numberedRow. For ZVQ, 2.00 is avail_balance and 4.00 is frozen_bal,
    // while row 6 changes from usable_bal (3) to balance (1) when zuvaRozar is set. WJX differs
    // from ZVQ in row 5, which takes withdraw (5). A "--" is a row the filler did not write; an
    // empty text is a row it cleared.
    const std::vector<Case> cases{
        // Row 1 is row 2 read back ("--": 0) plus the balance.
        {"ZVQ", false, {"1.00", "--", "--", "2.00", "1.00", "3.00", "4.00", "--"}},
        {"ZVQ", true, {"1.00", "--", "--", "2.00", "1.00", "1.00", "4.00", "--"}},
        {"WJX", false, {"1.00", "--", "--", "2.00", "5.00", "3.00", "4.00", "--"}},
        {"QVB", false, {"1.00", "7.00", "9.00", "3.00", "4.00", "1.00", "2.00", "11.00"}},
        {"YRV", false, {"--", "--", "9.00", "2.00", "10.00", "5.00", "", ""}},
    };
    for (const Case& c : cases) {
        AccountPanelModel model;
        AccountPanelModel::FillContext context;
        context.org = c.org;
        context.zuvaRozar = c.zuvaRozar;
        model.fill(numberedRow().get(), context);
        EXPECT_EQ(values(model), c.rows) << c.org << " " << c.zuvaRozar;
    }
    // Without a cash row, rows 1 to 8 become empty and rows 9 to 16 keep their initial "--". A
    // missing row must not show as zeros, which would read as a real balance.
    AccountPanelModel none;
    none.fill(nullptr, orgOnly("ZVQ"));
    EXPECT_EQ(values(none, 16), std::vector<std::string>({"", "", "", "", "", "", "", "", "--", "--", "--",
                                                          "--", "--", "--", "--", "--"}));
}

TEST(AccountPanelFillersTest, MultiCurrencyBaseItemOrCurrencyReply) {
    AccountPanelModel::FillContext context;
    context.org = "WUE";
    context.baseCurrencyTitle = "BASE";
    // The chosen title equals the base currency title, so the figures come from the cash row and
    // no currency list is needed.
    context.popUpTitle = "BASE";
    AccountPanelModel base;
    base.fill(numberedRow().get(), context);
    // The last figure, 17.00, equals frozen_bal 4 plus balance_wait_deal 13.
    EXPECT_EQ(values(base, 6), std::vector<std::string>({"1.00", "7.00", "8.00", "6.00", "5.00", "17.00"}));

    auto entry = std::make_shared<KQCurrencyInlist>();
    entry->setCcy_code("HKD");
    entry->setCash("100");
    entry->setMarket_value("200");
    entry->setAsset("300");
    entry->setGf_fetch_balance_t("400");
    entry->setFrozen_balance("1.5");
    entry->setBalance_wait_deal("2.25");
    // The title is no longer the base one, so the filler looks for the entry whose code belongs to
    // this currency name, here HKD.
    context.popUpTitle = "港币";
    context.currencyList = KQCurrencyRes::List{entry};
    AccountPanelModel listed;
    listed.fill(numberedRow().get(), context);
    // Row 6 is the sum of frozen and waiting money, 1.5 + 2.25 = 3.75. Row 4 still shows 6.00, the
    // cash row's enable_balance_base, although an entry was found.
    EXPECT_EQ(values(listed, 6),
              std::vector<std::string>({"100.00", "200.00", "300.00", "6.00", "400.00", "3.75"}));

    // A currency the reply lacks: zeros, the buying power still from the cash row.
    context.currencyList = KQCurrencyRes::List{};
    AccountPanelModel missing;
    missing.fill(numberedRow().get(), context);
    EXPECT_EQ(values(missing, 6), std::vector<std::string>({"0.00", "0.00", "0.00", "6.00", "0.00", "0.00"}));
}

TEST(AccountPanelFillersTest, MarketBrokerMarginAndCashRows) {
    AccountPanelModel::FillContext context;
    context.org = "JQW";
    auto margin = numberedRow();
    // Type "1" makes the filler use the sixteen margin rows; type "0" further down makes it use
    // the eight cash rows.
    margin->setAccount_type("1");
    margin->setRiskStatusCode("A");
    margin->setRiskStatusName("B");
    margin->setCreditRatio("0.1234");
    margin->setMarginRatioYear("5.5% p.a.");
    AccountPanelModel model;
    model.fill(margin.get(), context);
    // Row 4 joins the risk code and name with a colon. The credit ratio 0.1234 is shown as a
    // percentage, 12.34%, while the yearly margin ratio is passed through as text.
    EXPECT_EQ(values(model, 16), std::vector<std::string>({"14.00", "-15.00", "16.00", "A:B", "5.00", "17.00",
                                                           "2.00", "18.00", "3.00", "19.00", "22.00", "23.00",
                                                           "24.00", "10.00", "12.34%", "5.5% p.a."}));
    // No caption call came before, so the fill itself applied the margin captions and showed the
    // arrow.
    EXPECT_EQ(model.row(1).caption, "净   资  产:");
    EXPECT_TRUE(model.arrowVisible());
    // The same model is filled again, so a skipped write would leave "A:B" and "12.34%" on show.
    // Without the name, row 4 goes empty even though the code is still set.
    margin->setRiskStatusName(std::nullopt);
    margin->setCreditRatio(std::nullopt);
    model.fill(margin.get(), context);
    EXPECT_EQ(model.row(4).value, "");
    EXPECT_EQ(model.row(15).value, "");

    // A cash account on the US market folds an unfolded panel and keeps the margin captions below row 8.
    auto cash = numberedRow();
    cash->setAccount_type("0");
    // Unfolded first, so that the fold made by the fill can be seen.
    model.setUnfold(true);
    context.selectedIndex = 1;
    model.fill(cash.get(), context);
    EXPECT_FALSE(model.unfold());
    EXPECT_EQ(model.row(8).caption, "债券市值:");
    EXPECT_EQ(model.row(9).caption, "可用现金:");
    EXPECT_EQ(values(model), std::vector<std::string>(
                                 {"8.00", "-15.00", "1.00", "3.00", "4.00", "16.00", "20.00", "21.00"}));
    // Stops the test before an empty optional is dereferenced. The sign is negative because
    // totalHoldingBalance is -15.
    ASSERT_TRUE(model.row(2).signValue);
    EXPECT_LT(*model.row(2).signValue, 0);
    // The on-way balance, 19, sits in row 7 for index 2 and in row 8 for index 0. Row 8 must be
    // emptied for index 2, or the bond value of the previous fill would remain.
    context.selectedIndex = 2;
    model.fill(cash.get(), context);
    EXPECT_EQ(model.row(7).value, "19.00");
    EXPECT_EQ(model.row(8).value, "");
    context.selectedIndex = 0;
    model.fill(cash.get(), context);
    EXPECT_EQ(model.row(8).value, "19.00");

    // Without an account type the captions stay and the values are written as for a cash account.
    AccountPanelModel untyped;
    untyped.changeStaticLabel("JQW", 0);
    untyped.fill(numberedRow().get(), context);
    EXPECT_EQ(untyped.row(1).caption, "");
    EXPECT_EQ(untyped.row(1).value, "8.00");
}

TEST(AccountPanelMarketValueTest, RatesDivideAndProfitFlashesOnRealChange) {
    AccountPanelModel::ValueContext context;
    context.org = "ZVQ";
    context.currencyCode = "USD";
    struct RateCase {
        std::optional<std::string> rate;
        std::string shown;
    };
    // The amount is divided by the rate, 780 / 7.8 = 100. A zero, empty or missing rate leaves 780
    // as it is, which avoids a division by zero.
    for (const RateCase& c : std::vector<RateCase>{
             {"7.8", "100.00"}, {"0", "780.00"}, {"", "780.00"}, {std::nullopt, "780.00"}}) {
        // A new map for each case, so that the rate of the previous case cannot leak into the one
        // without a rate.
        context.rates = ResQueryFundingcurrency::RateMap{};
        if (c.rate) (*context.rates)["USD"] = *c.rate;
        AccountPanelModel model;
        model.SetMarketValue("780", "--", "", context);
        EXPECT_EQ(model.row(2).value, c.shown) << c.rate.value_or("none");
    }

    context.rates.reset();
    // One model is used for the whole sequence, since each profit is compared with the one the row
    // already shows.
    AccountPanelModel model;
    struct Step {
        std::string profit;
        std::optional<bool> flash;
        std::string shown;
    };
    // True is a rise, false a fall, and no value means no flash. The comparison uses the rounded
    // text in the row: 12.346 after "12.35" is a fall of 0.004 and flashes, though the text stays
    // the same, while a difference of 0.0005 does not. Moving to or from zero does not flash
    // either.
    const std::vector<Step> steps{
        {"12.5", std::nullopt, "12.50"},  // from "--": no flash
        {"12.5005", std::nullopt, "12.50"}, {"10", false, "10.00"},
        {"12.35", true, "12.35"},           {"12.346", false, "12.35"},    // 12.35 read back differs by 0.004
        {"12.3505", std::nullopt, "12.35"},                                // by 0.0005
        {"0", std::nullopt, "0.00"},        {"5", std::nullopt, "5.00"}};  // from 0: no flash
    for (const Step& step : steps) {
        EXPECT_EQ(model.SetMarketValue("--", step.profit, "", context), step.flash) << step.profit;
        EXPECT_EQ(model.row(3).value, step.shown);
    }
    ASSERT_TRUE(model.row(3).signValue);
    EXPECT_GT(*model.row(3).signValue, 0);
    // The profit is kept as the text that was passed in, not as the formatted "5.00".
    EXPECT_EQ(model.profitValue(), "5");
}

TEST(AccountPanelMarketValueTest, TotalAssetsAddTheCashRowAndFamiliesDiffer) {
    AccountPanelModel::ValueContext context;
    context.org = "ZVQ";
    context.currencyCode = "HKD";
    // The ipo amount is there to separate the families: ZVQ leaves it out of the total, QVB adds
    // it.
    context.cash["HKD"] = cashRow({{"balance", "0.55"}, {"ipo", "100"}});
    AccountPanelModel normal;
    normal.SetMarketValue("20000000", "1", "", context);
    // 20000000 + 0.55 needs more digits than a float holds, so the cents would be lost if the sum
    // were made in single precision.
    EXPECT_EQ(normal.row(1).value, "20000000.55");

    context.org = "QVB";
    AccountPanelModel qvb;
    qvb.SetMarketValue("10", "1", "", context);
    // Market value 10, balance 0.55 and ipo 100 add up to 110.55.
    EXPECT_EQ(qvb.row(1).value, "110.55");
    EXPECT_EQ(qvb.row(3).value, "--");  // the margin row is not the profit for this family
    // With no cash row for the currency the market value is still written, but the total stays
    // empty instead of showing a partial sum.
    context.cash.clear();
    AccountPanelModel qvbNoRow;
    qvbNoRow.fill(nullptr, orgOnly("QVB"));
    qvbNoRow.SetMarketValue("10", "1", "", context);
    EXPECT_EQ(qvbNoRow.row(2).value, "10.00");
    EXPECT_EQ(qvbNoRow.row(1).value, "");

    context.org = "WUE";
    context.popUpTitle = "港币";
    AccountPanelModel wue;
    // Filled as ZVQ to give row 7 a figure. For WUE the market value call then clears that row and
    // stores nothing, so row 2 keeps its "--".
    wue.fill(numberedRow().get(), orgOnly("ZVQ"));
    wue.SetMarketValue("10", "1", "", context);
    EXPECT_EQ(wue.row(7).value, "");
    EXPECT_EQ(wue.row(2).value, "--");
    EXPECT_TRUE(wue.marketValue().empty());

    context.org = "JQW";
    // This family takes its market value from the cash row, so the call neither writes row 2 nor
    // reports a flash.
    AccountPanelModel jqw;
    EXPECT_EQ(jqw.SetMarketValue("10", "1", "", context), std::nullopt);
    EXPECT_EQ(jqw.row(2).value, "--");

    // The book balance found empty asks for a refill from the cash row.
    context.org = "ZVQ";
    AccountPanelModel emptied;
    // Filling from a null row empties the book balance, which is the state that triggers the
    // callback.
    emptied.fill(nullptr, orgOnly("ZVQ"));
    int refills = 0;
    emptied.SetMarketValue("1", "1", "", context, [&] { ++refills; });
    EXPECT_EQ(refills, 1);
}

TEST(AccountFiguresTest, TextsCountByTheirLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Leading spaces, a plus sign and an exponent are accepted, and reading stops at the first
    // character that does not fit, so "-2.5x" gives -2.5. Text without a leading number counts as
    // 0.
    for (const Case& c : std::vector<Case>{{"12.5", 12.5},
                                           {" 7", 7},
                                           {"+3", 3},
                                           {"-2.5x", -2.5},
                                           {"--", 0},
                                           {"", 0},
                                           {"abc", 0},
                                           {"1e3", 1000}}) {
        EXPECT_DOUBLE_EQ(AccountFigures::doubleOf(c.text), c.value) << c.text;
    }
    // -0.125 is exact in binary and so a true tie; it goes to the even digit, -0.12, and not to
    // -0.13.
    EXPECT_EQ(AccountFigures::format2(-0.125), "-0.12");
    // Panel text may hold thousands separators, which must be dropped: the leading number of
    // "1,234.50" alone would be 1.
    EXPECT_DOUBLE_EQ(AccountFigures::readBack("1,234.50"), 1234.5);
    EXPECT_DOUBLE_EQ(AccountFigures::readBack("--"), 0);
}

// The current broker lives in a process-wide object, so it is set before each test and cleared
// after it, to keep it from reaching other tests.
class CurrencyChoiceTest : public ::testing::Test {
protected:
    void SetUp() override { AppUser::defaultUser().setCurrTradeOrg(std::string("ZVQ")); }
    void TearDown() override { AppUser::defaultUser().setCurrTradeOrg(std::nullopt); }

    static ResQueryCash reply(const std::vector<std::string>& codes) {
        ResQueryCash cash;
        TradeRecords records;
        ResQueryCash::CurrencyMap map;
        for (const auto& code : codes) {
            auto row = cashRow({{"ccy_code", code}});
            records.push_back(row);
            // A repeated code overwrites its map entry but still adds a record, so HKD, USD, USD
            // gives three records and two map entries. That is how a test makes an inconsistent
            // reply.
            map[code] = row;
        }
        cash.setRecords(records);
        cash.setCurrenyMap(map);
        return cash;
    }
};

TEST_F(CurrencyChoiceTest, KeepsAChoiceThatStillNamesARowOfAConsistentReply) {
    const std::string usd = TraderTools::getDefineToCurrencyName("USD");
    const std::string hkd = TraderTools::getDefineToCurrencyName("HKD");
    struct Case {
        const char* org;
        std::string title;
        size_t items;
        std::vector<std::string> codes;
        bool keep;
    };
    // The title and the item count describe the list now on screen. A choice is dropped when its
    // title is empty, when nothing is listed yet, or when its currency is not in the reply.
    const std::vector<Case> cases{
        {"ZVQ", usd, 2, {"HKD", "USD"}, true},
        {"ZVQ", usd, 2, {"HKD", "USD", "CNY"}, true},   // a new currency waits for a later rebuild
        {"ZVQ", usd, 2, {"HKD", "USD", "USD"}, false},  // two rows of one currency: the counts differ
        {"ZVQ", usd, 2, {"HKD"}, false},
        {"ZVQ", "", 2, {"HKD", "USD"}, false},
        {"ZVQ", usd, 0, {"HKD", "USD"}, false},
    };
    for (const Case& c : cases) {
        const auto decision = AccountChoices::decideCurrency(c.org, {c.title, c.items}, reply(c.codes));
        EXPECT_EQ(decision.keep, c.keep) << c.title << " " << c.codes.size();
        // The code is compared only for a kept choice, because a rebuild picks a code of its own.
        if (c.keep) {
            EXPECT_EQ(decision.code, "USD");
        }
    }
    // A rebuild lists the currencies in the order of the reply's records and selects the first
    // one.
    const auto rebuilt = AccountChoices::decideCurrency("ZVQ", {"", 0}, reply({"HKD", "USD"}));
    EXPECT_EQ(rebuilt.items, std::vector<std::string>({hkd, usd}));
    EXPECT_EQ(rebuilt.code, "HKD");
    // USD comes first in this reply and stays first, so the names are not sorted. WUE also gets a
    // base currency item at the end.
    const auto wue = AccountChoices::decideCurrency("WUE", {"", 0}, reply({"USD", "HKD"}));
    EXPECT_EQ(wue.items, std::vector<std::string>({usd, hkd, LocalizedString("港币(基币)")}));
    EXPECT_EQ(wue.code, "USD");
}

TEST_F(CurrencyChoiceTest, MarketBrokerAlwaysListsItsThreeMarkets) {
    AppUser::defaultUser().setCurrTradeOrg(std::string("JQW"));
    // The reply holds only USD, yet the three markets are listed and the choice starts at HKD.
    const auto rebuilt = AccountChoices::decideCurrency("JQW", {"", 0}, reply({"USD"}));
    EXPECT_EQ(rebuilt.items, std::vector<std::string>(
                                 {LocalizedString("港股"), LocalizedString("美股"), LocalizedString("A股")}));
    EXPECT_EQ(rebuilt.code, "HKD");
    // The markets do not depend on the reply, so even an empty one keeps the choice.
    EXPECT_TRUE(AccountChoices::decideCurrency("JQW", {LocalizedString("A股"), 3}, reply({})).keep);
}

TEST(AccountTitlesTest, SubAccountsAndLoginAccountsHaveTheirForms) {
    auto record = [](const char* account, const char* type, const char* chs, const char* cht) {
        auto row = std::make_shared<TradeStuctData>();
        row->setAccount(account);
        row->setAccount_type(type);
        row->setName_chs(chs);
        row->setName_cht(cht);
        return row;
    };
    // Each name pair tests one case: only the first form present, only the second, or both. Type 7
    // stands for a type without a known name.
    const TradeRecords subs{record("A1", "99", "陈", ""), record("A2", "0", "", "陳"),
                            record("A3", "7", "李", "李")};
    const auto cash = TraderTools::accountNameByAccountType(0);
    const auto ae = TraderTools::accountNameByAccountType(99);
    const auto unknown = TraderTools::accountNameByAccountType(7);
    // The last argument selects the name, 1 for name_chs and 2 for name_cht. An empty name drops
    // out together with its dash, so A1 reads "A1-陈-" plus the type for 1 and "A1-" plus the type
    // for 2.
    EXPECT_EQ(AccountChoices::accountTitles("ZVQ", true, subs, "", nullptr, 1),
              std::vector<std::string>({"A1-陈-" + ae, "A2-" + cash, "A3-李-" + unknown}));
    EXPECT_EQ(AccountChoices::accountTitles("ZVQ", true, subs, "", nullptr, 2),
              std::vector<std::string>({"A1-" + ae, "A2-陳-" + cash, "A3-李-" + unknown}));
    // Without sub-accounts the title is made from the user id and the login reply. WJX leaves out
    // the client name but keeps the space and the dash.
    ResLogin login;
    login.setClient_name("Chan");
    login.setAccount_type("1");
    const auto marginType = TraderTools::accountNameByAccountType(1);
    EXPECT_EQ(AccountChoices::accountTitles("ZVQ", false, std::nullopt, "u1", &login, 1),
              std::vector<std::string>({"u1 Chan-" + marginType}));
    EXPECT_EQ(AccountChoices::accountTitles("WJX", false, std::nullopt, "u1", &login, 1),
              std::vector<std::string>({"u1 -" + marginType}));
}

}  // namespace
}  // namespace kq::test
