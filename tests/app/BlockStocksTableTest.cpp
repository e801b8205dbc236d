#include "app/AppBlockStocksTable.h"

#include "OverviewMarketTest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/reference/BlockLayer.h"
#include "marketdata/reference/BlockManager.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace kq::test {
namespace {

// The program's block-stocks table, made through the lent maker, against the local market's block pages.
class BlockStocksTableTest : public OverviewMarketTest {
protected:
    void SetUp() override {
        OverviewMarketTest::SetUp();
        if (HasFatalFailure()) return;
        m_manager->blockTree().readBlockFileFromPath(m_dir / "root" / "block");
        // The table's own timers stay still: the request of the visible rows that follows its selection of
        // the first row would otherwise replace the window asked for here whenever the reply is slow.
        OwnerTimers::setClock(m_screenClock);
    }
    void endScreens() override {
        m_table.reset();
        OwnerTimers::setClock(nullptr);
    }

    std::unique_ptr<BlockStocksTable> m_table;
    std::shared_ptr<ManualClock> m_screenClock = std::make_shared<ManualClock>();
};

TEST_F(BlockStocksTableTest, TheShellsMakerGivesATableThatPagesABlocksStocks) {
    KQStockIndustryViewController::Hooks hooks;
    const BlockStocksTableMaker maker = makeAppBlockStocksTable(m_manager, hooks);
    ASSERT_TRUE(maker);
    m_table = maker();
    ASSERT_NE(m_table, nullptr);
    auto* table = dynamic_cast<KQStockIndustryViewController*>(&m_table->tableController());
    ASSERT_NE(table, nullptr);

    table->view()->resize(700, 400);
    table->view()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(table->view()));
    const auto sectors = m_manager->blockTree().blocksOfStockCode("E00700");
    ASSERT_FALSE(sectors.empty());
    const auto& chosen = sectors.front();
    ASSERT_TRUE(chosen->childStockCodes());
    const auto& codes = *chosen->childStockCodes();
    ASSERT_GT(codes.size(), 4u);
    m_table->setPageNmuber(3);
    m_table->setStartIndex(1);
    m_table->onItemBlockLayer(chosen);
    const auto& request = table->query().request();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->pageFirst(), 1);
    EXPECT_EQ(request->pageCount(), 3);
    ASSERT_TRUE(pumpUntil([&] {
        const auto& rows = table->rows();
        return rows.size() == codes.size() && !rows[1]->itemCode().empty() && !rows[3]->itemCode().empty();
    }));
    // The rows outside the window stay empty until they are asked for.
    EXPECT_TRUE(table->rows()[0]->itemCode().empty());
    EXPECT_TRUE(table->rows()[4]->itemCode().empty());
    for (size_t at = 1; at <= 3; ++at)
        EXPECT_NE(std::find(codes.begin(), codes.end(), table->rows()[at]->itemCode()), codes.end());
}

}  // namespace
}  // namespace kq::test
