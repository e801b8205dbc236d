/*
 * The editor lists the cards of one stock type as rows, and the tests drag, hide and restore them,
 * then read the stored settings back to see what was saved. Settings are usually stored before the
 * editor is built, because its constructor reads them and for some types rewrites the order at
 * once. Changes are announced on the fixture's notification center, and m_posts counts the
 * announcements. The editor's first argument selects the type, and with it the order field that is
 * written.
 */
#include "features/stockdetail/core/RightSetEditor.h"

#include "StockDetailTestSupport.h"
#include "features/stockdetail/core/StockDetailCardList.h"
#include "platform/NotificationCenter.h"

namespace kq::test {
namespace {

class RightSetEditorTest : public StockDetailFixture {
protected:
    void SetUp() override {
        StockDetailFixture::SetUp();
        // The editors are given this same center, so m_posts rises once per announcement of the
        // setting.
        m_token = m_center->addObserver(std::string(StockDetailCardList::kNotificationRightSetting),
                                        [this](const Notification&) { ++m_posts; });
    }
    static Strings ids(const RightSetEditor& editor) {
        Strings out;
        for (const auto& row : editor.dataArray()) {
            out.push_back(row.idName);
        }
        return out;
    }

    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    ObserverToken m_token;
    int m_posts = 0;
};

TEST_F(RightSetEditorTest, DragsBetweenRows) {
    // A, B, C, D as the index order; the drop line counts rows from 0 to 4.
    struct Case {
        int64_t from;
        int64_t to;
        Strings order;
    };
    const Strings start{"KLineView", "TickDataView", "FoundFlow", "FounDistribution"};
    for (const Case& c : std::vector<Case>{
             {3, 1, {"KLineView", "FounDistribution", "TickDataView", "FoundFlow"}},
             {2, 0, {"FoundFlow", "KLineView", "TickDataView", "FounDistribution"}},
             {0, 3, {"TickDataView", "FoundFlow", "KLineView", "FounDistribution"}},
             {1, 1, start},
             {1, 2, start},
             {4, 0, start},
             {-1, 0, start}}) {
        auto settings = RightSeting::create();
        settings->setSort_index(start);
        storeSettings(settings);
        // The preferences are reset so that nothing kept from the previous case reaches the new
        // editor.
        AppUserPreference::resetForTesting();
        RightSetEditor editor(1, stock("B000001", 'I'), false, m_center.get());
        editor.exChangeOne(c.from, c.to);
        EXPECT_EQ(ids(editor), c.order) << c.from << "→" << c.to;
        EXPECT_EQ(storedSettings()->sort_index(), c.order) << c.from << "→" << c.to;
    }
}

TEST_F(RightSetEditorTest, HideAndShowSaveAndAnnounce) {
    RightSetEditor editor(4, stock("E00700", 'A'), false, m_center.get());
    ASSERT_EQ(ids(editor).size(), 5u);
    EXPECT_TRUE(editor.cellButionAction(3, true));  // FoundFlow hidden
    EXPECT_FALSE(editor.dataArray()[3].isSelect);
    EXPECT_FALSE(storedSettings()->liuxiang());
    EXPECT_EQ(m_posts, 1);
    EXPECT_TRUE(editor.cellButionAction(3, false));
    EXPECT_TRUE(storedSettings()->liuxiang());
    // Row 9 does not exist among five rows. The call returns false and announces nothing, so the
    // count stays at 2.
    EXPECT_FALSE(editor.cellButionAction(9, true));
    EXPECT_EQ(m_posts, 2);
}

TEST_F(RightSetEditorTest, UsStockWithTheChartHiddenKeepsTheChartFirstOnce) {
    RightSetEditor editor(8, stock("NAAPL", 'A'), true, m_center.get());
    // The third constructor argument leaves the chart out of the rows, so row indexes here start
    // at BuySellView.
    ASSERT_EQ(ids(editor), (Strings{"BuySellView", "TickDataView", "FoundFlow", "FounDistribution"}));
    editor.exChangeOne(3, 0);
    // The hidden chart is put back at the front of the saved order. The second drag shows that it
    // is not added again: the saved list still has five names.
    EXPECT_EQ(storedSettings()->sort(),
              (Strings{"KLineView", "FounDistribution", "BuySellView", "TickDataView", "FoundFlow"}));
    editor.exChangeOne(3, 0);
    EXPECT_EQ(storedSettings()->sort(),
              (Strings{"KLineView", "FoundFlow", "FounDistribution", "BuySellView", "TickDataView"}));
    EXPECT_EQ(m_posts, 2);
}

TEST_F(RightSetEditorTest, WarrantReorderWritesOnlyItsOwnOrder) {
    auto settings = RightSeting::create();
    // This order belongs to other stocks and is stored so that the test can see it stay untouched.
    settings->setSort(Strings{"TickDataView"});
    storeSettings(settings);
    // The warrant's page has filled its order before the dialog opens from it.
    StockDetailCardList page(false);
    page.changeStockItem(stock("E12345", 'W'));
    RightSetEditor editor(5, stock("E12345", 'W'), false, m_center.get());
    ASSERT_EQ(editor.dataArray().size(), 6u);
    editor.exChangeOne(0, 6);
    const auto stored = storedSettings();
    EXPECT_EQ(stored->sort_woLun()->back(), "RelatedShares");
    EXPECT_EQ(stored->sort(), (Strings{"TickDataView"}));
    EXPECT_TRUE(stored->sort_niuXiong()->empty());
}

TEST_F(RightSetEditorTest, FuturesOpeningAlwaysStoresTheDefault) {
    auto settings = RightSeting::create();
    settings->setSort_indexGF(Strings{"TickDataView", "BuySellView", "RelatedShares"});
    storeSettings(settings);
    RightSetEditor editor(9, stock("EHSIF", 'F'), false, m_center.get());
    // No drag takes place: building the editor is enough to replace the stored order.
    EXPECT_EQ(storedSettings()->sort_indexGF(), (Strings{"RelatedShares", "BuySellView", "TickDataView"}));
}

TEST_F(RightSetEditorTest, HsiShortOrderReplacedRestoreShowsContributionAgain) {
    auto settings = RightSeting::create();
    // The stored order has four names and lacks ContributionOfStock. Opening the editor replaces
    // it, which makes that card row 4, the one hidden below.
    settings->setSort_indexHSI(Strings{"KLineView", "TickDataView", "FoundFlow", "FounDistribution"});
    storeSettings(settings);
    RightSetEditor editor(3, stock("EHSI", 'I'), false, m_center.get());
    EXPECT_EQ(ids(editor).back(), "ContributionOfStock");
    EXPECT_EQ(storedSettings()->sort_indexHSI()->back(), "ContributionOfStock");
    editor.cellButionAction(4, true);
    EXPECT_FALSE(storedSettings()->contribution());
    editor.backMoren();
    EXPECT_TRUE(storedSettings()->contribution());
    EXPECT_TRUE(editor.dataArray().back().isSelect);
}

TEST_F(RightSetEditorTest, TypesWithoutRowsStillRestoreTheFlags) {
    for (const auto& [code, type, stockType] :
         std::vector<std::tuple<std::string, char, int32_t>>{{"FCL", 'F', 10}, {"C430001", 'A', 11}}) {
        auto settings = RightSeting::create();
        settings->setMin(false);
        storeSettings(settings);
        AppUserPreference::resetForTesting();
        RightSetEditor editor(stockType, stock(code, type), false, m_center.get());
        EXPECT_TRUE(editor.dataArray().empty()) << code;
        // The count carries over between the two cases, so the check compares against its value
        // just before the restore.
        const int before = m_posts;
        editor.backMoren();
        EXPECT_TRUE(storedSettings()->min());
        EXPECT_EQ(m_posts, before + 1);
        EXPECT_TRUE(editor.dataArray().empty());
    }
}

TEST_F(RightSetEditorTest, TaiwanListsTheStockRows) {
    RightSetEditor editor(12, stock("W2330", 'A'), false, m_center.get());
    // Type 12 gives the same number of rows as type 4 in the hide and show test.
    EXPECT_EQ(ids(editor).size(), 5u);
}

}  // namespace
}  // namespace kq::test
