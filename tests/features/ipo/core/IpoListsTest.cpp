/*
 * Checks how listing data turns into what the lists show: the columns of a list, the text, tone
 * and width of a cell, the rows of an unfolded filing, the paging and the panel sizes. Many checks
 * are tables of inputs with exact expected results, run in a loop. The cell checks fill a model's
 * optional text fields and read back one cell by column id, so parsing, rounding and the "--"
 * placeholder are covered together. The pager and the filing rows keep state between calls, so
 * their steps build on each other and cannot be reordered.
 */
#include "features/ipo/core/AShareIpoColumns.h"
#include "features/ipo/core/IpoFilingRows.h"
#include "features/ipo/core/IpoPanelFrames.h"
#include "features/ipo/core/IpoTextNumbers.h"
#include "features/ipo/core/ListedIpoColumns.h"
#include "features/ipo/core/ListedPager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using Tone = IpoListColumns::Tone;
using Align = IpoListColumns::Align;
using List = ListedIpoColumns::List;

// The kind is a plain number from 1 to 5. The vectors are compared in order, so a moved column
// fails here just as a dropped one does. The first four columns are shared by the five kinds and
// only the tail differs: kind 2 ends in column7, column6 and kind 3 in column8, column6.
TEST(IpoListsTest, AShareKindsHaveTheirColumnsAndOthersNone) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(AShareIpoColumns::columnSet(1),
              (V{"column1", "column2", "column3", "column4", "column5", "column14"}));
    EXPECT_EQ(AShareIpoColumns::columnSet(5),
              (V{"column1", "column2", "column3", "column4", "column5", "column7"}));
    EXPECT_EQ(AShareIpoColumns::columnSet(4),
              (V{"column1", "column2", "column3", "column4", "column5", "column15"}));
    EXPECT_EQ(AShareIpoColumns::columnSet(2),
              (V{"column1", "column2", "column3", "column4", "column7", "column6"}));
    EXPECT_EQ(AShareIpoColumns::columnSet(3),
              (V{"column1", "column2", "column3", "column4", "column8", "column6"}));
    // 0 and 6 lie just outside the range at either end and give an empty set, not the columns of a
    // neighbouring kind.
    EXPECT_TRUE(AShareIpoColumns::columnSet(0).empty());
    EXPECT_TRUE(AShareIpoColumns::columnSet(6).empty());
    const auto* change = AShareIpoColumns::column("column8");
    // An unknown id gives a null pointer, as column9 does below, so the test must stop here before
    // it reads through the result.
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->width, 80);
    EXPECT_EQ(change->headerAlign, Align::Right);
    EXPECT_EQ(change->cellAlign, Align::Centre);
    EXPECT_EQ(AShareIpoColumns::column("column9"), nullptr);
}

TEST(IpoListsTest, AShareCellsCutDatesAndSignChanges) {
    struct Case {
        std::string_view id;
        std::optional<std::string> field;
        std::string text;
        Tone tone;
    };
    // Dates keep their first ten characters, counted as characters and not bytes: the
    // fourteen-character Chinese date keeps ten, while "2026-12-2" has nine and becomes "--". In
    // column7 zero, negative, absent and unreadable values all read "--". In column8 the same
    // kinds of bad input read "0.00%", and a rise gets an explicit plus sign, so 12.345 gives
    // "+12.35%".
    const Case cases[] = {
        {"column6", "2026-12-23 09:30:00", "2026-12-23", Tone::Default},
        {"column6", "2026-12-23", "2026-12-23", Tone::Default},
        {"column6", "2026-12-2", "--", Tone::Default},
        {"column6", std::nullopt, "--", Tone::Default},
        {"column6", "二〇二六年十二月二十三日上市", "二〇二六年十二月二十", Tone::Default},
        {"column15", "2026-12-18 00:00:00", "2026-12-18", Tone::Default},
        {"column7", "0.05", "0.05%", Tone::Default},
        {"column7", "0", "--", Tone::Default},
        {"column7", "-1", "--", Tone::Default},
        {"column7", std::nullopt, "--", Tone::Default},
        {"column7", "待定", "--", Tone::Default},
        {"column8", "12.345", "+12.35%", Tone::Rise},
        {"column8", "-3.2", "-3.20%", Tone::Fall},
        {"column8", "0", "0.00%", Tone::Default},
        {"column8", std::nullopt, "0.00%", Tone::Default},
        {"column8", "abc", "0.00%", Tone::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.field.value_or("(none)"));
        // A fresh model for each case, with only the field behind the column under test set. A
        // cell that read another field would find it unset and miss the expected text.
        ListedstocksModel model;
        if (c.id == "column6") model.listdate = c.field;
        if (c.id == "column15") model.purchasedate = c.field;
        if (c.id == "column7") model.allocationrate = c.field;
        if (c.id == "column8") model.cumulativechg = c.field;
        const auto cell = AShareIpoColumns::cell(model, c.id, 0);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.tone, c.tone);
    }
    ListedstocksModel model;
    model.code = "B600001";
    model.name = "沪新股";
    // The row index counts from zero and the shown number from one, so index 4 reads "5".
    EXPECT_EQ(AShareIpoColumns::cell(model, "column1", 4).text, "5");
    EXPECT_EQ(AShareIpoColumns::cell(model, "column2", 0).tone, Tone::Yellow);
    EXPECT_EQ(AShareIpoColumns::cell(model, "column3", 0).text, "沪新股");
    // The optional last argument takes the place of the model's own name; without it the cell
    // falls back to that name, as the line before shows.
    EXPECT_EQ(AShareIpoColumns::cell(model, "column3", 0, std::string("Shanghai New")).text, "Shanghai New");
    EXPECT_EQ(AShareIpoColumns::cell(model, "column3", 0).align, Align::Left);
}

