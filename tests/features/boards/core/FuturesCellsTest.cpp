/*
 * Checks the text, colour and flash that FuturesBoard::cell gives for title, index, contract,
 * spread and blank rows, by day and by night. The fixture builds one product into five rows; a
 * test then puts a snapshot, a night record or spread data on a row and asks for its cells. Cells
 * follow that data at the time of the call, so a change to a shared snapshot or record shows
 * without a rebuild, while a new spread code needs cleanTableView and makeDataSource to get a row.
 */
#include "features/boards/core/FuturesBoard.h"

#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"

#include <gtest/gtest.h>

namespace kq {
namespace cells {

constexpr uint64_t kChinese = 1;
constexpr uint64_t kEnglish = 3;
using Row = KQQiZhiTableViewModel;

// Expected colours are written as the value that decides them, so a test states which difference
// counts and not which shade.
ThemeColor valueColor(float value) {
    return ThemeColor::colorWithValue(value);
}

// A last price of 0 means no trade, so change and percent are 0 rather than a fall by the whole
// close. A close of 0 makes the percent 0, which avoids a division by zero. 19700 and 19765 give
// 65 and about 0.33.
std::shared_ptr<SnapShotInternet> quote(const std::string& code, float close, float last) {
    auto snapshot = std::make_shared<SnapShotInternet>();
    snapshot->setItemCode(code);
    snapshot->setPrvClose(close);
    snapshot->setNominal(last);
    snapshot->setZde(last == 0 ? 0 : last - close);
    snapshot->setZdf(last == 0 || close == 0 ? 0 : (last - close) / close * 100);
    return snapshot;
}

// One product: the index at 19800, a December contract (the current month) trading at night and a January
// one that does not.
class FuturesCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_product = KQQiZhiModel::create();
        m_product->setTitle("恒指期货");
        m_product->setStockCode("EHSI");
        m_product->setCodeDate({KQQiZhiStockCodeDate::objectWithString("EHSIZ6,202612"),
                                KQQiZhiStockCodeDate::objectWithString("EHSIF7,202701")});
        m_product->setCorrSnapshot(quote("EHSI", 19700, 19800));
        m_board.setModels({m_product});
        // Makes the contract dated 202612 the current month and leaves 202701 as another month.
        m_board.setDate(202612);
        m_board.makeDataSource(1);
        const auto& rows = m_board.dataSource();
        ASSERT_EQ(rows.size(), 5u);
        // The index price in this snapshot, 19800, is what the premiums are measured from.
        rows[1]->setSnapshot(m_product->corrSnapshot());
        rows[2]->setNightTrade(true);
    }

    // Looks the row up at each call, so that after a rebuild it gives the new row; do not keep the
    // reference across one.
    Row& row(size_t index) { return *m_board.dataSource()[index]; }
    FuturesBoard::Cell cell(size_t index, std::string_view column, bool night = false) {
        return m_board.cell(index, column, night, kChinese);
    }

    std::shared_ptr<KQQiZhiModel> m_product;
    FuturesBoard m_board;
};

TEST_F(FuturesCellsTest, TitleIndexAndBlankRows) {
    EXPECT_EQ(cell(0, "column1").text, "   恒指期货");
    EXPECT_TRUE(cell(0, "column1").leftAligned);
    EXPECT_EQ(m_board.cell(0, "column1", false, kEnglish).text, "   恒指期货 Futures");
    for (const auto column : FuturesBoard::kColumns) {
        if (column != "column1") {
            EXPECT_EQ(cell(0, column).text, "") << column;
        }
        EXPECT_EQ(cell(4, column).text, "") << column;
        EXPECT_EQ(cell(9, column).text, "") << "no such row: " << column;
    }
    // The code in brackets drops its leading E, so EHSI shows as HSI.
    EXPECT_EQ(cell(1, "column1").text, "   现货(HSI)");
    EXPECT_EQ(cell(1, "column4").text, "") << "an index has no bid";
    EXPECT_EQ(cell(1, "column8").text, "") << "nor a premium";
    EXPECT_EQ(cell(1, "column9").text, "");
    EXPECT_EQ(cell(1, "column2", true).text, ReportBase::g_formatPrice(19700)) << "the index shows the day";
}

