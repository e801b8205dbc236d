/*
 * Feeds small JSON replies and plain values to the column, cell, brief-row and detail-row helpers
 * and compares what comes back with literals. No server, event loop or widget takes part, and each
 * test builds its own models, so the tests can run in any order. List cells come from a stock
 * model plus a column id, a row index and a flag that opens or closes the gated columns. Brief
 * rows come from a whole reply, flattened section by section into one vector. Captions that the
 * helpers translate are passed through LocalizedString here too, so those comparisons do not hang
 * on the language in use.
 */
#include "features/ipo/core/HkBriefRows.h"
#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/core/IpoListColumns.h"
#include "features/ipo/core/OfferPriceBand.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;
using Tone = IpoListColumns::Tone;

// The price is placed against both ends and the middle of the range. For 3 to 6 the middle is 4.5:
// 4.2 and 4.8 count as around it and stay Flat, while 3.5 and 5.5 already lean to an end and take
// its tone.
TEST(IpoRowsTest, OfferPriceBandsTellEveryPlaceInTheRange) {
    struct Case {
        float floor, ceiling, price;
        OfferPriceBand::Tone tone;
        // No value means that no tip belongs to the price, which is not the same as an empty tip
        // text.
        std::optional<std::string_view> tip;
    };
    using T = OfferPriceBand::Tone;
    // The exact end texts need an exact match: 2.0 and 7.0 lie outside the range and get the
    // "near" text of the closer end. When floor and ceiling are both 4.5, the price meets both
    // ends and the middle at once, and the middle wins. A price of 0 or a range of 0 to 0 counts
    // as unknown and gives Plain without a tip.
    const Case cases[] = {
        {3.0F, 6.0F, 3.0F, T::Fall, "下行价"},      {3.0F, 6.0F, 3.5F, T::Fall, "接近下行价"},
        {3.0F, 6.0F, 2.0F, T::Fall, "接近下行价"},  {3.0F, 6.0F, 4.2F, T::Flat, "下中间价"},
        {3.0F, 6.0F, 4.5F, T::Flat, "中间价"},      {3.0F, 6.0F, 4.8F, T::Flat, "上中间价"},
        {3.0F, 6.0F, 5.5F, T::Rise, "接近上行价"},  {3.0F, 6.0F, 6.0F, T::Rise, "上行价"},
        {3.0F, 6.0F, 7.0F, T::Rise, "接近上行价"},  {4.5F, 4.5F, 4.5F, T::Flat, "中间价"},
        {3.0F, 6.0F, 0.0F, T::Plain, std::nullopt}, {0.0F, 0.0F, 4.0F, T::Plain, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.floor << "-" << c.ceiling << " at " << c.price);
        const auto band = OfferPriceBand::of(c.floor, c.ceiling, c.price);
        EXPECT_EQ(band.tone, c.tone);
        EXPECT_EQ(band.tipKey, c.tip);
    }
    // The floats can be compared exactly because 4.5 has an exact binary form.
    EXPECT_EQ(OfferPriceBand::priceOf("4.50"), 4.5F);
    // Text that holds no number becomes 0, the value the table above shows as Plain without a tip.
    EXPECT_EQ(OfferPriceBand::priceOf("待定"), 0.0F);
}