TEST(IpoListsTest, ListedCellsKeepTheirTextAndColourTheirSign) {
    struct Case {
        List list;
        std::string_view id;
        std::string text;
        Tone tone;
    };
    // One model serves all three lists. listeddate and listdate are a day apart on purpose, so
    // that the expected text tells which one a column reads: 2026/12/15 comes from the first and
    // 2026/12/14 from the second.
    ListedStocksDataModel rise;
    rise.code = "E02001";
    rise.lastprice = "11.20";
    rise.prevclose = "10.00";
    rise.cumulativechg = "12.50";
    rise.graypricechg = "-3.2";
    rise.fistdaychg = "0";
    rise.listeddate = "2026-12-15 09:30:00";
    rise.listdate = "2026-12-14 09:30:00";
    rise.allocationrate = "0.0345";
    rise.subscribed = "120.46";
    // Here the number keeps the digits it came with and only gains a per cent sign: "-3.2" reads
    // "-3.2%", with no padding to two decimals. The tone of the Hong Kong column4 comes from
    // comparing two fields, 11.20 against a previous close of 10.00. The model has no issue price,
    // so the US column7 reads "--" although a change is set.
    const Case cases[] = {
        {List::HongKong, "column4", "11.20", Tone::Rise},
        {List::HongKong, "column9", "12.50%", Tone::Rise},
        {List::HongKong, "column7", "-3.2%", Tone::Fall},
        {List::HongKong, "column8", "0%", Tone::Default},
        {List::HongKong, "column5", "2026/12/15", Tone::Default},
        {List::HongKong, "column6", "120.46", Tone::Default},
        {List::HongKong, "column10", "--", Tone::Default},
        {List::AShares, "column6", "12.50%", Tone::Rise},
        {List::AShares, "column7", "2026/12/14", Tone::Default},
        {List::AShares, "column10", "0.0345%", Tone::Default},
        {List::US, "column7", "--", Tone::Default},
        {List::US, "column5", "2026/12/15", Tone::Default},
        {List::US, "column4", "--", Tone::Default},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.list) << " " << c.id);
        const auto cell = ListedIpoColumns::cell(c.list, rise, c.id, 0);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.tone, c.tone);
    }
    // The copy keeps prevclose at 10.00, so an equal last price has no direction. The change of
    // 0.0000001 is above zero but too small to count as a rise.
    ListedStocksDataModel flat = rise;
    flat.lastprice = "10.00";
    flat.cumulativechg = "0.0000001";
    EXPECT_EQ(ListedIpoColumns::cell(List::HongKong, flat, "column4", 0).tone, Tone::Default);
    EXPECT_EQ(ListedIpoColumns::cell(List::HongKong, flat, "column9", 0).tone, Tone::Default);
    // The band treated as flat ends somewhere below 2e-6 on both sides, which lets float noise
    // stay uncoloured while a tiny real change still takes a tone.
    EXPECT_EQ(ListedIpoColumns::signTone(2e-6F), Tone::Rise);
    EXPECT_EQ(ListedIpoColumns::signTone(-2e-6F), Tone::Fall);
    EXPECT_EQ(ListedIpoColumns::cell(List::US, rise, "column1", 30).text, "31");
    // The US list has no column8, and an id outside the list yields an empty text, not the "--"
    // used for a missing value.
    EXPECT_EQ(ListedIpoColumns::cell(List::US, rise, "column8", 0).text, "");
}