TEST_F(FuturesCellsTest, TheCurrentMonthIsRedAndOtherMonthsKeepTheAppColour) {
    EXPECT_EQ(cell(2, "column1").text, "   十二月(HSIZ6)");
    EXPECT_EQ(cell(2, "column1").color, ThemeColor(0.929412, 0.305882, 0.274510));
    EXPECT_EQ(cell(3, "column1").text, "   一月(HSIF7)");
    EXPECT_EQ(cell(3, "column1").color, ThemeColor::colorWithName(ThemeColor::kAppColor));
}

TEST_F(FuturesCellsTest, DayCellsOfAContract) {
    struct Case {
        float close, last, bid, bidVolume;
        const char* change;
        const char* percent;
        const char* premium;
        float premiumColour;
    };
    // With the index at 19800, a last price of 19765 gives a premium of -35, and 19850 gives 50
    // with no plus sign, unlike the percent. No trade leaves both empty; a close of 0 still allows
    // a premium. 19799.75 shows 0, but its colour follows the exact -0.25.
    const Case cases[] = {
        {19700, 19765, 19764, 12, "+65", "+0.33", "-35", -35},
        {19800, 19700, 19699, 1, "-100", "-0.51", "-100", -100},
        {19700, 19850, 0, 0, "+150", "+0.76", "50", 50},
        {19700, 0, 19760, 3, "", "", "", 0},
        {0, 19760, 19760, 3, "+19760", "0.00", "-40", -40},
        {19700, 19799.75f, 19799, 1, "+99.75", "+0.51", "0", -0.25f},  // a fraction under the index
    };
    for (const Case& c : cases) {
        auto snapshot = quote("EHSIZ6", c.close, c.last);
        snapshot->setBuyPrice1(c.bid);
        snapshot->setBuyVolume1(c.bidVolume);
        row(2).setSnapshot(snapshot);
        const std::string label = std::to_string(c.close) + "/" + std::to_string(c.last);
        EXPECT_EQ(cell(2, "column2").text, c.close == 0 ? "" : ReportBase::g_formatPrice(c.close)) << label;
        EXPECT_EQ(cell(2, "column6").text,
                  c.last == 0 ? "" : ReportBase::g_formatPrice(c.last - c.close, true, false))
            << label;
        EXPECT_EQ(cell(2, "column7").text, c.percent) << label;
        EXPECT_EQ(cell(2, "column8").text, c.premium) << label;
        EXPECT_EQ(cell(2, "column8").color, valueColor(c.premiumColour)) << label;
        // The bid is coloured by its distance from the previous close. Without a bid the text is
        // empty, yet the colour still follows 0 minus the close.
        EXPECT_EQ(cell(2, "column4").color, valueColor(c.bid == 0 ? 0 - c.close : c.bid - c.close)) << label;
        if (c.bid == 0) {
            EXPECT_EQ(cell(2, "column4").text, "") << label;
        } else {
            char volume[32];
            std::snprintf(volume, sizeof volume, "%12.0f", c.bidVolume * 100);
            EXPECT_EQ(cell(2, "column4").text, ReportBase::g_formatPrice(c.bid) + "(" + volume + ")")
                << label;
        }
        EXPECT_EQ(cell(2, "column3").text.empty(), c.last == 0) << label;
        EXPECT_FALSE(cell(2, "column2").color) << "previous close keeps the cell's colour";
        EXPECT_FALSE(cell(2, "column9").color) << "open interest keeps the cell's colour";
    }
    (void)cases[0].change;
}

TEST_F(FuturesCellsTest, ABidVolumeOfTwelveShowsAs1200InATwelveWideField) {
    auto snapshot = quote("EHSIZ6", 19700, 19765);
    snapshot->setBuyPrice1(19764);
    snapshot->setBuyVolume1(12);
    row(2).setSnapshot(snapshot);
    // Spelled out in full, unlike the formatted text above: 12 times 100 is 1200, and eight spaces
    // fill the field to twelve characters.
    EXPECT_EQ(row(2).strBid(), ReportBase::g_formatPrice(19764) + "(        1200)");
}

