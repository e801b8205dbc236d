/*
 * Pins down the column catalogue of the warrant tables and the way a row model is turned into
 * cells. The catalogue tests compare widths, limits, alignments, sort fields, page sets and
 * English titles with literal expectations. The cell tests build a row in memory, pass a fresh
 * Cell through one of the two update functions and read back its optional text and colour. Rise
 * and fall colours depend on a setting shared by the whole process, so tests that check them set
 * it first and the fixture restores it.
 */
#include "features/warrant/core/VQWarrantColumns.h"

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "foundation/AppSetting.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "platform/MarketClock.h"
#include "platform/StringsTable.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <memory>
#include <string>

namespace kq {
namespace {

using Alignment = VQWarrantColumns::Alignment;
using Cell = VQWarrantColumns::Cell;

// Keeps the shared rise and fall colour convention from leaking between tests. The value is saved
// before each test body and written back in TearDown, which GoogleTest also runs after a fatal
// assertion in the body.
class VQWarrantColumnsTest : public ::testing::Test {
protected:
    void SetUp() override { m_greenUp = AppSetting::defaultSetting().isGreenUP(); }
    void TearDown() override { AppSetting::defaultSetting().setGreenUP(m_greenUp); }

    // The quote agrees with itself: 1.1 against a previous close of 1.0 is a change of 0.1, or 10
    // percent. Bid, ask, amplitude, turnover figures and analytics are left unset, so the same row
    // also serves to check cells without data.
    static std::shared_ptr<VQWarrantTableViewModel> rowWithQuote(const std::string& code) {
        auto model = VQWarrantTableViewModel::objectWithStockCode(code);
        auto row = std::make_shared<SnapShotInternet>();
        row->setItemCode(code);
        row->setStockName("Tencent Call");
        row->setPrvClose(1.0f);
        row->setNominal(1.1f);
        row->setZde(0.1f);
        row->setZdf(10.0f);
        row->setOpen(0.9f);
        row->setHigh(1.2f);
        row->setLow(0.95f);
        model->setSnapShot(row);
        return model;
    }

