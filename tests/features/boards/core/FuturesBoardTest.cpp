/*
 * Checks how FuturesBoard turns products into table rows, and how spread lists, snapshots and
 * pushes then reach those rows. The fixture hands three products to one board; makeDataSource
 * builds a tab, where 0 combines the products and 1 to 3 show one each, and cleanTableView comes
 * before another build. Replies and pushes act on the rows built last. Rows and tests share
 * snapshots by pointer, so a test reads pushed values from the object it put in.
 */
#include "features/boards/core/FuturesBoard.h"

#include "marketdata/messages/quote/ComboSeriesItemCode.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/service/QuoteSnapshot.h"

#include <gtest/gtest.h>

namespace kq {
namespace board {

using Codes = std::vector<std::string>;

std::shared_ptr<KQQiZhiModel> product(const std::string& title, const std::string& index,
                                      const Codes& months) {
    auto model = KQQiZhiModel::create();
    model->setTitle(title);
    model->setStockCode(index);
    std::vector<KQQiZhiStockCodeDate> dates;
    for (const auto& code : months)
        dates.push_back(KQQiZhiStockCodeDate::objectWithString(code + ",202612"));
    model->setCodeDate(std::move(dates));
    return model;
}

std::shared_ptr<ComboSeriesItemCode> item(const std::string& code, const std::string& product) {
    auto value = std::make_shared<ComboSeriesItemCode>();
    value->setItemCode(code);
    value->setCorrItemCode(product);
    return value;
}

class FuturesBoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_board.setModels({product("恒指期货", "EHSI", {"EHSIZ6", "EHSIF7", "EHSIG7"}),
                           product("国企期货", "EHSCEI", {"EHHIZ6"}),
                           product("美元人民币期货", "ECNH", {"ECUSZ6", "ECUSF7"})});
    }

    // Writes a row as type and code, such as 2:EHSIZ6 for a month. Type 1 is the index and 3 a
    // spread; title (0) and blank (4) rows have no code and end at the colon.
    Codes codesOfRows() const {
        Codes codes;
        for (const auto& row : m_board.dataSource())
            codes.push_back(std::to_string(row->type()) + ":" + row->stockCode());
        return codes;
    }

    FuturesBoard m_board;
};

TEST_F(FuturesBoardTest, TheAllProductsTabListsProductsWithTwoMonthsOrMore) {
    // EHSCEI has one month and is left out here, yet it keeps its tab title and its own tab 2. Tab
    // 4 is past the three products and gives no rows.
    m_board.makeDataSource(0);
    EXPECT_EQ(codesOfRows(), (Codes{"0:", "1:EHSI", "2:EHSIZ6", "2:EHSIF7", "4:", "0:", "1:ECNH", "2:ECUSZ6",
                                    "2:ECUSF7", "4:"}));
    EXPECT_EQ(m_board.tabTitles("所有主要商品"),
              (Codes{"所有主要商品", "恒指期货", "国企期货", "美元人民币期货"}));
    m_board.cleanTableView();
    m_board.makeDataSource(2);
    EXPECT_EQ(codesOfRows(), (Codes{"0:", "1:EHSCEI", "2:EHHIZ6", "4:"})) << "its own tab lists it";
    m_board.cleanTableView();
    m_board.makeDataSource(4);
    EXPECT_TRUE(m_board.dataSource().empty());
}

TEST_F(FuturesBoardTest, SpreadListAddsSortedSpreadsOfKnownProductsAtTheNextBuild) {
    m_board.makeDataSource(1);
    // HSIZ6/G7 arrives before HSIZ6/F7 and must come out after it. XYZ matches no product, and the
    // null entry must be skipped.
    m_board.applyComboList({item("HSIZ6/G7", "HSI"), item("HSIZ6/F7", "HSI"), item("XYZF7/G7", "XYZ"),
                            item("HHIZ6/F7", "HHI"), nullptr});
    EXPECT_EQ(m_board.dataSource().size(), 6u) << "the rows shown stay";
    // A second list adds to the first: HSIZ6/G7 stays although it is absent here, and the repeated
    // HSIZ6/F7 still gives one row.
    m_board.applyComboList({item("HSIZ6/F7", "HSI")});
    m_board.cleanTableView();
    m_board.makeDataSource(1);
    EXPECT_EQ(codesOfRows(),
              (Codes{"0:", "1:EHSI", "2:EHSIZ6", "2:EHSIF7", "2:EHSIG7", "3:HSIZ6/F7", "3:HSIZ6/G7", "4:"}));
    EXPECT_EQ(m_board.requestCode(), (Codes{"EHSI", "EHSIZ6", "EHSIF7", "EHSIG7"}));
    EXPECT_EQ(m_board.requestCombsCode(), (Codes{"HSIZ6/F7", "HSIZ6/G7"}));
    // Rows count from 0: title, index, months at 2 to 4, spreads at 5 and 6. An empty code finds
    // nothing, although title and blank rows have an empty code too.
    EXPECT_EQ(m_board.rowOfComboStockCode("HSIZ6/G7"), 6u);
    EXPECT_EQ(m_board.rowOfComboStockCode(""), std::nullopt);
    m_board.cleanTableView();
    // EHSCEI without its E is HSCEI, which would not match the HHI of the spread list.
    m_board.makeDataSource(2);
    EXPECT_EQ(codesOfRows(), (Codes{"0:", "1:EHSCEI", "2:EHHIZ6", "3:HHIZ6/F7", "4:"}))
        << "the short code comes from the title";
}