// Two flags choose the mode, and the mode chooses the columns. The vectors are compared element by
// element, so the order of the columns is fixed here as well as their choice.
TEST(IpoRowsTest, EachTableModeHasItsSevenColumnsAndWidths) {
    using Mode = IpoListColumns::Mode;
    EXPECT_EQ(IpoListColumns::modeOf(true, true), Mode::Apply);
    EXPECT_EQ(IpoListColumns::modeOf(false, true), Mode::Listing);
    EXPECT_EQ(IpoListColumns::modeOf(false, false), Mode::Listed);
    const std::vector<std::string_view> apply = {"column1", "column2", "column3", "column8",
                                                 "column5", "column9", "column7"};
    const std::vector<std::string_view> listing = {"column1", "column2", "column3", "column4",
                                                   "column8", "column5", "column9"};
    const std::vector<std::string_view> listed = {"column1",  "column2",  "column3", "column10",
                                                  "column13", "column11", "column6"};
    EXPECT_EQ(IpoListColumns::columnSet(Mode::Apply), apply);
    EXPECT_EQ(IpoListColumns::columnSet(Mode::Listing), listing);
    EXPECT_EQ(IpoListColumns::columnSet(Mode::Listed), listed);
    // An English width is kept beside the ordinary one, as the same column may need much more room
    // in English: 180 against 80.
    EXPECT_EQ(IpoListColumns::column("column7")->widthEnglish, 180);
    EXPECT_EQ(IpoListColumns::column("column7")->width, 80);
    EXPECT_EQ(IpoListColumns::column("column3")->headerAlign, IpoListColumns::Align::Left);
    // An unknown id yields null, so a caller must check the pointer before reading a width or an
    // alignment from it.
    EXPECT_EQ(IpoListColumns::column("column12"), nullptr);
}

