/*
 * Checks the calculations behind the listing statistics without any network. Replies are built as
 * JSON in place and read into the year and company models, which count rises, falls and flat rows
 * and work out the share that fell; DishRoadTexts turns those tallies into what is shown. Most
 * tests walk a table of inputs and expected results, with the odd inputs next to the plain ones.
 * Absent keys, nulls and unreadable texts are kept apart throughout, because the models treat them
 * differently.
 */
#include "features/ipo/core/DishRoadTexts.h"
#include "features/ipo/core/HKNSDishRoadCellModel.h"
#include "features/ipo/core/HKNSDishRoadCompanyModel.h"
#include "features/ipo/core/HKNSDishRoadOneYearModel.h"
#include "features/ipo/core/HKNSDishRoadRequest.h"
#include "features/ipo/core/SponsorProjectCells.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace dishroadmodels {

using nlohmann::json;
using Strings = std::vector<std::string>;

// Builds a row in which each change can be a value, an explicit null or absent altogether. A
// discarded json stands for absent, as null is itself one of the inputs under test.
json rowWith(const json& gray, const json& firstDay) {
    json row = {{"code", "E01234"}};
    if (!gray.is_discarded()) row["graypricechg"] = gray;
    if (!firstDay.is_discarded()) row["fistdaychg"] = firstDay;
    return row;
}

const json kMissing = json(json::value_t::discarded);