    bool m_greenUp = false;
};

TEST_F(VQWarrantColumnsTest, CatalogueWidthsLimitsAlignmentsAndSortFields) {
    // One expected catalogue entry. The width has two values because English differs from the
    // other languages, and sortId 0 stands for a column without a sort field.
    struct Case {
        const char* identifier;
        const char* titleKey;
        double english;
        double other;
        Alignment alignment;
        int32_t sortId;
    };
    // "Dqr" and "JLDqr" share sort field 68: ordering by a date and by the distance to that date
    // gives the same sequence.
    const Case cases[] = {
        {"code", "warrant_code", 60, 60, Alignment::Center, 0},
        {"name", "名称", 134, 125, Alignment::Left, 1},
        {"nowprice", "现价", 90, 80, Alignment::Right, 6},
        {"turnover", "涨幅%", 80, 80, Alignment::Right, 16},
        {"zl", "成交量", 70, 70, Alignment::Right, 7},
        {"zf", "振幅%", 70, 70, Alignment::Right, 19},
        {"lsbf", "历史波幅%", 122, 80, Alignment::Right, 0},
        {"yspcj", "衍生品成交%", 133, 90, Alignment::Right, 0},
        {"relatedcj", "认股证成交%", 122, 90, Alignment::Right, 0},
        {"nxcj", "牛熊证成交%", 105, 90, Alignment::Right, 0},
        {"detail", "详细", 95, 70, Alignment::Center, 0},
        {"yijia", "溢价%", 70, 70, Alignment::Right, 60},
        {"Yxgg", "实际杠杆", 83, 70, Alignment::Right, 62},
        {"Ysbf", "引伸波幅%", 112, 70, Alignment::Right, 64},
        {"Lb", "类别", 80, 50, Alignment::Center, 65},
        {"Dhj", "打和点", 82, 70, Alignment::Right, 67},
        {"Dqr", "到期日", 80, 80, Alignment::Right, 68},
        {"JLDqr", "距离到期日", 90, 70, Alignment::Right, 68},
        {"Shjc", "收回价差", 180, 70, Alignment::Right, 70},
        {"Jshj", "距收回价", 115, 70, Alignment::Right, 71},
        {"ConvRatio", "换股比率", 106, 70, Alignment::Right, 72},
        {"ShrInMarkPerc", "街货量%", 81, 70, Alignment::Right, 73},
        {"DTNZJZ", "内在价值", 90, 90, Alignment::Right, 74},
        {"ZBL", "值博率", 88, 70, Alignment::Right, 75},
    };
    for (const Case& c : cases) {
        // Only language 3 takes the English width; 1 and 2 share the other one. The limits lie 20
        // either side, so "name" runs from 114 to 154 in English and from 105 to 145 elsewhere.
        for (const uint64_t lang : {uint64_t{1}, uint64_t{2}, uint64_t{3}}) {
            const auto column = VQWarrantColumns::columnWithIndentifier(c.identifier, lang);
            // Fatal, since the optional is dereferenced below.
            ASSERT_TRUE(column) << c.identifier;
            const double width = lang == 3 ? c.english : c.other;
            EXPECT_EQ(column->titleKey, c.titleKey) << c.identifier;
            EXPECT_FALSE(column->title.empty()) << c.identifier;
            EXPECT_EQ(column->width, width) << c.identifier << " in " << lang;
            EXPECT_EQ(column->minWidth, width - 20) << c.identifier;
            EXPECT_EQ(column->maxWidth, width + 20) << c.identifier;
            EXPECT_EQ(column->headerAlignment, c.alignment) << c.identifier;
        }
        EXPECT_EQ(VQWarrantColumns::sortIDOfIdentifier(c.identifier), c.sortId) << c.identifier;
    }
    EXPECT_FALSE(VQWarrantColumns::columnWithIndentifier("id", 1));
    // An unknown identifier also answers 0, the same as "code" or "detail". Sort field 0 thus does
    // not tell whether a column exists; the empty result of columnWithIndentifier does.
    EXPECT_EQ(VQWarrantColumns::sortIDOfIdentifier("id"), 0);
}

TEST_F(VQWarrantColumnsTest, ColumnSetsOfBothPages) {
    EXPECT_EQ(VQWarrantColumns::corrStockColumns().size(), 16u);
    EXPECT_EQ(VQWarrantColumns::relatedStockColumns().size(), 27u);
    EXPECT_EQ(VQWarrantColumns::defaultRelatedStockIdentifiers().back(), "name");
    EXPECT_EQ(VQWarrantColumns::corrStockIdentifiersOfPage(VQWarrantColumns::kWarrantPage).back(),
              "relatedcj");
    EXPECT_EQ(VQWarrantColumns::corrStockIdentifiersOfPage(VQWarrantColumns::kBullBearPage).back(), "nxcj");
    const auto& cbbc = VQWarrantColumns::relatedStockIdentifiersOfPage(VQWarrantColumns::kBullBearPage);
    const auto& warrants = VQWarrantColumns::relatedStockIdentifiersOfPage(VQWarrantColumns::kWarrantPage);
    EXPECT_EQ(cbbc.size(), 27u);
    EXPECT_EQ(cbbc[1], "name");
    EXPECT_EQ(warrants.size(), 24u);
    // The columns must come back in the order of the identifiers, with none dropped. The size
    // check is fatal because the loop indexes both lists with one counter.
    for (const auto* set : {&cbbc, &warrants}) {
        const auto columns = VQWarrantColumns::relatedStockColumnsOfIdentifiers(*set);
        ASSERT_EQ(columns.size(), set->size());
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].identifier, (*set)[i]);
        }
    }
    EXPECT_TRUE(VQWarrantColumns::corrStockColumnsOfIdentifiers({}).empty());
}

// The English interface shows a title key without a row of the English table as the Chinese key itself.
TEST_F(VQWarrantColumnsTest, EveryColumnOfBothPagesHasAnEnglishTitle) {
    // The table is read from the source tree, and a failed load ends the test before the table is
    // used.
    const auto english =
        StringsTable::load(test::sourceRoot() / "resources" / "strings" / "en" / "Localizable.strings");
    ASSERT_TRUE(english.has_value());
    for (const int page : {VQWarrantColumns::kWarrantPage, VQWarrantColumns::kBullBearPage}) {
        // Taking these addresses compiles only because both functions return references; returning
        // by value would break this loop.
        for (const auto* identifiers : {&VQWarrantColumns::corrStockIdentifiersOfPage(page),
                                        &VQWarrantColumns::relatedStockIdentifiersOfPage(page)}) {
            for (const auto& identifier : *identifiers) {
                const auto column =
                    VQWarrantColumns::columnWithIndentifier(identifier, VQWarrantColumns::kLangEnglish);
                ASSERT_TRUE(column) << identifier;
                const std::string* title = english->find(column->titleKey);
                // Not fatal, so a single run reports every missing key with its page and
                // identifier.
                EXPECT_TRUE(title) << page << " " << identifier << " " << column->titleKey;
            }
        }
    }
    // These two keys are checked by name, in addition to the column titles gathered above.
    for (const char* key : {"相关认股证", "相关牛熊证"})
        EXPECT_TRUE(english->find(key)) << key;
}