// A US listing's change since listing reads in per cent with two decimals, and only from an issue price.
TEST(IpoListsTest, UsChangeSinceListingIsAPercentOfAnIssuePrice) {
    // Both fields must hold a usable number. An issue price of "0" counts as none, just like "--"
    // or an absent one. A change of -0.001 rounds to zero and must lose its minus sign, giving
    // "0.00%" and not "-0.00%". "+.5" shows that a leading plus and a missing integer digit are
    // both read.
    const struct {
        std::optional<std::string> issue;
        std::optional<std::string> change;
        std::string text;
    } cases[] = {
        {"17.00", "13.511", "13.51%"}, {"17.00", "-8.2", "-8.20%"}, {"17.00", "-0.001", "0.00%"},
        {"17.00", "+.5", "0.50%"},     {"--", "13.511", "--"},      {std::nullopt, "13.511", "--"},
        {"0", "13.511", "--"},         {"17.00", "", "--"},         {"17.00", "--", "--"},
        {"17.00", std::nullopt, "--"},
    };
    for (const auto& c : cases) {
        ListedStocksDataModel model;
        model.code = "NABCD";
        model.issueprice = c.issue;
        model.cumulativechg = c.change;
        const auto cell = ListedIpoColumns::cell(List::US, model, "column7", 0);
        EXPECT_EQ(cell.text, c.text) << c.issue.value_or("(none)") << " " << c.change.value_or("(none)");
        // This column stays uncoloured even for a fall such as -8.20%, unlike the change columns
        // of the Hong Kong list.
        EXPECT_EQ(cell.tone, Tone::Default);
    }
}

// A US listing's last price reads with the market's two decimals, as its issue price does.
TEST(IpoListsTest, UsLastPriceReadsWithTheMarketsDecimals) {
    // The number of decimals depends on the price: 10.190 is cut to "10.19", but 0.850, being
    // under one, is widened to "0.8500". Empty, absent and "--" inputs all end as "--".
    const struct {
        std::optional<std::string> last;
        std::string text;
    } cases[] = {{"10.190", "10.19"}, {"218.470", "218.47"}, {"0.850", "0.8500"}, {"--", "--"},
                 {"", "--"},          {std::nullopt, "--"}};
    for (const auto& c : cases) {
        ListedStocksDataModel model;
        model.code = "NSTQC";
        model.lastprice = c.last;
        EXPECT_EQ(ListedIpoColumns::cell(List::US, model, "column6", 0).text, c.text)
            << c.last.value_or("(none)");
    }
}

TEST(IpoListsTest, ListedWidthsFollowCompactAndEnglish) {
    struct Case {
        List list;
        std::string_view id;
        bool compact, english;
        int width;
    };
    // Width depends on list, column, compactness and language together. The Hong Kong column4
    // takes 50 when compact, 70 when not, and 85 when compact in English. A column the list does
    // not have, such as the US column8, gets width 0.
    const Case cases[] = {
        {List::HongKong, "column3", true, false, 90},  {List::HongKong, "column3", false, false, 100},
        {List::HongKong, "column4", true, false, 50},  {List::HongKong, "column4", false, false, 70},
        {List::HongKong, "column4", true, true, 85},   {List::HongKong, "column5", true, false, 80},
        {List::HongKong, "column9", true, false, 70},  {List::HongKong, "column9", true, true, 120},
        {List::HongKong, "column6", false, true, 135}, {List::HongKong, "column7", false, true, 125},
        {List::HongKong, "column8", false, true, 100}, {List::HongKong, "column10", true, true, 90},
        {List::AShares, "column4", true, true, 70},    {List::AShares, "column10", false, false, 60},
        {List::US, "column3", false, true, 120},       {List::US, "column8", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.list) << " " << c.id << c.compact << c.english);
        // The flags go in as compact first, english second. Both are bools, so swapping them would
        // still compile.
        EXPECT_EQ(ListedIpoColumns::width(c.list, c.id, {c.compact, c.english}), c.width);
    }
    EXPECT_EQ(ListedIpoColumns::elasticity(List::HongKong, {false, true}), 120);
    EXPECT_EQ(ListedIpoColumns::elasticity(List::AShares, {false, false}), 10);
    EXPECT_EQ(ListedIpoColumns::elasticity(List::US, {false, true}), 10);
    // Columns do not follow the order of their ids: the fifth Hong Kong column is column9.
    EXPECT_EQ(ListedIpoColumns::columnSet(List::HongKong).at(4), "column9");
    EXPECT_EQ(ListedIpoColumns::columnSet(List::US).size(), 7u);
    EXPECT_FALSE(ListedIpoColumns::titleKey(List::US, "column9"));
}

