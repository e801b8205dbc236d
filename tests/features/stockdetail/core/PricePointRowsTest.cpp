/*
 * Checks how ticks grouped by price become bars and texts, and how the broker model scales its
 * bars. The fixture pushes ticks into a real CStock, whose hash table is turned into an array
 * sorted by price; calculateAbsMax then finds the largest volume, and rowOf measures each row
 * against it. Other tests build KQTickDataHash objects directly to reach zero and very large
 * volumes. The broker model follows the same pattern but keeps its scale between calls.
 */
#include "features/stockdetail/core/PricePointRows.h"

#include "features/stockdetail/core/KQStockDetailBrokerTrackingModel.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/KQTickDataHash.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kq::test {
namespace {

// Each test gets its own stock and id counter, so volumes never add up across tests.
class PricePointRowsTest : public ::testing::Test {
protected:
    void SetUp() override { m_stock->baseInfo()->setItemcode(m_code); }
    void push(float price, int16_t side, double shares, char type = ' ') {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTickId(++m_lastId);
        tick->setItemCode(m_code);
        tick->setTime(93000);
        tick->setPrice(price);
        tick->setType(type);
        tick->setInOutFlag(side);
        tick->setShares(shares);
        // A value other than 1 means the tick was not taken as a new one. ASSERT leaves only push,
        // not the calling test, which carries on with its later checks.
        ASSERT_EQ(m_stock->appendTickData(tick), 1);
    }

    std::string m_code = "B600000";
    std::shared_ptr<CStock> m_stock = CStock::create();
    int32_t m_lastId = 0;
};

TEST_F(PricePointRowsTest, RowsByPriceHighestFirstWithBarsAndSharesComputedByHand) {
    // The day's total, behind the percentages below: 8,000 / 20,000 is 40% and 4,000 / 20,000 is
    // 20%. rowOf is not given the stock, so this share has to come with the row itself.
    m_stock->reportData()->setShares(20000);
    push(9.98f, -1, 3000);
    push(10.02f, 1, 1000);
    push(10.02f, -1, 3000);
    push(9.98f, 0, 1000);
    push(10.02f, 0, 4000);
    push(9.98f, 1, 8000, '*');  // no part in the split

    const auto rows = PricePointRows::pricePointTickData_DicChangeToArray(m_stock->getTickDataHashTable());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0]->price(),
                    10.02f);  // above 9.98 although its text sorts first
    // The '*' tick is left out of the volume too; counted, it would bring 9.98 to 12,000 and make
    // that the maximum.
    EXPECT_DOUBLE_EQ(PricePointRows::calculateAbsMax(rows), 8000);

    // 10.02: 3,000 out, 1,000 in, 4,000 neutral of 8,000; 8,000 of the day's 20,000.
    const PricePointRow top = PricePointRows::rowOf(*rows[0], m_code, 8000);
    EXPECT_EQ(top.priceText, "10.02");
    EXPECT_EQ(top.volumeText, "80");  // hands of 100 shares
    EXPECT_DOUBLE_EQ(top.outer, 0.375);
    EXPECT_DOUBLE_EQ(top.inner, 0.125);
    EXPECT_DOUBLE_EQ(top.length, 1.0);
    EXPECT_EQ(top.percentText, "40.00%");
    EXPECT_NE(top.tooltip.find(":30"), std::string::npos);

    // 9.98: 3,000 out and 1,000 neutral.
    const PricePointRow low = PricePointRows::rowOf(*rows[1], m_code, 8000);
    EXPECT_DOUBLE_EQ(low.outer, 0.75);
    // The '*' tick was pushed with side 1, so a value above 0 here would mean it had leaked into
    // the split.
    EXPECT_DOUBLE_EQ(low.inner, 0.0);
    EXPECT_DOUBLE_EQ(low.length, 0.5);
    EXPECT_EQ(low.percentText, "20.00%");
}