TEST_F(FuturesBoardTest, ChannelsChangeByTheDifferenceClosingFirst) {
    struct Case {
        Codes open;
        Codes visible;
        FuturesBoard::ChannelChange change;
    };
    // In a change the first list is closed and the second opened: from A, B, C to B, C, D closes A
    // and opens D. A new order alone is no change, and an empty visible list closes nothing.
    const Case cases[] = {
        {{}, {"A", "B"}, {{}, {"A", "B"}}},
        {{"A", "B"}, {"A", "B"}, {}},
        {{"A", "B", "C"}, {"B", "C", "D"}, {{"A"}, {"D"}}},
        {{"A", "B"}, {"B", "A"}, {}},
        {{"A", "B"}, {}, {}},
        {{"C", "A", "B"}, {"D", "E"}, {{"C", "A", "B"}, {"D", "E"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FuturesBoard::channelDifference(c.open, c.visible), c.change)
            << c.open.size() << c.visible.size();
}

TEST_F(FuturesBoardTest, VisibleCodesSkipTitleBlankAndSpreadRows) {
    // Added before the build so that the spread gets a row: title 0, index 1, months 2 to 4,
    // spread 5, blank 6.
    m_board.models()[0]->addCombCode("HSIZ6/F7");
    m_board.makeDataSource(1);
    // A range is a start and a length. {0, 12} runs past the seven rows and is cut at the end, {3,
    // 2} covers rows 3 and 4, and {5, 9} meets just the spread and the blank row.
    EXPECT_EQ(m_board.visibleCodes({0, 12}), (Codes{"EHSI", "EHSIZ6", "EHSIF7", "EHSIG7"}));
    EXPECT_EQ(m_board.visibleCodes({3, 2}), (Codes{"EHSIF7", "EHSIG7"}));
    EXPECT_EQ(m_board.visibleCodes({5, 9}), Codes{});
    // With 800 an empty range grows to 30 rows, but not beyond the row count in the last argument,
    // so 7 rows give 7. A range that has a length keeps its start.
    EXPECT_EQ(FuturesBoard::requestRange({0, 0}, 800, 100).length, 30u);
    EXPECT_EQ(FuturesBoard::requestRange({0, 0}, 800, 7).length, 7u);
    EXPECT_EQ(FuturesBoard::requestRange({0, 0}, 100, 7).length, 0u);
    EXPECT_EQ(FuturesBoard::requestRange({4, 3}, 800, 100).location, 4u);
}

TEST_F(FuturesBoardTest, PageRepliesFillRowsAndOpeningNeedsASnapshot) {
    m_board.makeDataSource(1);
    m_board.models()[0]->addCombCode("HSIZ6/F7");
    m_board.cleanTableView();
    m_board.makeDataSource(1);
    EXPECT_FALSE(m_board.selectRow(2)) << "no snapshot yet";
    VEZQueryPageSnapShotResponse reply;
    std::vector<std::shared_ptr<SnapShotInternet>> rows;
    // E00700 has no row on the board and must be passed over. EHSIZ6 is absent from the reply, so
    // row 2 stays without a snapshot.
    for (const char* code : {"EHSI", "EHSIF7", "E00700"}) {
        rows.push_back(std::make_shared<SnapShotInternet>());
        rows.back()->setItemCode(code);
    }
    reply.setSnapShots(rows);
    m_board.applyPageSnapshot(reply);
    EXPECT_EQ(m_board.models()[0]->corrSnapshot(), rows[0]);
    EXPECT_EQ(m_board.dataSource()[3]->snapshot(), rows[1]);
    const auto opened = m_board.selectRow(3);
    ASSERT_TRUE(opened);
    // The list holds the snapshots present, in row order, and the number is the opened one's place
    // in it. Row 3 gives 1, not 2, because EHSIZ6 has no snapshot to list.
    EXPECT_EQ(opened->first, (std::vector<std::shared_ptr<SnapShotInternet>>{rows[0], rows[1]}));
    EXPECT_EQ(opened->second, 1u);
    for (const int64_t row : {int64_t{-1}, int64_t{0}, int64_t{2}, int64_t{5}, int64_t{6}, int64_t{99},
                              std::numeric_limits<int64_t>::max()})
        EXPECT_FALSE(m_board.selectRow(row)) << row;
}

TEST_F(FuturesBoardTest, APushChangesOnlyTheRowsOfItsCode) {
    m_board.makeDataSource(1);
    auto snapshot = std::make_shared<SnapShotInternet>();
    snapshot->setItemCode("EHSIZ6");
    snapshot->setPrvClose(19700);
    snapshot->setNominal(19750);
    m_board.dataSource()[2]->setSnapshot(snapshot);

    auto quote = std::make_shared<QuoteSnapshot>();
    quote->values[QuoteSnapshot::Field::kLast] = 19760;
    quote->values[QuoteSnapshot::Field::kPrevClose] = 19700;
    quote->fieldVersions[QuoteSnapshot::Field::kLast] = 5;
    QuoteUpdate update;
    update.code = "E00700";
    update.snapshot = quote;
    update.since = 5;
    // Both calls carry the same quote, so the code alone decides whether the row is touched.
    EXPECT_FALSE(m_board.applyQuotePush(update));
    EXPECT_EQ(snapshot->nominal(), 19750);
    update.code = "EHSIZ6";
    EXPECT_TRUE(m_board.applyQuotePush(update));
    EXPECT_EQ(snapshot->nominal(), 19760);
    // There are two baselines: the direction compares 19760 with the price held before, 19750,
    // while the change compares it with the previous close, 19700, and gives 60.
    EXPECT_EQ(snapshot->rise(), 1);
    EXPECT_FLOAT_EQ(snapshot->zde(), 60);
}

// Without a previous close there is nothing to measure a change against: not the price itself as the change.
TEST_F(FuturesBoardTest, APriceWithoutAPreviousCloseShowsNoChange) {
    m_board.makeDataSource(1);
    auto snapshot = std::make_shared<SnapShotInternet>();
    snapshot->setItemCode("EHSIZ6");
    m_board.dataSource()[2]->setSnapshot(snapshot);
    auto quote = std::make_shared<QuoteSnapshot>();
    quote->values[QuoteSnapshot::Field::kLast] = 19760;
    quote->fieldVersions[QuoteSnapshot::Field::kLast] = 1;
    QuoteUpdate update;
    update.code = "EHSIZ6";
    update.snapshot = quote;
    update.since = 1;
    ASSERT_TRUE(m_board.applyQuotePush(update));
    EXPECT_FLOAT_EQ(snapshot->nominal(), 19760);
    EXPECT_FLOAT_EQ(snapshot->zde(), 0);
    EXPECT_FLOAT_EQ(snapshot->zdf(), 0);
}

// The direction of a last-price push stays until the next one; every push redraw meanwhile flashes again.
TEST_F(FuturesBoardTest, RowsFlashOnEveryPushUntilALastPriceStopsTheRise) {
    m_board.makeDataSource(1);
    auto snapshot = std::make_shared<SnapShotInternet>();
    snapshot->setItemCode("EHSIZ6");
    snapshot->setPrvClose(19700);
    snapshot->setNominal(19750);
    m_board.dataSource()[2]->setSnapshot(snapshot);
    struct Push {
        const char* what;
        int16_t kind;
        QuoteSnapshot::Field field;
        float value;
        bool flash;
        int16_t rise;  // the direction the cells keep
    };
    // The pushes run against one snapshot, so their order matters: 19760 is a rise from 19750, the
    // same price again resets the direction to 0, and 19740 is then a fall. Volume and bid pushes
    // leave the direction as it was.
    const Push pushes[] = {
        {"a higher price", 0, QuoteSnapshot::Field::kLast, 19760, true, 1},
        {"a volume after it", VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType, QuoteSnapshot::Field::kVolume,
         500, true, 1},
        {"a best bid after it", 0, QuoteSnapshot::Field::kBestBid, 19755, true, 1},
        {"the same price", 0, QuoteSnapshot::Field::kLast, 19760, false, 0},
        {"a volume after the same price", VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType,
         QuoteSnapshot::Field::kVolume, 600, false, 0},
        {"a lower price", 0, QuoteSnapshot::Field::kLast, 19740, true, -1},
        {"a best bid after the fall", 0, QuoteSnapshot::Field::kBestBid, 19735, true, -1},
    };
    uint64_t version = 0;
    for (const Push& push : pushes) {
        // A fresh quote carries just the pushed field and the previous close, so the direction
        // that survives between pushes lives in the row's snapshot.
        auto quote = std::make_shared<QuoteSnapshot>();
        quote->values[push.field] = push.value;
        quote->values[QuoteSnapshot::Field::kPrevClose] = 19700;
        quote->fieldVersions[push.field] = ++version;
        QuoteUpdate update;
        update.kind = push.kind;
        update.code = "EHSIZ6";
        update.snapshot = quote;
        update.since = version;
        const auto result = m_board.applyQuotePush(update);
        EXPECT_TRUE(result) << push.what;
        EXPECT_EQ(result.flash, push.flash) << push.what;
        EXPECT_EQ(snapshot->rise(), push.rise) << push.what;
        const auto price = m_board.cell(2, "column3", false, 0);
        EXPECT_EQ(price.flash, push.rise) << push.what;
    }
}

}  // namespace board
}  // namespace kq