TEST(IpoListsTest, PagerRestartsAtPageOneAndAsksOnePageAtATime) {
    ListedPager pager;
    // Before the first reload there is no page to follow, so nothing may be asked.
    EXPECT_FALSE(pager.nextPage());
    auto first = pager.reload();
    EXPECT_EQ(first.pageText(), "1");
    // Page one is still on its way, which blocks the next page until take or fail settles it.
    EXPECT_FALSE(pager.nextPage());
    EXPECT_EQ(pager.take(first, 30), ListedPager::Outcome::Replace);
    auto second = pager.nextPage();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 2);
    EXPECT_FALSE(pager.nextPage());
    // A failed page leaves the list alone and does not advance the pager, so the next request asks
    // for page 2 again.
    EXPECT_EQ(pager.fail(*second), ListedPager::Outcome::Nothing);
    second = pager.nextPage();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->page, 2);
    EXPECT_EQ(pager.take(*second, 30), ListedPager::Outcome::Append);
    // The request was already settled by the line above. A second delivery is dropped, so its 30
    // rows are not appended twice.
    EXPECT_EQ(pager.take(*second, 30), ListedPager::Outcome::Drop);
    auto third = pager.nextPage();
    ASSERT_TRUE(third);
    // Choosing the tab again drops the page on its way and starts over.
    auto again = pager.reload();
    EXPECT_EQ(again.page, 1);
    // This reply belongs to the round before the reload. Appending it would put rows of page 3
    // ahead of the new page one.
    EXPECT_EQ(pager.take(*third, 15), ListedPager::Outcome::Drop);
    EXPECT_EQ(pager.take(again, 30), ListedPager::Outcome::Replace);
    EXPECT_EQ(pager.pageIndex(), 1);
    auto empty = pager.nextPage();
    ASSERT_TRUE(empty);
    // A page without rows is what marks the end: no further page is offered until a reload clears
    // the mark.
    EXPECT_EQ(pager.take(*empty, 0), ListedPager::Outcome::Nothing);
    EXPECT_TRUE(pager.isExhausted());
    EXPECT_FALSE(pager.nextPage());
    pager.reload();
    EXPECT_FALSE(pager.isExhausted());
}

NewestIpoStatementModel filing(std::string name, std::string sponsors) {
    NewestIpoStatementModel model;
    model.InstitutionName = std::move(name);
    model.Sponsors = std::move(sponsors);
    model.MajorBusiness = "软件";
    return model;
}