// Direction 1 takes the rising colour and direction 2 the falling one, for both kinds of contract.
// With green rising, a bear is red and a bull green; with red rising, a call is red and a put
// green. Another direction, such as 5, falls back to the neutral key.
TEST_F(VQWarrantColumnsTest, TypeColoursFollowTheConvention) {
    struct Case {
        const char* what;
        int32_t bullBear;
        int32_t direction;
        bool greenUp;
        const char* color;
    };
    const Case cases[] = {
        {"bear, green rises", 2, 2, true, "g-red"},     {"bull, green rises", 1, 1, true, "g-green"},
        {"call, red rises", -1, 1, false, "g-red"},     {"put, red rises", -1, 2, false, "g-green"},
        {"other sub-type", -1, 5, false, "g-appColor"},
    };
    for (const Case& c : cases) {
        AppSetting::defaultSetting().setGreenUP(c.greenUp);
        VQWarrantInfo info("E13579");
        VQWarrantInfo::Inputs in;
        in.securityType = c.bullBear > 0 ? 'N' : 'W';
        in.direction = c.direction;
        in.bullBear = c.bullBear;
        info.calcWarrantInfo(in, MarketClock::at(20260105));
        EXPECT_EQ(VQWarrantColumns::returnColor(info), c.color) << c.what;
        auto model = VQWarrantTableViewModel::objectWithStockCode("E13579");
        // The deleter does nothing because info lives on the stack and must not be freed through
        // the pointer. Since info is declared before model, it outlives the model in each pass.
        model->setWarrantInfo(std::shared_ptr<VQWarrantInfo>(&info, [](VQWarrantInfo*) {}));
        Cell cell;
        VQWarrantColumns::updateQuartzCellView(cell, "Lb", *model, true, {});
        EXPECT_EQ(cell.colorKey.value_or(""), c.color) << c.what;
        EXPECT_EQ(cell.alignment, Alignment::Center);
        // This path must leave the type without a colour key, so the convention does not reach it.
        Cell plain;
        VQWarrantColumns::updateCellView(plain, "Lb", *model, false, {});
        EXPECT_FALSE(plain.colorKey) << c.what;
    }
}

TEST_F(VQWarrantColumnsTest, QuoteCellsOfTheHeaderAndTheList) {
    // Red is made the rising colour here, which is why the gain of 0.1 is expected as "g-red"
    // below.
    AppSetting::defaultSetting().setGreenUP(false);
    auto model = rowWithQuote("E13579");
    Cell cell;
    VQWarrantColumns::updateQuartzCellView(cell, "nowprice", *model, true, {});
    EXPECT_EQ(cell.text.value_or(""), "1.100");
    EXPECT_EQ(cell.colorKey.value_or(""), "g-red");
    EXPECT_FALSE(cell.flashByRise);

    // The flash follows the row's mark.
    for (const int16_t rise : {int16_t{1}, int16_t{-1}}) {
        // The mark is written to the model's own snapshot, so the row keeps the last value, -1,
        // for the checks that follow.
        model->snapShot()->setRise(rise);
        Cell flashed;
        VQWarrantColumns::updateQuartzCellView(flashed, "spreadprice", *model, true, {});
        EXPECT_EQ(flashed.flashByRise, rise == 1);
    }
    Cell change;
    // Despite its identifier, this column shows the percentage change, here 10.0 from the quote,
    // and not a traded amount.
    VQWarrantColumns::updateQuartzCellView(change, "turnover", *model, true, {});
    EXPECT_EQ(change.text.value_or(""), "10.00");

    // No bid, no amplitude, no market turnover.
    for (const char* id : {"buyprice", "sellprice", "zf", "yspcj", "relatedcj", "nxcj"}) {
        Cell empty;
        // A colour is set beforehand to prove that the update overwrites it with the neutral key
        // rather than leaving the cell alone.
        empty.colorKey = "g-blue";
        VQWarrantColumns::updateQuartzCellView(empty, id, *model, true, {});
        EXPECT_EQ(empty.text.value_or(""), "--") << id;
        EXPECT_EQ(empty.colorKey.value_or(""), "g-appColor") << id;
    }
    model->turnoverInfo()->MarketTurnover = 1000;
    model->turnoverInfo()->WarrantTurnover = 150;
    model->turnoverInfo()->CBBC_Turnover = 100;
    // Shares of the market turnover of 1000: 150 gives 15.00, 100 gives 10.00, and "yspcj" adds
    // both, 250, for 25.00.
    const std::pair<const char*, const char*> shares[] = {
        {"yspcj", "25.00"}, {"relatedcj", "15.00"}, {"nxcj", "10.00"}};
    for (const auto& [id, text] : shares) {
        Cell share;
        VQWarrantColumns::updateCellView(share, id, *model, false, {});
        EXPECT_EQ(share.text.value_or(""), text) << id;
    }

    // The watchlist colour on code (both tables) and name (the list).
    const auto inWatchlist = [](const std::string& code) { return code == "E13579"; };
    Cell code;
    VQWarrantColumns::updateCellView(code, "code", *model, false, inWatchlist);
    EXPECT_EQ(code.text.value_or(""), "13579");
    ASSERT_TRUE(code.fixedColor);
    EXPECT_EQ(*code.fixedColor, ThemeColor::fromRGB(48, 143, 255));
    Cell name;
    // With an empty predicate the name keeps its ordinary yellow key.
    VQWarrantColumns::updateQuartzCellView(name, "name", *model, true, {});
    EXPECT_EQ(name.colorKey.value_or(""), "g-yellow");
    EXPECT_EQ(name.alignment, Alignment::Left);

    // Without the snapshot and the analytics nothing is touched.
    VQWarrantTableViewModel bare("E00700");
    Cell untouched;
    VQWarrantColumns::updateQuartzCellView(untouched, "nowprice", bare, true, {});
    EXPECT_FALSE(untouched.text);
    EXPECT_FALSE(untouched.colorKey);

    Cell detail;
    VQWarrantColumns::updateQuartzCellView(detail, "detail", *model, true, {});
    // The detail cell carries a button title in place of text.
    EXPECT_TRUE(detail.buttonTitle);
    EXPECT_FALSE(detail.text);
}

