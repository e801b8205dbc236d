/*
 * Pins the IPO rules that work without a window: cell and status texts, buttons, columns and forms
 * by broker, date-range checks, table sorting and the reset of the apply model. The larger tests
 * are tables of cases: a loop turns a row's fields into a record where one is needed, calls a
 * static rule function and compares the answer, so a new case is one more row. The broker code is
 * passed as a plain string, and the same fields can give different answers under different codes.
 * IpoSorting is used as an object that remembers earlier clicks, so the order of the clicks in its
 * test matters.
 */
#include <gtest/gtest.h>

#include "IpoRecords.h"
#include "features/trade/ipo/core/IpoBrokerRules.h"
#include "features/trade/ipo/core/IpoCellTexts.h"
#include "features/trade/ipo/core/IpoDateRange.h"
#include "features/trade/ipo/core/IpoSorting.h"
#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "features/trade/orders/core/TradeListCells.h"
#include "marketdata/model/records/ReportBase.h"

namespace kq::test {
namespace {

using Fields = std::map<std::string, std::string>;

// Supplies the name lookup that the cell texts need. The second lookup is left null, so names here
// come from the first one or from the record itself.
class IpoCellTextsTest : public ::testing::Test {
protected:
    // The security master knows one code.
    const TradeNameLookup m_names{[](std::string_view code) -> std::optional<std::string> {
                                      // The key carries an E in front of the record's code: the
                                      // row with stock_code 01234 and market_code HKG gets this
                                      // name only if the rule asks for "E01234".
                                      if (code == "E01234") return std::string("主表名称");
                                      // An unknown code makes the name column fall back to the
                                      // record's own stock_name, as the 09999 row expects. The
                                      // 01234 row also has a stock_name, X, which must lose to the
                                      // looked-up name.
                                      return std::nullopt;
                                  },
                                  nullptr};
};

TEST_F(IpoCellTextsTest, CellTextsByIdentifierAndBroker) {
    // The text is optional because nullopt and empty text are different answers: a known column
    // whose field is absent can give nullopt, while an unknown column gives empty text. The
    // applications flag tells the two tables apart, and the same column may read another field in
    // each: iposglb goes by loanpercentage when it is false and by loan_ratio when it is true.
    struct Case {
        const char* column;
        Fields fields;
        bool applications;
        const char* org;
        std::optional<std::string> text;
    };
    // The expected price comes from the shared formatter, so these rows check that the column
    // agrees with it and don't fix the number of decimals themselves.
    const std::string price = ReportBase::formatPrice(12.5f);
    // Some rows hold arithmetic. For ipokkje, 10000 ordered less 9000 borrowed gives 1000.00. For
    // iposgfy, 1 + 2 + 3.5 gives 6.50, and a missing fee counts as zero, so 0.27 + 123.4 gives
    // 123.67. Brokers differ in form as well: loaninterest 0.035 stays 0.035 in the common case
    // but reads 3.5% for WUE, and order_amount 10100.5 is left as sent, padded to 10100.50 for WUE
    // and grouped to 10,100.50 for ZQK. A record whose code is "--", or that has no fields, gives
    // empty text.
    const std::vector<Case> cases = {
        {"code", {{"stock_code", "01234"}}, false, "", "01234"},
        {"name",
         {{"stock_code", "01234"}, {"market_code", "HKG"}, {"stock_name", "X"}},
         false,
         "",
         "主表名称"},
        {"name",
         {{"stock_code", "09999"}, {"market_code", "HKG"}, {"stock_name", "券商名"}},
         false,
         "",
         "券商名"},
        {"ipohigheszgjg", {{"stock_code", "1"}, {"highestprice", ""}}, false, "", "--"},
        {"ipohigheszgjg", {{"stock_code", "1"}, {"highestprice", "12.5"}}, false, "", price},
        {"ipozgjg", {{"stock_code", "1"}, {"offerprice", "12.5"}}, false, "", price},
        {"iposglb", {{"stock_code", "1"}, {"loanpercentage", "90"}}, false, "", "可融资"},
        {"iposglb", {{"stock_code", "1"}, {"loanpercentage", "0"}}, false, "", "现金"},
        {"iposglb", {{"stock_code", "1"}, {"loan_ratio", "0.5"}}, true, "", "融资"},
        {"iposglb", {{"stock_code", "1"}}, true, "", "现金"},
        {"ipolzsxf", {{"stock_code", "1"}, {"loanamount", "100"}}, false, "", "100.00"},
        {"ipolzsxf", {{"stock_code", "1"}, {"applyfee", "1234.5"}}, true, "ZQK", "1,234.50"},
        {"ipolzll", {{"stock_code", "1"}, {"loaninterest", "0.035"}}, false, "", "0.035"},
        {"ipolzll", {{"stock_code", "1"}, {"loaninterest", "0.035"}}, false, "WUE", "3.5%"},
        {"ipoxjsxf", {{"stock_code", "1"}, {"cashamount", "50"}}, false, "", "50.00"},
        {"ipolzbl", {{"stock_code", "1"}, {"loanpercentage", "90"}}, false, "", "90"},
        {"iposgrqstart", {{"stock_code", "1"}}, false, "", std::nullopt},
        {"ipokkje",
         {{"stock_code", "1"}, {"order_amount", "10000"}, {"loanamount", "9000"}},
         true,
         "",
         "1000.00"},
        {"iporefund_amt", {{"stock_code", "1"}, {"refund_amt", ""}}, true, "", "0.00"},
        {"iporzlx", {{"stock_code", "1"}, {"loan_ratio", "0"}, {"loanamount", "0"}}, true, "", "--"},
        {"iporzlx", {{"stock_code", "1"}, {"loan_ratio", "50"}}, true, "", "P(按比例融资)"},
        {"iporzlx", {{"stock_code", "1"}, {"loanamount", "500"}}, true, "", "C(按现金融资)"},
        {"iporzlx", {{"stock_code", "1"}, {"apply_type", "2"}}, true, "WUE", "融资申购"},
        {"trademoney", {{"stock_code", "1"}, {"order_amount", "10100.5"}}, true, "", "10100.5"},
        {"trademoney", {{"stock_code", "1"}, {"order_amount", "10100.5"}}, true, "WUE", "10100.50"},
        {"trademoney", {{"stock_code", "1"}, {"order_amount", "10100.5"}}, true, "ZQK", "10,100.50"},
        {"iposgfy",
         {{"stock_code", "1"}, {"levy", "1"}, {"tradefee", "2"}, {"applyfee", "3.5"}},
         true,
         "",
         "6.50"},
        {"iposgfy", {{"stock_code", "1"}, {"applyfee", "50"}}, true, "", "50.00"},
        {"iposgfy", {{"stock_code", "1"}, {"levy", "0.27"}, {"applyfee", "123.4"}}, true, "", "123.67"},
        {"iposggs", {{"stock_code", "1"}, {"order_qty", "20000"}}, true, "ZQK", "20,000.00"},
        {"unknown", {{"stock_code", "1"}}, false, "", ""},
        {"code", {{"stock_code", "--"}}, false, "", ""},
        {"ipozgjg", {}, false, "", ""},
    };
    for (const auto& c : cases) {
        const auto record = ipoRecord(c.fields);
        // EXPECT lets the loop go on after a failing row; the streamed column and broker tell
        // which row it was.
        EXPECT_EQ(IpoCellTexts::text(c.column, *record, c.applications, c.org, m_names), c.text)
            << c.column << " for " << c.org;
    }
    // The same record and column gave nullopt from text above. displayText is the step that turns
    // this into the "--" placeholder.
    EXPECT_EQ(
        IpoCellTexts::displayText("iposgrqstart", *ipoRecord({{"stock_code", "1"}}), false, "", m_names),
        "--");
}

TEST_F(IpoCellTextsTest, StatusTextsPerFamily) {
    struct Case {
        Fields fields;
        const char* org;
        const char* text;
    };
    // One code can read differently by broker: order_status 3 has its own wording for ZQK. When
    // order_status is empty, origin_status is used instead: A is shown as unknown with the raw
    // letter in brackets, while WUE has a wording for it. For WUE, status_hs 4 isn't enough alone;
    // filled_qty decides, so 1000 reads as allotted and 0 as not allotted.
    const std::vector<Case> cases = {
        {{{"order_status", "1"}}, "", "已挂牌"},
        {{{"order_status", "3"}}, "", "已成交"},
        {{{"order_status", "3"}}, "ZQK", "指令已完成"},
        {{{"order_status", "5"}}, "", "待批"},
        {{{"order_status", ""}, {"origin_status", "A"}}, "", "未知(A)"},
        {{{"order_status", ""}, {"origin_status", "A"}}, "WUE", "接受"},
        {{{"origin_status", "P"}}, "WUE", "待审批"},
        {{{"status_hs", "4"}, {"filled_qty", "1000"}}, "WUE", "已中签"},
        {{{"status_hs", "4"}, {"filled_qty", "0"}}, "WUE", "未中签"},
    };
    for (const auto& c : cases) {
        auto fields = c.fields;
        // The rows leave out the stock code and are const, so a copy gets one before the record is
        // built.
        fields["stock_code"] = "1";
        EXPECT_EQ(IpoCellTexts::statusText(*ipoRecord(fields), c.org), c.text) << c.org;
    }
}

// Seven significant digits, without trailing zeros. 0.035f is really about 0.0350000001, and the
// extra digits must not show; 123456.78f is cut to 123456.8. The last row has eight digits before
// the point and must still be written out in full, not in exponent form as a plain seven-digit
// "%g" would do.
TEST(IpoCellTexts, ShortFormKeepsSevenDigits) {
    EXPECT_EQ(IpoCellTexts::shortForm(0.035f), "0.035");
    EXPECT_EQ(IpoCellTexts::shortForm(3.5f), "3.5");
    EXPECT_EQ(IpoCellTexts::shortForm(10000.f), "10000");
    EXPECT_EQ(IpoCellTexts::shortForm(123456.78f), "123456.8");
    EXPECT_EQ(IpoCellTexts::shortForm(25000000.f), "25000000");
}

TEST(IpoBrokerRules, StatusButtonsFollowStatusFinancingAndBroker) {
    // offered is kept apart from the two actions because it can be true with both of them false,
    // as the JXN row shows.
    struct Case {
        const char* column;
        Fields fields;
        const char* org;
        bool offered;
        bool modify;
        bool cancel;
    };
    // The first row is the base case, and the ones after it change one thing at a time. A
    // loan_ratio of 0.5 takes the buttons away, ZVQ keeps cancel but not modify, and WUE and ZQK
    // offer nothing. Status 3 closes the order to changes, while 5 and an empty status leave it
    // open, even with no loan_ratio in the record. A column other than zt has no buttons whatever
    // the status.
    const std::vector<Case> cases = {
        {"zt", {{"order_status", "1"}, {"loan_ratio", "0"}}, "", true, true, true},
        {"zt", {{"order_status", "1"}, {"loan_ratio", "0.5"}}, "", false, false, false},
        {"zt", {{"order_status", "1"}, {"loan_ratio", "0"}}, "ZVQ", true, false, true},
        {"zt", {{"order_status", "1"}, {"loan_ratio", "0"}}, "JXN", true, false, false},
        {"zt", {{"order_status", "1"}, {"loan_ratio", "0"}}, "WUE", false, false, false},
        {"zt", {{"order_status", "1"}, {"loan_ratio", "0"}}, "ZQK", false, false, false},
        {"zt", {{"order_status", "3"}, {"loan_ratio", "0"}}, "", false, false, false},
        {"zt", {{"order_status", ""}}, "", true, true, true},
        {"zt", {{"order_status", "5"}}, "", true, true, true},
        {"code", {{"order_status", "1"}}, "", false, false, false},
    };
    for (const auto& c : cases) {
        const auto buttons = IpoBrokerRules::buttons(c.column, *ipoRecord(c.fields), c.org);
        EXPECT_EQ(buttons.offered, c.offered) << c.org << " " << c.column;
        EXPECT_EQ(buttons.modify, c.modify) << c.org;
        EXPECT_EQ(buttons.cancel, c.cancel) << c.org;
    }
}

TEST(IpoBrokerRules, ColumnSetsFormsAndCutOff) {
    // front() fixes which column comes first and size() how many there are. Adding or removing a
    // column for one of these brokers means changing the number here too.
    EXPECT_EQ(IpoBrokerRules::applicationColumns("XKQ").front(), "code");
    EXPECT_EQ(IpoBrokerRules::applicationColumns("ZVQ").size(), 12u);
    EXPECT_EQ(IpoBrokerRules::applicationColumns("").size(), 13u);
    EXPECT_EQ(IpoBrokerRules::offerColumns("ZQK").size(), 19u);
    EXPECT_EQ(IpoBrokerRules::offerColumns("").front(), "iposg");
    // Without a configuration every broker but the two with their own rules takes the common form.
    EXPECT_EQ(IpoBrokerRules::applyForm("ZVQ"), IpoBrokerRules::Form::Common);
    EXPECT_EQ(IpoBrokerRules::applyForm("ZQK"), IpoBrokerRules::Form::ZQK);
    EXPECT_EQ(IpoBrokerRules::applyForm("WUE"), IpoBrokerRules::Form::WUE);
    EXPECT_TRUE(IpoBrokerRules::confirmsWithZQKPanel("ZQK"));
    EXPECT_FALSE(IpoBrokerRules::confirmsWithZQKPanel("ZVQ"));
    EXPECT_EQ(IpoBrokerRules::offersButtonTitle("ZQK"), "公开招股");

    // Builds a record with just the two times, since the check compares the record's own
    // current_time with its cut-off and takes no clock from outside.
    const auto at = [](const char* now, const char* cutOff) {
        return IpoBrokerRules::isBeforeCutOff(
            *ipoRecord({{"current_time", now}, {"internet_cutofftime", cutOff}}));
    };
    // The cut-off moment itself still counts as before; one second later doesn't.
    EXPECT_TRUE(at("2026/03/05  12:00:00", "2026/03/05  12:00:00"));
    EXPECT_FALSE(at("2026/03/05  12:00:01", "2026/03/05  12:00:00"));
    // A current time that can't be read doesn't close the offer.
    EXPECT_TRUE(at("not a time", "2026/03/05  12:00:00"));
    // The cut-off has one space between date and time where the other rows have two, and the late
    // moment is still refused.
    EXPECT_FALSE(at("2026/03/05  12:00:01", "2026/03/05 12:00:00"));
    EXPECT_FALSE(IpoBrokerRules::isOpenOnline(*ipoRecord({{"eipo", "N"}})));
    EXPECT_TRUE(IpoBrokerRules::isOpenOnline(*ipoRecord({{"eipo", "Y"}})));
}

TEST(IpoDateRange, ChecksInOrder) {
    struct Case {
        const char* begin;
        const char* end;
        const char* org;
        std::optional<std::string> failure;
    };
    // Today is passed in as a yyyymmdd number, so the results don't depend on the day the test
    // runs.
    const int32_t today = 20260305;
    // The rows fix which message wins. 20260399 is no date, yet it is larger than 20260305 as a
    // number, so the "later than today" check answers first; 20260230 is smaller and so reaches
    // the validity check. The limit is 365 days inclusive: 20250305 to 20260305 is exactly 365 and
    // passes, one day earlier makes 366 and fails, except for XKQ. Only the begin date is held
    // against today, so an end of 20261231 is accepted.
    const std::vector<Case> cases = {
        {"20260203", "20260305", "", std::nullopt},
        {"20260305", "20260305", "", std::nullopt},
        {"20260306", "20260401", "", "开始日期不能大于今天"},
        {"20260230", "20260305", "", "开始日期输入有误"},
        {"2026030", "20260305", "", "开始日期输入有误"},
        {"20260301", "2026-03-05", "", "结束日期输入有误"},
        {"20260301", "20260228", "", "开始日期不能大于结束日期"},
        {"20250305", "20260305", "", std::nullopt},
        {"20250304", "20260305", "", "查询日期不能大于365天"},
        {"20250304", "20260305", "XKQ", std::nullopt},
        {"20260399", "20260305", "", "开始日期不能大于今天"},
        {"20260101", "20261231", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IpoDateRange::check(c.begin, c.end, today, c.org), c.failure) << c.begin << "-" << c.end;
    }
    // The default range goes back 30 days, not one calendar month: 5 March less 30 days is 3
    // February, as February 2026 has 28 days.
    EXPECT_EQ(IpoDateRange::defaults(today),
              std::make_pair(std::string("20260203"), std::string("20260305")));
    EXPECT_EQ(IpoDateRange::Gettime("20200302"), "2020/03/02");
    // Seven digits are not a date, so the answer is nullopt and not a partly formatted text.
    EXPECT_EQ(IpoDateRange::Gettime("2020032"), std::nullopt);
    // Moves by whole months and falls back to the month's last day when the day doesn't exist
    // there. 31 May 2021 less three months becomes 28 February, and 30 November plus three lands
    // on 28 February of the next year.
    EXPECT_EQ(IpoDateRange::Calendar(20210531, -3), "2021/02/28");
    EXPECT_EQ(IpoDateRange::Calendar(20210531, 3), "2021/08/31");
    EXPECT_EQ(IpoDateRange::Calendar(20211130, 3), "2022/02/28");
}

TEST(IpoSorting, DirectionsAndKeys) {
    IpoSorting sorting;
    // The first click on a column gives false and repeated clicks flip it, so four clicks leave
    // "code" at true. Coming back after "name" must give true again; a flip on return would give
    // false.
    EXPECT_FALSE(sorting.click("code"));
    EXPECT_TRUE(sorting.click("code"));
    EXPECT_FALSE(sorting.click("code"));
    EXPECT_TRUE(sorting.click("code"));
    EXPECT_FALSE(sorting.click("name"));
    // Back to a column: the direction it had when it was left.
    EXPECT_TRUE(sorting.click("code"));
    EXPECT_EQ(sorting.m_columName(), "code");

    // The rows start in neither code order nor date order, and the third date uses dashes and a
    // time, so both spellings of a date meet in one sort.
    IpoSorting::Rows rows = {ipoRecord({{"stock_code", "00020"}, {"starttime", "2026/01/05"}}),
                             ipoRecord({{"stock_code", "00003"}, {"starttime", "2025/12/31"}}),
                             ipoRecord({{"stock_code", "00100"}, {"starttime", "2026-02-01 09:00:00"}})};
    // Reads rows by reference, so each call shows the order after the latest sort. A space follows
    // every code, which is why the expected texts end in one.
    const auto codes = [&] {
        std::string text;
        for (const auto& row : rows)
            text += row->stock_code().value_or("") + " ";
        return text;
    };
    IpoSorting::sort(rows, "code", false, true);
    EXPECT_EQ(codes(), "00003 00020 00100 ");
    IpoSorting::sort(rows, "code", false, false);
    EXPECT_EQ(codes(), "00100 00020 00003 ");
    // Dates written with "/" sort by their year only; dashes and colons are dropped first.
    IpoSorting::sort(rows, "iposgrqstart", false, true);
    // The previous sort left the rows as 00100 00020 00003, so this order can't come from rows
    // that were not moved.
    EXPECT_EQ(codes(), "00003 00020 00100 ");
    // An application table has no key for the offer's start: the order stays.
    IpoSorting::sort(rows, "iposgrqstart", true, false);
    // A descending sort by start would have put 00100 first, so the unchanged order shows that the
    // column was ignored.
    EXPECT_EQ(codes(), "00003 00020 00100 ");
}

TEST(KQDoveVideIPOApplyViewModel, CleanKeepsLoanDay) {
    KQDoveVideIPOApplyViewModel fresh;
    fresh.clean();
    EXPECT_EQ(fresh.stockCode, "");
    // clean turns the stock code into empty text but must not give loan_day a value it never had.
    EXPECT_EQ(fresh.loan_day, std::nullopt);
    // The second model is filled first, so the checks can tell a field that was reset from one
    // that had been empty all along.
    KQDoveVideIPOApplyViewModel model;
    model.IPOModifyOrder = true;
    model.loan_day = "30";
    model.payable = "1058.63";
    model.clean();
    EXPECT_FALSE(model.IPOModifyOrder);
    EXPECT_EQ(model.loan_day, "30");
    EXPECT_EQ(model.payable, "");
}

}  // namespace
}  // namespace kq::test
