#include <gtest/gtest.h>

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/KQTickDataHash.h"

#include <cmath>
#include <memory>
#include <string>

namespace kq {
namespace {

constexpr const char* kTableCode = "E00700";

class CStockTickTableTest : public ::testing::Test {
protected:
    void SetUp() override { m_stock->baseInfo()->setItemcode(std::string(kTableCode)); }

    void push(float price, int16_t inOut, double shares, char type = ' ') {
        auto tick = std::make_shared<ItemTradeTick>();
        tick->setTickId(++m_lastID);
        tick->setItemCode(std::string(kTableCode));
        tick->setTime(93000);
        tick->setPrice(price);
        tick->setType(type);
        tick->setInOutFlag(inOut);
        tick->setShares(shares);
        ASSERT_EQ(m_stock->appendTickData(tick), 1);
    }

    std::shared_ptr<CStock> m_stock = CStock::create();
    int32_t m_lastID = 0;
};

// Hong Kong prices print with three decimals.
TEST_F(CStockTickTableTest, RowsByPriceText) {
    m_stock->reportData()->setShares(1000);
    push(10.00f, -1, 300);
    push(10.00f, 1, 200);
    push(10.02f, 0, 100);
    push(10.0001f, 1, 50);  // prints as 10.000: the same row
    push(10.04f, 1, 400, '*');

    const auto table = m_stock->getTickDataHashTable();
    ASSERT_EQ(table.size(), 3u);
    const KQTickDataHash& ten = *table.at("10.000");
    EXPECT_EQ(ten.price(), 10.00f);
    EXPECT_EQ(ten.totalWaipan(), 300);
    EXPECT_EQ(ten.totalNeipan(), 250);
    EXPECT_EQ(ten.unknownPan(), 0);
    EXPECT_EQ(ten.totalVol(), 550);
    EXPECT_FLOAT_EQ(ten.percent(), 0.55f);

    const KQTickDataHash& twoUp = *table.at("10.020");
    EXPECT_EQ(twoUp.unknownPan(), 100);
    EXPECT_EQ(twoUp.totalVol(), 100);
    EXPECT_FLOAT_EQ(twoUp.percent(), 0.1f);

    // An odd lot makes its row but adds no volume.
    const KQTickDataHash& oddLot = *table.at("10.040");
    EXPECT_EQ(oddLot.totalVol(), 0);
    EXPECT_EQ(oddLot.percent(), 0);
}

TEST_F(CStockTickTableTest, NoDayVolumeGivesNoShareRatherThanNaN) {
    push(10.00f, 1, 200);
    const auto table = m_stock->getTickDataHashTable();
    const KQTickDataHash& row = *table.at("10.000");
    EXPECT_EQ(row.totalVol(), 200);
    EXPECT_EQ(row.percent(), 0);
    EXPECT_FALSE(std::isnan(row.percent()));
}

// A server's tick of a negative or non-numeric volume is no trade: it adds nothing, so every side stays a
// share of its row between 0 and 1; a negative day volume gives no share either.
TEST_F(CStockTickTableTest, TicksOfNoRealVolumeAddNothingToTheirRow) {
    m_stock->reportData()->setShares(-1000);
    push(10.00f, 1, 300);
    push(10.00f, -1, -65536);
    push(10.00f, 0, std::nan(""));
    push(10.00f, -1, INFINITY);
    const auto table = m_stock->getTickDataHashTable();
    const KQTickDataHash& row = *table.at("10.000");
    EXPECT_EQ(row.totalNeipan(), 300);
    EXPECT_EQ(row.totalWaipan(), 0);
    EXPECT_EQ(row.unknownPan(), 0);
    EXPECT_EQ(row.totalVol(), 300);
    EXPECT_EQ(row.percent(), 0);
}

TEST_F(CStockTickTableTest, AnEmptyDayGivesAnEmptyTable) {
    EXPECT_TRUE(m_stock->getTickDataHashTable().empty());
}

}  // namespace
}  // namespace kq