// The change of the underlying's row (and of a warrant's) reads with the digits of the last price beside
// it, a fall as a rise: "-2.40" beside "380.20", not "-2.400".
TEST_F(VQWarrantColumnsTest, TheChangeReadsWithTheLastPricesDigits) {
    const struct {
        const char* code;
        float nominal;
        float zde;
        const char* price;
        const char* change;
    } cases[] = {
        {"E00700", 380.2f, -2.4f, "380.20", "-2.40"},  {"E00700", 380.2f, 2.4f, "380.20", "2.40"},
        {"E00700", 85.6f, -0.25f, "85.600", "-0.250"}, {"E13579", 0.15f, -0.01f, "0.150", "-0.010"},
        {"E00700", 380.2f, -0.001f, "380.20", "0.00"},
    };
    for (const auto& c : cases) {
        auto model = rowWithQuote(c.code);
        model->snapShot()->setNominal(c.nominal);
        // The previous close is moved along with the change so the three figures agree: 380.2 with
        // -2.4 gives 382.6.
        model->snapShot()->setPrvClose(c.nominal - c.zde);
        model->snapShot()->setZde(c.zde);
        for (const bool layerDrawn : {true, false}) {
            Cell price;
            VQWarrantColumns::updateQuartzCellView(price, "nowprice", *model, layerDrawn, {});
            Cell change;
            VQWarrantColumns::updateQuartzCellView(change, "spreadprice", *model, layerDrawn, {});
            EXPECT_EQ(price.text.value_or(""), c.price) << c.code << " " << c.zde;
            EXPECT_EQ(change.text.value_or(""), c.change) << c.code << " " << c.zde;
        }
    }
}

// An unset historical volatility reads as missing, whereas the other two figures read as zero.
// Only strJHBFB adds the percent sign itself.
TEST_F(VQWarrantColumnsTest, RowModelTexts) {
    VQWarrantTableViewModel model("E13579");
    EXPECT_EQ(model.strHisVolitity(), "--");
    EXPECT_EQ(model.strJHLBWF(), "0.00");
    EXPECT_EQ(model.strJHBFB(), "0.00%");
    model.setFHisVolitity(23.456f);
    model.setFJHBFB(5.5f);
    EXPECT_EQ(model.strHisVolitity(), "23.46");
    EXPECT_EQ(model.strJHBFB(), "5.50%");
    VQWarrantTableViewModel same("E13579");
    VQWarrantTableViewModel other("E13580");
    // The two rows are equal although only one has its figures set, so those do not count; a
    // different code or a null pointer gives false.
    EXPECT_TRUE(model.isEqualTo(&same));
    EXPECT_FALSE(model.isEqualTo(&other));
    EXPECT_FALSE(model.isEqualTo(nullptr));
}

}  // namespace
}  // namespace kq