// The step works on the text and does not check that it is a month. Month 12 rolls the year over
// and the result is padded to two digits, so "2024-1" gives "2024-02". "abcd" reads as 0, hence
// "1-01", and a text without a dash is taken as the month, so "2024" gives "-2025". A full date
// does not give a usable month, so callers must cut it to year and month first.
TEST(DishRoadMonthsTest, NextMonthStepsOnTheText) {
    const struct {
        const char* month;
        const char* next;
    } cases[] = {
        {"2023-12", "2024-01"},       {"2024-09", "2024-10"}, {"2024-1", "2024-02"}, {"2024-01", "2024-02"},
        {"1999-11", "1999-12"},       {"abcd-12", "1-01"},    {"2024", "-2025"},     {"", "-01"},
        {"2024-06-30", "2024-31-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(HKNSDishRoadOneYearModel::nextYearMonth(c.month), c.next);
    }
}

// The count includes both ends: 2023-07 to 2024-06 is 12 - 1 + 1 = 12. Results from 2 to 999
// stand, and others become 12. So 2020-01 to 2103-03 is 83 * 12 + 2 + 1 = 999 and is kept, one
// month more gives 12, and so do a single month and an end before its start.
TEST(DishRoadMonthsTest, MonthCountsKeepTheirLimits) {
    const struct {
        const char* start;
        const char* end;
        int32_t months;
    } cases[] = {
        {"2024-01", "2024-12", 12}, {"2023-07", "2024-06", 12},  {"2024-05", "2024-06", 2},
        {"2024-05", "2024-05", 12}, {"2024-06", "2023-07", 12},  {"2020-01", "2103-03", 999},
        {"2020-01", "2103-04", 12}, {"2020-01", "2101-06", 978}, {"2023-12", "2024-01", 2},
        {"2024-1", "2024-02", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        EXPECT_EQ(HKNSDishRoadOneYearModel::numberOfMonthWithStart(c.start, c.end), c.months);
    }
}

// The months need both ends as texts long enough to hold a year and a two-digit month; "2024-5" is
// too short and gives none. The deadline depends on the end alone, so it survives a bad start but
// not an end that is null or a number. A range within one month spreads to 12 months from its
// start.
TEST(DishRoadOneYearModelTest, RangesGiveTheirMonthsAndTheDeadline) {
    const struct {
        json start;
        json end;
        size_t months;
        const char* first;
        const char* deadline;  // "" for none
    } cases[] = {
        {"2023-07-01", "2024-06-30 00:00:00", 12, "2023-07", "2024/06/30"},
        {"2024-03-01", "2024-03-31", 12, "2024-03", "2024/03/31"},
        {"2024-06-01", "2023-07-31", 12, "2024-06", "2023/07/31"},
        {"2024-05-01", "2024-06-30", 2, "2024-05", "2024/06/30"},
        {"2024-05", "2024-06", 2, "2024-05", "2024/06"},
        {nullptr, "2024-06-30", 0, "", "2024/06/30"},
        {"2024-05-01", nullptr, 0, "", ""},
        {"2024-5", "2024-06-30", 0, "", "2024/06/30"},
        {"2024-05-01", 20240630, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.dump() + " " + c.end.dump());
        const json reply = {
            {"result", 1}, {"StartDate", c.start}, {"EndDate", c.end}, {"data", json::array()}};
        const auto model = HKNSDishRoadOneYearModel::anpanModelWithResult(reply);
        ASSERT_EQ(model.yearMonths.size(), c.months);
        // Each month of the range has its entry in the dictionary, even though this reply has no
        // rows at all.
        EXPECT_EQ(model.dateModelsDict.size(), c.months);
        if (c.months > 0) {
            EXPECT_EQ(model.yearMonths.front(), c.first);
        }
        EXPECT_EQ(model.deadline.value_or(""), c.deadline);
        EXPECT_EQ(model.total, 0);
        EXPECT_EQ(model.pofa, "0.00%");
    }
}

// Nine entries, each with its own oddity. Rising are 3.5 and "1e-50", falling is "-0.2", and the
// other six read as 0: 0, "abc", null, the absent change, "--" and the bare 17. The rate is the
// fallen share, 1 of 9 or 11.11%.
TEST(DishRoadOneYearModelTest, MixedChangesCountAndOutOfRangeRowsStayCounted) {
    const json reply = {{"result", 1},
                        {"StartDate", "2024-01-01"},
                        {"EndDate", "2024-03-31"},
                        {"data",
                         {
                             {{"ResultDate", "2024-01-05"}, {"graypricechg", 3.5}},
                             {{"ResultDate", "2024-01-20 00:00:00"}, {"graypricechg", "-0.2"}},
                             {{"ResultDate", "2024-03-02"}, {"graypricechg", 0}},
                             {{"ResultDate", "2023-12-30"}, {"graypricechg", "abc"}},
                             {{"ResultDate", nullptr}, {"graypricechg", nullptr}},
                             {{"ResultDate", "2024"}},
                             {{"resultDate", "2024-03-09"}, {"graypricechg", "1e-50"}},
                             {{"ResultDate", "2024-03-11"}, {"graypricechg", "--"}},
                             17,
                         }}};
    const auto model = HKNSDishRoadOneYearModel::anpanModelWithResult(reply);
    EXPECT_EQ(model.total, 9);
    EXPECT_EQ(model.up, 2);
    EXPECT_EQ(model.down, 1);
    EXPECT_EQ(model.flat, 6);
    EXPECT_EQ(model.pofa, "11.11%");
    EXPECT_EQ(model.yearMonths, (Strings{"2024-01", "2024-02", "2024-03"}));
    EXPECT_EQ(model.listingsOfMonth("2024-01")->size(), 2u);
    EXPECT_TRUE(model.listingsOfMonth("2024-02")->empty());
    // The row spelled resultDate counts here too. With the two in January that makes five grouped
    // rows; the one from 2023, the null date, the bare year and the 17 are only in the total.
    EXPECT_EQ(model.listingsOfMonth("2024-03")->size(), 3u);
    // A null pointer means the month is outside the range, while an empty list, as for February,
    // means it is inside but has no listings.
    EXPECT_EQ(model.listingsOfMonth("2023-12"), nullptr);

    // The first-day view of the same reply: every change missing reads "0", so all rows are flat.
    const auto firstDay = HKNSDishRoadOneYearModel::shouriModelWithResult(reply);
    EXPECT_EQ(firstDay.flat, 9);
    EXPECT_EQ(firstDay.pofa, "0.00%");
    EXPECT_EQ(firstDay.yearMonths.size(), 3u);
    // The January rows carry only ResultDate, and this view does not group by that date, so the
    // month stays empty although the rows are counted.
    EXPECT_TRUE(firstDay.listingsOfMonth("2024-01")->empty());

    // Both read from rows parsed once are the two models read apart.
    const auto both = HKNSDishRoadOneYearModel::bothModelsWithResult(reply);
    // The address of the loop pointer picks the matching half of the joint result, so each half is
    // compared with the model that was read on its own.
    for (const auto* pair : {&model, &firstDay}) {
        const auto& once = pair == &model ? both.anpan : both.shouri;
        EXPECT_EQ(once.total, pair->total);
        EXPECT_EQ(once.up, pair->up);
        EXPECT_EQ(once.flat, pair->flat);
        EXPECT_EQ(once.yearMonths, pair->yearMonths);
        for (const auto& month : pair->yearMonths)
            EXPECT_EQ(once.listingsOfMonth(month)->size(), pair->listingsOfMonth(month)->size()) << month;
    }
}

// An absent StartDate or EndDate and a null one are different cases. When both are absent the
// range comes from the rows, February to May, with March filled in although no row falls in it.
// The deadline is not made up from the rows and stays empty.
TEST(DishRoadOneYearModelTest, MissingEndsFallBackToTheRowsAndNullsGiveNoMonths) {
    const json rows = {{{"ResultDate", "2024-02-10"}, {"graypricechg", -1}},
                       {{"ResultDate", "2024-04-10"}, {"graypricechg", 2}},
                       {{"ResultDate", "2024-05-10"}, {"graypricechg", -3}}};
    const auto fromRows = HKNSDishRoadOneYearModel::anpanModelWithResult({{"result", 1}, {"data", rows}});
    EXPECT_EQ(fromRows.yearMonths, (Strings{"2024-02", "2024-03", "2024-04", "2024-05"}));
    EXPECT_FALSE(fromRows.deadline);
    EXPECT_EQ(fromRows.pofa, "66.67%");

    // A reply with no usable data list, or one that is no object at all, gives an empty model and
    // must not throw.
    for (const json& reply : {json{{"result", 1}}, json{{"result", 1}, {"data", nullptr}},
                              json{{"result", 1}, {"data", "rows"}}, json::array({1, 2}), json()}) {
        SCOPED_TRACE(reply.dump());
        const auto model = HKNSDishRoadOneYearModel::anpanModelWithResult(reply);
        EXPECT_TRUE(model.yearMonths.empty());
        EXPECT_EQ(model.total, 0);
        EXPECT_EQ(model.pofa, "0.00%");
    }
    const auto nullStart = HKNSDishRoadOneYearModel::anpanModelWithResult(
        {{"result", 1}, {"StartDate", nullptr}, {"data", rows}});
    // The null start blocks the fallback to the rows, so there are no months, yet the three rows
    // are still counted.
    EXPECT_TRUE(nullStart.yearMonths.empty());
    EXPECT_EQ(nullStart.total, 3);
    EXPECT_EQ(nullStart.down, 2);
}

TEST(DishRoadOneYearModelTest, RatesHaveTwoDecimals) {
    const struct {
        int rows;
        int fell;
        const char* rate;
    } cases[] = {{8, 3, "37.50%"}, {3, 1, "33.33%"}, {1, 1, "100.00%"}, {4, 0, "0.00%"}, {0, 0, "0.00%"}};
    for (const auto& c : cases) {
        json data = json::array();
        // The first rows fall and the rest rise: with 8 rows and 3 falls the rate is 3 / 8, or
        // 37.50%. The rows have no dates, which shows that the tally does not depend on the
        // months. With 0 rows the rate must be "0.00%" and not the result of a division by zero.
        for (int i = 0; i < c.rows; ++i)
            data.push_back({{"graypricechg", i < c.fell ? -1.0 : 1.0}});
        EXPECT_EQ(HKNSDishRoadOneYearModel::anpanModelWithResult({{"data", data}}).pofa, c.rate);
        EXPECT_EQ(HKNSDishRoadCompanyModel::initWithDict({{"data", data}}).anpanModel.pofa, c.rate);
    }
}

// Each row carries a grey and a first-day change, tallied separately. In single precision 1e-50 is
// too small and becomes 0, so the grey side has one rise (3.5), one fall ("-0.2") and five flat:
// 0, "x", null, the absent one and "1e-50". On the first-day side "2" and "1e400" rise, as a
// number too large keeps its sign, and only -1 falls.
TEST(DishRoadCompanyModelTest, CountsBothChangesInSinglePrecision) {
    const json reply = {
        {"result", 1},
        {"EndDate", "2024-06-30 12:00:00"},
        {"data",
         {rowWith(3.5, -1), rowWith("-0.2", "1e-50"), rowWith(0, kMissing), rowWith("x", "--"),
          rowWith(nullptr, "2"), rowWith(kMissing, "1e400"), rowWith("1e-50", -1e-50)}}};
    const auto model = HKNSDishRoadCompanyModel::initWithDict(reply);
    EXPECT_EQ(model.deadline, "2024/06/30");
    EXPECT_EQ(model.total, 7);
    EXPECT_EQ(model.models.size(), 7u);
    EXPECT_EQ(model.anpanModel.up, 1);
    EXPECT_EQ(model.anpanModel.down, 1);
    EXPECT_EQ(model.anpanModel.flat, 5);
    EXPECT_EQ(model.anpanModel.pofa, "14.29%");
    EXPECT_EQ(model.shouriModel.up, 2);
    EXPECT_EQ(model.shouriModel.down, 1);
    EXPECT_EQ(model.shouriModel.flat, 4);
    // The one-year model reads the same change in double precision: 1e-50 rises there.
    const auto oneYear = HKNSDishRoadOneYearModel::anpanModelWithResult(reply);
    EXPECT_EQ(oneYear.up, 2);

    const auto empty = HKNSDishRoadCompanyModel::initWithDict({{"result", 1}, {"data", json::array()}});
    EXPECT_EQ(empty.total, 0);
    EXPECT_TRUE(empty.models.empty());
    EXPECT_EQ(empty.anpanModel.pofa, "0.00%");
    EXPECT_EQ(empty.shouriModel.pofa, "0.00%");
    EXPECT_FALSE(empty.deadline);
}

// Only the two changes have a default: an absent key reads "0", but an explicit null leaves the
// field empty. Numbers become text, an empty text stays empty, and a value that is a list is
// dropped. Two spellings of a key can feed one field, as with resultDate and Name.
TEST(DishRoadCellModelTest, RowsKeepTheirTextsAndDefaults) {
    const auto defaults = HKNSDishRoadCellModel::initWithDict(json::object());
    EXPECT_EQ(defaults.graypricechg, "0");
    EXPECT_EQ(defaults.fistdaychg, "0");
    EXPECT_FALSE(defaults.subscribed);
    EXPECT_FALSE(defaults.ResultDate);

    const auto row = HKNSDishRoadCellModel::initWithDict({{"graypricechg", "--"},
                                                          {"fistdaychg", nullptr},
                                                          {"subscribed", 12.5},
                                                          {"industry", ""},
                                                          {"resultDate", "2024-01-02"},
                                                          {"_ipopricingx", 3},
                                                          {"Name", "N"},
                                                          {"code", {1, 2}},
                                                          {"nokey", "x"}});
    EXPECT_EQ(row.graypricechg, "--");
    EXPECT_FALSE(row.fistdaychg);
    EXPECT_EQ(row.subscribed, "12.5");
    EXPECT_EQ(row.industry, "");
    EXPECT_EQ(row.ResultDate, "2024-01-02");
    EXPECT_EQ(row._ipopricingx, "3");
    EXPECT_EQ(row.name, "N");
    EXPECT_FALSE(row.code);
    // A row that is not an object reads like an empty one, defaults included, so one bad entry
    // does not stop the list.
    EXPECT_EQ(HKNSDishRoadCellModel::initWithDict("text").graypricechg, "0");
}

// Reading takes the longest number at the start, after blanks and one sign, and ignores what
// follows: "7%" is 7 and "1.5e2x" is 150. With no number there, as in "--" or "+-1", the value is
// 0, which the tallies count as flat.
TEST(DishRoadCellModelTest, ChangesReadAsTheNumberAtTheirStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"12.5", 12.5}, {"-3.456", -3.456}, {" +2", 2}, {"7%", 7},       {"--", 0},
                 {"", 0},        {"abc", 0},         {"-", 0},   {"1.5e2x", 150}, {"+-1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(HKNSDishRoadCellModel::doubleValue(std::string(c.text)), c.value);
    }
    EXPECT_EQ(HKNSDishRoadCellModel::doubleValue(std::nullopt), 0);
    // Numbers too large for the type keep their sign and stay large, so they still count as a rise
    // or a fall; those too small become 0 and count as flat.
    EXPECT_GT(HKNSDishRoadCellModel::doubleValue(std::string("1e400")), 1e300);
    EXPECT_LT(HKNSDishRoadCellModel::floatValue(std::string("-1e400")), -1e30F);
    EXPECT_EQ(HKNSDishRoadCellModel::doubleValue(std::string("1e-400")), 0);
    EXPECT_EQ(HKNSDishRoadCellModel::floatValue(std::string("1e-50")), 0.0F);
}

// Both the ASCII and the full-width comma split. Empty parts and repeats are dropped, and the
// first appearance sets the order. Blanks are kept, so " B" in "A, B" is a different name from
// "B".
TEST(DishRoadTextsTest, NamesSplitAtBothCommasWithoutTrimming) {
    const struct {
        std::optional<std::string> text;
        Strings names;
    } cases[] = {
        {std::nullopt, {}},
        {"", {}},
        {"A", {"A"}},
        {"A,B", {"A", "B"}},
        {"A，B", {"A", "B"}},
        {"A,B，A", {"A", "B"}},
        {"A,,B，，", {"A", "B"}},
        {"A, B", {"A", " B"}},
        {"A\nB,C", {"A\nB", "C"}},
        {"保荐人甲，保荐人乙,保荐人甲", {"保荐人甲", "保荐人乙"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        EXPECT_EQ(DishRoadTexts::dealWithSponsersStr(c.text), c.names);
    }
}

// The four values are rises, falls, flat and rate, in that order. No tally at all shows "0.0%",
// while a tally over no listings shows "0.00%", so the two states differ in the rate text.
TEST(DishRoadTextsTest, FormTextsWithAndWithoutATally) {
    AppSetting chinese;
    chinese.setLang(AppSetting::kLangSimplifiedChinese);
    const auto none = DishRoadTexts::formTexts(nullptr, std::nullopt, 0, chinese);
    EXPECT_EQ(none.deadline, "截止\n(共0只)");
    EXPECT_EQ(none.values, (std::array<std::string, 4>{"0", "0", "0", "0.0%"}));

    const auto empty =
        HKNSDishRoadCompanyModel::initWithDict({{"EndDate", "2024-06-30"}, {"data", json::array()}});
    const auto noListings = DishRoadTexts::formTexts(&empty.anpanModel, empty.deadline, empty.total, chinese);
    EXPECT_EQ(noListings.deadline, "截止2024/06/30\n(共0只)");
    EXPECT_EQ(noListings.values, (std::array<std::string, 4>{"0", "0", "0", "0.00%"}));

    HKNSDishRoadModel tally;
    tally.up = 12;
    tally.down = 3;
    tally.flat = 1;
    // The rate is the share that fell: 3 of 16 is 18.75%. The counts are filled in by hand first,
    // as the rate depends on them.
    tally.setRateOfTotal(16);
    const auto shown = DishRoadTexts::formTexts(&tally, std::string("2020/06/30"), 16, chinese);
    EXPECT_EQ(shown.deadline, "截止2020/06/30\n(共16只)");
    EXPECT_EQ(shown.values, (std::array<std::string, 4>{"12", "3", "1", "18.75%"}));
}

// The count goes down to a multiple of 5, gains one more 5 and is never below 50. So 49 gives 45 +
// 5 = 50, 52 gives 50 + 5 = 55, and an exact 55 still gains its spare cells and gives 60. A
// negative count gives the minimum.
TEST(DishRoadTextsTest, CellCountsKeepAMinimumGridAndASpareColumn) {
    const struct {
        int64_t items;
        int64_t cells;
    } cases[] = {{0, 50}, {1, 50}, {48, 50}, {49, 50}, {50, 55}, {52, 55}, {55, 60}, {500, 505}, {-3, 50}};
    for (const auto& c : cases) {
        EXPECT_EQ(DishRoadTexts::numberOfItems(c.items), c.cells) << c.items;
    }
}

// The index counts months from 1 and names the first of the pair. With 12 months, index 11 shows
// the 11th and 12th. Left is enabled above index 1, and right while index + 1 is below the number
// of months. An index past the end shows nothing but can still go left, and -1 can still go right.
TEST(DishRoadTextsTest, MonthPairsTitlesAndArrowsFollowTheIndex) {
    AppSetting chinese;
    chinese.setLang(AppSetting::kLangSimplifiedChinese);
    Strings months;
    // Gives thirteen months in a row, 2019-07 to 2020-07: m up to 6 is month m + 6 of 2019, and a
    // later m is month m - 6 of 2020. Crossing the year lets a pair be tested whose title names
    // only the first month's year.
    for (int m = 1; m <= 13; ++m)
        months.push_back(m <= 6 ? "2019-" + std::string(m + 6 < 10 ? "0" : "") + std::to_string(m + 6)
                                : "2020-0" + std::to_string(m - 6));
    const auto first = [&](size_t n) {
        return Strings(months.begin(), months.begin() + static_cast<long>(n));
    };
    const struct {
        size_t months;
        int64_t index;
        const char* title;
        size_t shown;
        bool left;
        bool right;
    } cases[] = {
        {12, 11, "2020年05月、06月", 2, true, false},
        {12, 1, "2019年07月、08月", 2, false, true},
        {12, 5, "2019年11月、12月", 2, true, true},
        {12, 6, "2019年12月、01月", 2, true, true},
        {13, 11, "2020年05月、06月", 2, true, true},
        {13, 13, "2020年07月", 1, true, false},
        {11, 11, "2020年05月", 1, true, false},
        {10, 11, "", 0, true, false},
        {10, 9, "2020年03月、04月", 2, true, false},
        {0, 11, "", 0, true, false},
        {12, -1, "", 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.months) + " months at " + std::to_string(c.index));
        const auto pair = DishRoadTexts::monthPair(first(c.months), c.index, chinese);
        EXPECT_EQ(pair.title, c.title);
        EXPECT_EQ(pair.months.size(), c.shown);
        EXPECT_EQ(pair.leftEnabled, c.left);
        EXPECT_EQ(pair.rightEnabled, c.right);
    }
}

// In English the deadline counts the listings and the month pair reads in English, with no Chinese unit
// words ("(共60只)", "2026年11月、12月").
TEST(DishRoadTextsTest, EnglishDeadlineAndMonthPairsHaveNoChineseWords) {
    AppSetting english;
    english.setLang(AppSetting::kLangEnglish);
    HKNSDishRoadModel tally;
    tally.up = 12;
    tally.setRateOfTotal(16);
    const auto shown = DishRoadTexts::formTexts(&tally, std::string("2026/12/31"), 16, english);
    const auto pair = DishRoadTexts::monthPair({"2025-12", "2026-01", "2026-02"}, 1, english);
    const auto last = DishRoadTexts::monthPair({"2025-12", "2026-01", "2026-02"}, 2, english);
    // The label is looked up rather than written out, so what this pins is the date and the
    // wording of the count.
    EXPECT_EQ(shown.deadline, LocalizedString("截止") + "2026/12/31\n(16 in all)");
    // The year is the first month's alone: December 2025 with January 2026 reads "2025/12, 01".
    EXPECT_EQ(pair.title, "2025/12, 01");
    EXPECT_EQ(last.title, "2026/01, 02");
}

// Absent and empty are not treated alike everywhere. changeText shows "--" for both, while
// dateText and valueText do so only for an absent value and leave an empty text empty.
TEST(DishRoadTextsTest, BoxTextsAndTheSideRule) {
    const struct {
        std::optional<std::string> change;
        const char* text;
    } changes[] = {{std::string("-3.456"), "-3.46%"},
                   {std::string("12.345"), "12.35%"},
                   {std::string("--"), "--"},
                   {std::string(""), "--"},
                   {std::nullopt, "--"},
                   {std::string("0"), "0.00%"}};
    for (const auto& c : changes) {
        EXPECT_EQ(DishRoadTexts::changeText(c.change), c.text);
    }
    // Only a date followed by a time is cut and given slashes; a date on its own is passed through
    // as it came.
    const struct {
        std::optional<std::string> date;
        const char* text;
    } dates[] = {{std::string("2020-06-29 00:00:00"), "2020/06/29"},
                 {std::string("2020-06-29"), "2020-06-29"},
                 {std::string("2020-6-1"), "2020-6-1"},
                 {std::nullopt, "--"},
                 {std::string(""), ""}};
    for (const auto& c : dates) {
        EXPECT_EQ(DishRoadTexts::dateText(c.date), c.text);
    }
    EXPECT_EQ(DishRoadTexts::valueText(std::nullopt), "--");
    EXPECT_EQ(DishRoadTexts::valueText(std::string()), "");
    // The limit lies above 140 and no higher than 163; 140 itself still puts the box on the right.
    EXPECT_TRUE(DishRoadTexts::boxOnLeft(163));
    EXPECT_FALSE(DishRoadTexts::boxOnLeft(140));
    EXPECT_FALSE(DishRoadTexts::boxOnLeft(133));
    EXPECT_EQ(DishRoadTexts::trendOf(0.01), DishRoadTexts::Trend::Up);
    EXPECT_EQ(DishRoadTexts::trendOf(-0.01), DishRoadTexts::Trend::Down);
    // "--" reads as 0, so a listing without a price change is shown as flat.
    EXPECT_EQ(DishRoadTexts::trendOf(HKNSDishRoadCellModel::doubleValue(std::string("--"))),
              DishRoadTexts::Trend::Flat);
}

// An unset type is sent as the number 0 and an unset company as an empty Name, so both keys are in
// the body each time.
TEST(DishRoadRequestTest, BodiesCarryTheTypeAsANumberAndTheName) {
    HKNSDishRoadRequest pastYear;
    pastYear.setType(HKNSDishRoadRequest::kTypePastYear);
    EXPECT_EQ(pastYear.requestParamsDic(), (json{{"Type", 6}, {"Name", ""}}));
    HKNSDishRoadRequest sponsor;
    sponsor.setCompany(std::string("Harbour Capital Limited"));
    EXPECT_EQ(sponsor.requestParamsDic(), (json{{"Type", 0}, {"Name", "Harbour Capital Limited"}}));
    EXPECT_NE(sponsor.requestUrl().find("/kthapp/F10Service/GetDishRoadAnalysisData"), std::string::npos);
}

TEST(SponsorProjectCellsTest, ChangesTakeTheirSignsColourAndDatesTheirSlashes) {
    using Tone = SponsorProjectCells::Tone;
    // The text is shown as it came with a percent sign, not rounded, and even "--" becomes "--%";
    // only an absent change shows a bare "--". The tone allows for tiny values: 0.0000009 either
    // way is still flat, while 0.000002 already rises.
    const struct {
        std::optional<std::string> change;
        const char* text;
        Tone tone;
    } changes[] = {
        {std::string("-12.5"), "-12.5%", Tone::Fall},
        {std::string("0"), "0%", Tone::Flat},
        {std::string("0.0000005"), "0.0000005%", Tone::Flat},
        {std::string("-0.0000009"), "-0.0000009%", Tone::Flat},
        {std::string("0.000002"), "0.000002%", Tone::Rise},
        {std::string("--"), "--%", Tone::Flat},
        {std::nullopt, "--", Tone::Flat},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.text);
        SpoHisProjectsModel model;
        model.fistdaychg = c.change;
        const auto cell = SponsorProjectCells::cell(model, "column5", 0, false, std::nullopt);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.tone, c.tone);
        EXPECT_EQ(cell.align, SponsorProjectCells::Align::Right);
    }
    const struct {
        std::optional<std::string> date;
        const char* text;
    } dates[] = {{std::string("2019-07-11 00:00:00"), "2019/07/11"},
                 {std::string("2019-07-11"), "2019-07-11"},
                 {std::string("2019-7-11 00:00:00"), "2019-7-11 00:00:00"},
                 {std::nullopt, "--"}};
    for (const auto& c : dates) {
        EXPECT_EQ(SponsorProjectCells::listedDateText(c.date), c.text);
    }
}