TEST(IpoRowsTest, CellsShowTheirTextsTonesAndTheGreySign) {
    // One stock fills the whole table of cases, with numbers given partly as text and partly as
    // JSON numbers. The listing date is unreadable on purpose: column6 must then show the source
    // text, while the readable result date is rewritten with slashes and without its time.
    const auto model = ListedstocksModel::fromJson({{"code", "E02001"},
                                                    {"name", "新股甲"},
                                                    {"isdarkpools", 1},
                                                    {"ipoprice", {{"floor", 3}, {"ceiling", 6.5}}},
                                                    {"ipopricing", "3.00"},
                                                    {"minimumcapital", 3030.25},
                                                    {"leftdays", "3"},
                                                    {"resultdate", "2026-12-28 00:00:00"},
                                                    {"listeddate", "not a date"},
                                                    {"prices", "11.20"},
                                                    {"prevclose", "10.00"},
                                                    {"subscribed", "120.456"},
                                                    {"cumulativechg", "12.5"}});
    struct Case {
        const char* id;
        std::string text;
        Tone tone;
    };
    // Tones come from different comparisons. Column4 is Fall because the price 3.00 sits on the
    // floor of the offer range, column10 is Rise because 11.20 is above the previous close of
    // 10.00, and column13 follows the sign of the change itself.
    const Case cases[] = {
        {"column1", "5", Tone::Default},
        {"column2", "02001.HK", Tone::Yellow},
        {"column3", "新股甲", Tone::Yellow},
        {"column4", "3.00", Tone::Fall},
        {"column5", "3030.25", Tone::Default},
        {"column6", "not a date", Tone::Default},
        {"column7", "3 " + LocalizedString("天"), Tone::Red},
        {"column8", "3--6.5", Tone::Default},
        {"column9", "2026/12/28", Tone::Default},
        {"column10", "11.200", Tone::Rise},  // Hong Kong prices to three places
        {"column11", "120.46", Tone::Default},
        {"column13", "+12.50%", Tone::Rise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The row index counts from zero and column1 counts from one, so index 4 shows as 5.
        const auto cell = IpoListColumns::cell(model, c.id, 4, true);
        EXPECT_EQ(cell.text, c.text);
        EXPECT_EQ(cell.tone, c.tone);
    }
    EXPECT_TRUE(IpoListColumns::cell(model, "column2", 0, true).greySign);
    EXPECT_EQ(IpoListColumns::cell(model, "column4", 0, true).tipKey, "下行价");
    // A name handed in as the last argument takes the place of the model's own name.
    EXPECT_EQ(IpoListColumns::cell(model, "column3", 0, true, "New One").text, "New One");

    // A reused cell learns the sign from each row anew.
    const auto plain = ListedstocksModel::fromJson({{"code", "E02002"}, {"isdarkpools", 0}});
    EXPECT_FALSE(IpoListColumns::cell(plain, "column2", 0, true).greySign);
    EXPECT_EQ(IpoListColumns::cell(plain, "column8", 0, true).text, "--");

    // A change of zero carries no plus sign and keeps the default tone; a negative one brings its
    // own minus sign. Both are filled up to two decimals.
    for (const auto& [change, text, tone] :
         {std::tuple{"0", "0.00%", Tone::Default}, std::tuple{"-3", "-3.00%", Tone::Fall}}) {
        const auto row = ListedstocksModel::fromJson({{"cumulativechg", change}});
        EXPECT_EQ(IpoListColumns::cell(row, "column13", 0, true).text, text);
        EXPECT_EQ(IpoListColumns::cell(row, "column13", 0, true).tone, tone);
    }
}

TEST(IpoRowsTest, WithoutTheRightOnlyNumberCodeAndNameShow) {
    // The price is supplied so that a "--" in its column can come from the closed gate and not
    // from a lack of data. The code and the name are needed for the opposite reason: an open cell
    // without data would show "--" too.
    const auto model = ListedstocksModel::fromJson({{"code", "E02001"}, {"name", "甲"}, {"prices", "1"}});
    for (const auto id : IpoListColumns::columnSet(IpoListColumns::Mode::Listed)) {
        SCOPED_TRACE(id);
        const auto cell = IpoListColumns::cell(model, id, 0, false);
        // The equality checks both directions: a gated column must show "--", and an open one must
        // show something else.
        EXPECT_EQ(cell.text == "--", IpoListColumns::isGated(id));
    }
    // Closing the gate replaces the text but leaves the alignment of the column as it was.
    EXPECT_EQ(IpoListColumns::cell(model, "column10", 0, false).align, IpoListColumns::Align::Right);
}

// Builds a brief with as many equal investors as asked for. The company section is left out and
// the manager list is empty, so that both ways of lacking a section are covered.
json briefData(size_t investors) {
    json list = json::array();
    for (size_t i = 0; i < investors; ++i) {
        list.push_back({{"institutionname", "Fund"}, {"shareholding", 600}, {"percentage", 5.5}});
    }
    return {{"issuanceinfo",
             {{"code", "E02001"},
              {"ipoprice", {{"floor", 3.5}, {"ceiling", 12}}},
              {"ipodate", {{"start", "2020-06-29 09:00:00"}, {"end", "2020-07-03 12:00:00"}}},
              {"codesrate", "25"},
              {"minimumcapital", 3030.25}}},
            {"managerinfo", json::array()},
            {"investorinfo", list}};
}

TEST(IpoRowsTest, BriefRowsFollowTheSectionsOfTheReply) {
    const auto data = NewStockBriefDataModel::fromJson(briefData(10));
    const auto rows = HkBriefRows::rows(data);
    // Issuance (20 rows), no company, no management, investors (heading, header, ten).
    ASSERT_EQ(rows.size(), 20u + 12u);
    EXPECT_TRUE(rows[0].isHeading());
    EXPECT_EQ(rows[0].name, LocalizedString("NewStock_fxzl"));
    EXPECT_EQ(rows[1].value, "02001.HK");
    // The brief joins the range with a single hyphen, where the list column above writes "3--6.5".
    // Whole numbers lose their decimals, so 12 stays "12".
    EXPECT_EQ(rows[7].value, "3.5-12" + LocalizedString("元"));
    EXPECT_EQ(rows[9].value, "2020/06/29-2020/07/03");
    EXPECT_EQ(rows[10].value, "3030.25" + LocalizedString("元"));
    EXPECT_EQ(rows[11].value, std::nullopt);  // no multiple: the cell shows "--"
    EXPECT_EQ(rows[14].value, "25%");
    EXPECT_TRUE(rows[20].isHeading());
    EXPECT_EQ(rows[20].name, LocalizedString("NewStock_jstzz"));
    EXPECT_TRUE(rows[21].isJiShi);
    EXPECT_EQ(rows[21].value, LocalizedString("NewStock_rengushu"));
    EXPECT_EQ(rows[22].value, "600");
    EXPECT_EQ(rows[22].three, "5.5%");

    // The extra pair of braces makes the managers a list with one entry. The company takes rows 0
    // to 8, the management heading row 9 and the manager row 10.
    const auto withCompany =
        NewStockBriefDataModel::fromJson({{"institutioninfo", {{"chairman", "陈"}}},
                                          {"managerinfo", {{{"managername", "李"}, {"post", "CEO"}}}}});
    const auto company = HkBriefRows::rows(withCompany);
    ASSERT_EQ(company.size(), 9u + 2u);
    EXPECT_EQ(company[0].name, LocalizedString("NewStock_gsgk"));
    EXPECT_EQ(company[4].value, "陈");
    EXPECT_EQ(company[10].name, "李");

    // One unreadable date empties the whole period, even though the other end could be read.
    IpodateBriefModel unreadable{"29/06/2020", "2020-07-03 12:00:00"};
    EXPECT_EQ(HkBriefRows::periodText(unreadable), "");
}

TEST(IpoRowsTest, DetailRowHeightsAndLinkNames) {
    // Nothing but the caption and the value is set, so the kind of a row has to be recognised from
    // its translated caption.
    const auto row = [](std::string_view key, std::optional<std::string> value) {
        ANewStockInstitutioninfoModel model;
        model.name = LocalizedString(key);
        model.value = std::move(value);
        return model;
    };
    struct Case {
        ANewStockInstitutioninfoModel row;
        std::optional<int> height;
    };
    // A row of names takes 22 for the first name and 20 for each further one: "A,B,C" gives 22 + 2
    // × 20 = 62. Both kinds of comma and the line break separate names, a closing line break adds
    // none, and a missing value still takes one line. The two rows at 20 keep that height however
    // long their text is. No height at all means that the row has no fixed one.
    const Case cases[] = {
        {row("NewStock_baojianren", "A,B,C"), 62},
        {row("NewStock_baojianren", "A"), 22},
        {row("账簿管理人", "A，B"), 42},
        {row("NewStock_chengxiaotuan", "A\nB\n"), 42},
        {row("NewStock_baojianren", std::nullopt), 22},
        {row("NewStock_zgsms", "https://" + std::string(300, 'x')), 20},
        {row("NewStock_mjzjyt", std::string(400, 'y')), 20},
        {row("NewStock_gpmc", "plain"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.value.value_or("(none)"));
        EXPECT_EQ(IpoDetailRowKinds::fixedHeight(c.row), c.height);
    }
    EXPECT_EQ(IpoDetailRowKinds::linkNames("A\nB，C"), (std::vector<std::string>{"A", "B", "C"}));
    // Names are split but not trimmed, so the space after the comma stays in the second name.
    EXPECT_EQ(IpoDetailRowKinds::linkNames("A, B"), (std::vector<std::string>{"A", " B"}));
    // An empty text gives one empty name and not an empty list.
    EXPECT_EQ(IpoDetailRowKinds::linkNames(""), (std::vector<std::string>{""}));
    EXPECT_EQ(IpoDetailRowKinds::listType(LocalizedString("账簿管理人")), "2");
    EXPECT_EQ(IpoDetailRowKinds::shownValue(std::string()), "--");
}

TEST(IpoRowsTest, OnlyHttpAndHttpsAddressesOpen) {
    // The scheme is compared without regard to case, and one character after the slashes is
    // enough.
    for (const auto* address : {"https://127.0.0.1/web/doc/prospectus.pdf", "http://a", "HTTPS://A/b"}) {
        EXPECT_TRUE(IpoDetailRowKinds::isOpenableAddress(address)) << address;
    }
    // Refused are other schemes, a web scheme with nothing after the slashes or without them, the
    // empty text, and an address with a space in front, which is not trimmed away.
    for (const auto* address :
         {"javascript:alert(1)", "file:///etc/passwd", "https://", "ftp://a", "", "http:a", " https://a"}) {
        EXPECT_FALSE(IpoDetailRowKinds::isOpenableAddress(address)) << address;
    }
}

}  // namespace
}  // namespace kq