TEST_F(FuturesCellsTest, NightValuesOnlyForNightContractsMarkedByTheFullWidthStar) {
    auto snapshot = quote("EHSIZ6", 19700, 19765);
    snapshot->setShare(5000);
    snapshot->setHigh(19790);
    snapshot->setTurnover(125000);
    // Both contracts share one snapshot, so rows 2 and 3 can differ just by the night flag and the
    // night record.
    row(2).setSnapshot(snapshot);
    row(3).setSnapshot(snapshot);
    EXPECT_EQ(cell(2, "column2", true).text, "＊") << "no night record: the mark alone";
    auto record = std::make_shared<RDSTTFRAME_DATA_NIGHTTRADEResponse>();
    record->setFPreClose(19760);
    record->setFHigh(19800);
    // A low of 0 counts as no value, so its night cell shows the mark alone.
    record->setFLow(0);
    record->setFOI(126540);
    record->setFTurnover(3200);
    row(2).setNightTradeData(record);
    EXPECT_EQ(cell(2, "column2", true).text, ReportBase::g_formatPrice(19760) + " ＊");
    EXPECT_EQ(cell(2, "column10", true).text, ReportBase::g_formatPrice(19800) + " ＊");
    // 40 is 19800 less the night record's previous close of 19760; the day's 19700 would give 100.
    EXPECT_EQ(cell(2, "column10", true).color, valueColor(40));
    EXPECT_EQ(cell(2, "column11", true).text, "＊");
    EXPECT_EQ(cell(2, "column9", true).text, "126540 ＊");
    // The price still comes from the snapshot, while the turnover in brackets is the night
    // record's, with the mark inside the brackets.
    EXPECT_EQ(cell(2, "column3", true).text, ReportBase::g_formatPrice(19765) + "(" +
                                                 ReportBase::ZXG_alloc_bigFloatPrecision_2(3200, 0, 12) +
                                                 " ＊)");
    // By day, and for a contract that does not trade at night, the day's values.
    EXPECT_EQ(cell(2, "column9").text, "125000");
    EXPECT_EQ(cell(2, "column10").text, ReportBase::g_formatPrice(19790));
    EXPECT_EQ(cell(3, "column10", true).text, ReportBase::g_formatPrice(19790));
    EXPECT_EQ(cell(3, "column2", true).text, ReportBase::g_formatPrice(19700));

    // The row holds this same record, so the change shows without setting it again. A missing
    // close still leaves the mark at night, while by day the cell is empty.
    record->setFPreClose(0);
    EXPECT_EQ(cell(2, "column2", true).text, "＊");
    row(2).setSnapshot(quote("EHSIZ6", 0, 19765));
    EXPECT_EQ(cell(2, "column2").text, "") << "a day close of 0 is the empty text";
}

TEST_F(FuturesCellsTest, PriceCellsFlashByTheLastMoveExceptOnSpreads) {
    auto snapshot = quote("EHSIZ6", 19700, 19765);
    row(2).setSnapshot(snapshot);
    EXPECT_EQ(cell(2, "column3").flash, 0);
    snapshot->setRise(1);
    // The direction reaches the price, change and percent cells, but not the bid cell checked
    // after them.
    for (const char* column : {"column3", "column6", "column7"})
        EXPECT_EQ(cell(2, column).flash, 1) << column;
    EXPECT_EQ(cell(2, "column4").flash, 0);
    snapshot->setRise(-1);
    EXPECT_EQ(cell(2, "column3").flash, -1);

    // The spread gets its row at the next build, as row 4, ahead of the blank row.
    m_product->addCombCode("HSIZ6/F7");
    m_board.cleanTableView();
    m_board.makeDataSource(1);
    ASSERT_EQ(row(4).type(), Row::kTypeCombo);
    EXPECT_EQ(cell(4, "column1").text, "   十二月/一月(HSIZ6/F7)");
    EXPECT_EQ(cell(4, "column3").text, "") << "a spread stays empty until its snapshot";
    auto combo = std::make_shared<VEZ_ComboSeries_QueryItemSnapshot_Response>();
    combo->setItemCode("HSIZ6/F7");
    VEZ_ComboSeries_QueryItemSnapshot_Response::Item item;
    // The price of a spread is a difference between two months, so a negative value is a real
    // price and not a missing one.
    item.fLast = -35;
    item.fBid = -36;
    item.lLastQty = 4;
    combo->setItem(item);
    row(4).setCombData(combo);
    EXPECT_EQ(cell(4, "column3").text, combo->strNomaiol());
    EXPECT_EQ(cell(4, "column3").flash, 0);
    EXPECT_EQ(cell(4, "column4").color, valueColor(-36));
    EXPECT_EQ(cell(4, "column8").text, "") << "a spread has no premium";
    EXPECT_EQ(cell(4, "column8").color, valueColor(0));
}

}  // namespace cells
}  // namespace kq