TEST(SponsorProjectCellsTest, RowsCountFromOneAndNamesFollowTheLanguage) {
    SpoHisProjectsModel model;
    model.code = "E08001";
    model.name = "新股甲";
    model.lastprice = "2.31";
    // The row index counts from 0 and the number shown from 1, so index 9 reads "10".
    EXPECT_EQ(SponsorProjectCells::cell(model, "column1", 0, false, std::nullopt).text, "1");
    EXPECT_EQ(SponsorProjectCells::cell(model, "column1", 9, false, std::nullopt).text, "10");
    // The leading letter of the code is dropped and the market suffix added.
    EXPECT_EQ(SponsorProjectCells::cell(model, "column2", 0, false, std::nullopt).text, "08001.HK");
    EXPECT_EQ(SponsorProjectCells::cell(model, "column7", 0, false, std::nullopt).text, "2.31");
    const auto name = [&](bool english, std::optional<std::string> master) {
        return SponsorProjectCells::cell(model, "column3", 0, english, master);
    };
    // The master name is used only in English and only when there is one; otherwise the model's
    // own name is shown, so the cell is never blank for want of a translation.
    EXPECT_EQ(name(true, std::string("Alpha Holdings")).text, "Alpha Holdings");
    EXPECT_EQ(name(true, std::nullopt).text, "新股甲");
    EXPECT_EQ(name(false, std::string("Alpha Holdings")).text, "新股甲");
    EXPECT_EQ(name(false, std::nullopt).tone, SponsorProjectCells::Tone::Name);
    double widths = 0;
    for (const auto& column : SponsorProjectCells::columns())
        widths += column.width;
    // Guards the total width of the table: a change to one column has to be made up in another, or
    // this number changed with it.
    EXPECT_EQ(widths, 690);
    // An unknown column is a null pointer, which callers have to check before use.
    EXPECT_EQ(SponsorProjectCells::column("column9"), nullptr);
}

}  // namespace dishroadmodels
}  // namespace kq