// click is an index into the rows as displayed, details included, whereas open is an index among
// the filings alone. The unfolded filing adds two rows beneath it, so the two counts drift apart
// for anything further down.
TEST(IpoListsTest, FilingsUnfoldUnderThemselvesAndFoldBack) {
    IpoFilingRows rows("保荐人", "主营业务");
    rows.showData({filing("A", "x"), filing("B", "y"), filing("C", "z"), filing("D", "w")});
    struct Step {
        int64_t click;
        bool changed;
        int64_t open;
        std::vector<std::string> names;  // filings by name, "s"/"b" for the detail rows
    };
    // The steps run on one object, each from the state the last one left. With B open, click 4
    // lands on C: four minus the two detail rows gives filing 2. Click 9 is past the six rows and
    // changes nothing.
    const Step steps[] = {
        {1, true, 1, {"A", "B", "s", "b", "C", "D"}},
        {2, false, 1, {"A", "B", "s", "b", "C", "D"}},  // a detail row cannot be chosen
        {4, true, 2, {"A", "B", "C", "s", "b", "D"}},   // below: two rows higher
        {0, true, 0, {"A", "s", "b", "B", "C", "D"}},   // above: the same index
        {0, true, -1, {"A", "B", "C", "D"}},            // itself: folds
        {3, true, 3, {"A", "B", "C", "D", "s", "b"}},
        {9, false, 3, {"A", "B", "C", "D", "s", "b"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "click " << step.click);
        EXPECT_EQ(rows.select(step.click), step.changed);
        EXPECT_EQ(rows.selectOfCell(), step.open);
        std::vector<std::string> names;
        for (int64_t i = 0; i < static_cast<int64_t>(rows.rows().size()); ++i) {
            // A displayed row answers to one of the two lookups and the other gives null, so the
            // collected names mirror the display order.
            if (const auto* f = rows.filingAt(i)) names.push_back(*f->InstitutionName);
            if (const auto* d = rows.detailAt(i)) names.push_back(d->isButton ? "s" : "b");
        }
        EXPECT_EQ(names, step.names);
    }
    // D is still open from the last steps, so row 4 is its sponsor row and carries "w".
    EXPECT_EQ(rows.detailAt(4)->value, std::optional<std::string>("w"));
    // New data folds the list; an open index of 3 would point past the single filing now held.
    rows.showData({filing("E", "v")});
    EXPECT_EQ(rows.selectOfCell(), IpoFilingRows::kFolded);
    EXPECT_EQ(rows.rows().size(), 1u);
    IpoFilingRows none("s", "b");
    EXPECT_FALSE(none.select(0));
}

TEST(IpoListsTest, SponsorRowsGrowWithTheirNames) {
    // Height follows the number of names: one takes 25, two 46 and three 68. The full-width comma,
    // the ASCII comma and the line break all separate names. An empty text still gets the height
    // of one row, and the trailing break in the last case adds none.
    EXPECT_EQ(IpoFilingRows::sponsorRowHeight("Harbour Capital，Eastbridge\nKowloon Partners"), 68);
    EXPECT_EQ(IpoFilingRows::sponsorRowHeight("Victoria Peak Securities"), 25);
    EXPECT_EQ(IpoFilingRows::sponsorRowHeight(""), 25);
    EXPECT_EQ(IpoFilingRows::sponsorRowHeight(" A,B \n"), 46);
}

TEST(IpoListsTest, PanelsFitSmallScreens) {
    using S = IpoPanelFrames::Size;
    // Each panel has a largest size. Width is capped by the screen's width, height by the screen's
    // height less 100, so 800 by 600 gives 800 by 500. A height of 662 is the smallest that still
    // allows the full 562.
    EXPECT_EQ(IpoPanelFrames::fullList(1920, 1080), (S{830, 562}));
    EXPECT_EQ(IpoPanelFrames::fullList(800, 600), (S{800, 500}));
    EXPECT_EQ(IpoPanelFrames::fullList(830, 662), (S{830, 562}));
    EXPECT_EQ(IpoPanelFrames::filings(1920, 1080), (S{423, 562}));
    EXPECT_EQ(IpoPanelFrames::filings(400, 500), (S{400, 400}));
    // The industry's stocks: 983 by 632 at most.
    EXPECT_EQ(IpoPanelFrames::industry(1920, 1080), (S{983, 632}));
    EXPECT_EQ(IpoPanelFrames::industry(1280, 700), (S{983, 600}));
    EXPECT_EQ(IpoPanelFrames::industry(900, 600), (S{900, 500}));
}

TEST(IpoListsTest, TextNumbersReadTheirLeadingNumber) {
    EXPECT_EQ(IpoTextNumbers::leadingFloat(std::string("12.5%")), 12.5F);
    EXPECT_EQ(IpoTextNumbers::leadingFloat(std::string("+3")), 3.0F);
    EXPECT_EQ(IpoTextNumbers::leadingFloat(std::string("-0.25")), -0.25F);
    // Text without a leading number gives 0, the same as an absent value, so callers cannot tell
    // either from a real zero by this result.
    EXPECT_EQ(IpoTextNumbers::leadingFloat(std::string("--")), 0.0F);
    EXPECT_EQ(IpoTextNumbers::leadingFloat(std::nullopt), 0.0F);
    // Exponents are not read: parsing stops at the "e" and keeps the 1, so such text cannot
    // overflow to infinity.
    EXPECT_EQ(IpoTextNumbers::leadingFloat(std::string("1e999")), 1.0F);
    // Counting is by character. In UTF-8 these Chinese characters take three bytes each, so a byte
    // count would cut inside the first one.
    EXPECT_EQ(IpoTextNumbers::firstCharacters("新股上市日", 2), "新股");
    EXPECT_EQ(IpoTextNumbers::characterCount("新股a"), 3u);
}

}  // namespace
}  // namespace kq