TEST_F(PricePointRowsTest, ZeroVolumesGiveEmptyBarsAndNoDivision) {
    KQTickDataHash empty;
    empty.setPrice(10);
    // Covers 0 / 0 and 0 / 100. A NaN would fail the checks below, since it compares unequal to 0.
    for (const double bigVol : {0.0, 100.0}) {
        const PricePointRow row = PricePointRows::rowOf(empty, "E00700", bigVol);
        EXPECT_EQ(row.outer, 0);
        EXPECT_EQ(row.inner, 0);
        EXPECT_EQ(row.length, 0);
        EXPECT_EQ(row.percentText, "0.00%");
        EXPECT_TRUE(row.tooltip.empty());
    }
    KQTickDataHash some;
    some.setTotalWaipan(5600);
    some.setTotalVol(5600);
    // Here the row has volume but the scale is zero, so the length must be 0 and not infinity.
    EXPECT_EQ(PricePointRows::rowOf(some, "E00700", 0).length, 0);
    EXPECT_EQ(PricePointRows::rowOf(some, "E00700", 0).volumeText, "5600");
    EXPECT_EQ(PricePointRows::rowOf(some, "B688001", 0).volumeText, "5600");
    EXPECT_EQ(PricePointRows::rowOf(some, "B600000", 0).volumeText, "56");
    EXPECT_DOUBLE_EQ(PricePointRows::calculateAbsMax({}), 0);
}

TEST_F(PricePointRowsTest, AVolumeBeyondThirtyTwoBitsKeepsItsScale) {
    KQTickDataHash huge;
    // Cut to 32 bits, 5e9 would become 705,032,704, less than the other row's 2.5e9, and the wrong
    // row would set the scale.
    huge.setTotalVol(5e9);
    KQTickDataHash half;
    half.setTotalVol(2.5e9);
    const PricePointRows::Rows rows{std::make_shared<KQTickDataHash>(huge),
                                    std::make_shared<KQTickDataHash>(half)};
    const double bigVol = PricePointRows::calculateAbsMax(rows);
    EXPECT_DOUBLE_EQ(bigVol, 5e9);
    EXPECT_DOUBLE_EQ(PricePointRows::rowOf(half, "E00700", bigVol).length, 0.5);
}

std::shared_ptr<VEZItemBrokerTradeRecord> broker(const std::string& name, double shares) {
    auto record = std::make_shared<VEZItemBrokerTradeRecord>();
    record->setBrokerName(name);
    record->setFShares(shares);
    return record;
}

TEST(BrokerTrackingModelTest, RowsScaleAndNote) {
    KQStockDetailBrokerTrackingModel model;
    KQStockDetailBrokerTrackingModel::BrokerList buy;
    // Twelve buyers with falling volumes, 1000 to 989, are more than the ten rows the model
    // reports.
    for (int i = 0; i < 12; ++i) {
        buy.push_back(broker("b" + std::to_string(i), 1000.0 - i));
    }
    model.showdata_BuyArray(buy, {broker("s", 4000), broker("t", 10)});
    EXPECT_EQ(model.count(), 10);
    // The scale is the largest volume of both sides together: the seller's 4000 beats the buyers'
    // 1000, so a bar for 1000 is a quarter long.
    EXPECT_DOUBLE_EQ(model.bigVol(), 4000);
    EXPECT_DOUBLE_EQ(model.barOf(1000), 0.25);

    // Empty lists keep the scale; clean resets it and a zero scale gives empty bars.
    model.showdata_BuyArray({}, {});
    EXPECT_EQ(model.count(), 0);
    EXPECT_DOUBLE_EQ(model.bigVol(), 4000);
    // Showing empty lists is therefore not a reset; clean has to be called to drop the old scale.
    model.clean();
    EXPECT_DOUBLE_EQ(model.bigVol(), 0);
    EXPECT_DOUBLE_EQ(model.barOf(1000), 0);
    EXPECT_NE(KQStockDetailBrokerTrackingModel::tipsText(87.5).find("87.50%"), std::string::npos);
}

}  // namespace
}  // namespace kq::test
