/*
 * Checks the notice centre's page of listed Hong Kong stocks: that it is the compact list, that
 * its picks come back to the caller, and that the centre's width ends on a column edge. The centre
 * gets the page through a hook, and the hook in each test also keeps a raw pointer to the list so
 * the test can reach it after ownership has passed on. That pointer is good only while the centre
 * lives.
 */
#include "ScreenTest.h"

#include "EnglishScreens.h"

#include "app/AppHeadlines.h"
#include "features/ipo/ui/KQIPO_HK_MarketMoreAlrealyShowViewController.h"
#include "features/notices/ui/KQNoticeCenterViewController.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/QuoteTableView.h"
#include "ui/controls/KQTabView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq::test {
namespace {

class NoticeCentreListedStocksTest : public ScreenTest {
protected:
    StockBaseInfroManager m_securities;
};

// The centre's "次新股" page is the IPO centre's list of listed Hong Kong stocks in its compact form, and
// a pick there reaches the centre.
TEST_F(NoticeCentreListedStocksTest, CompactHongKongListWhosePicksReachIt) {
    // The hooks capture picks and list by reference, so both are declared before the centre and
    // outlive it.
    std::vector<std::pair<std::string, bool>> picks;
    KQIPO_HK_MarketMoreAlrealyShowViewController* list = nullptr;
    KQNoticeCenterViewController::Hooks hooks;
    hooks.makeListedStocks = [&] {
        auto page = makeNoticeCentreListedStocks(
            m_securities,
            [&picks](const std::string& code, bool doubleClick) { picks.emplace_back(code, doubleClick); });
        // Taken before the page is returned and its ownership goes to the caller. A page of
        // another type would give null here and fail the ASSERT_NE below.
        list = dynamic_cast<KQIPO_HK_MarketMoreAlrealyShowViewController*>(page.get());
        return page;
    };
    KQNoticeCenterViewController centre(std::move(hooks));
    centre.view()->resize(360, 260);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHK());
    EXPECT_TRUE(list->isCompact());
    EXPECT_FALSE(list->isWindow());
    ASSERT_TRUE(list->selectStockCode);
    list->selectStockCode("E02552", true);
    EXPECT_EQ(picks, (std::vector<std::pair<std::string, bool>>{{"E02552", true}}));
}

// On its page of listed stocks, with a page of rows, the centre ends on a column's edge in either language:
// the last column in view shows whole, title and all, and the tabs keep at least their usual room.
TEST_F(NoticeCentreListedStocksTest, ListedPageEndsOnAColumnEdgeInBothLanguages) {
    for (const bool inEnglish : {false, true}) {
        SCOPED_TRACE(inEnglish ? "English" : "Chinese");
        // Made before the centre, so that its texts are built in this pass's language, and undone
        // at the end of the pass.
        const test::ScreensInLanguage language(inEnglish, m_dir / "resources");
        KQIPO_HK_MarketMoreAlrealyShowViewController* list = nullptr;
        KQNoticeCenterViewController::Hooks hooks;
        hooks.makeListedStocks = [&] {
            auto page = makeNoticeCentreListedStocks(m_securities, [](const std::string&, bool) {});
            list = dynamic_cast<KQIPO_HK_MarketMoreAlrealyShowViewController*>(page.get());
            return page;
        };
        KQNoticeCenterViewController centre(std::move(hooks));
        // The size is worked out from the list itself, since column widths differ with the
        // language of the titles.
        const QSize size = noticeCentreSize(centre.listedStocks());
        ASSERT_NE(list, nullptr);
        EXPECT_GE(size.width(), 360);
        centre.view()->resize(size);
        centre.tabView()->selectViewControllerAtIndex(1);
        // Thirty rows, codes E02500 to E02529, are more than the page can show, so the vertical
        // scroll bar appears and takes its share of the width.
        std::vector<ListedStocksDataModel> rows(30);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].code = "E0" + std::to_string(2500 + i);
            rows[i].cumulativechg = "12.345";
        }
        list->applyRows(ListedPager::Outcome::Replace, rows);
        centre.view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(centre.view()));
        QuoteTableView& table = *list->tableView();
        ASSERT_TRUE(table.verticalScrollBar()->isVisible());
        // The viewport's width leaves out the scroll bar, so this is where the visible part of the
        // columns ends.
        const int edge = table.viewport()->width();
        QHeaderView& header = *table.horizontalHeader();
        int whole = 0;
        for (int section = 0; section < header.count(); ++section) {
            const int left = header.sectionViewportPosition(section);
            const int right = left + header.sectionSize(section);
            // A column is cut only when the edge falls strictly inside it. With an edge at 360, a
            // column from 300 to 360 is whole, one from 340 to 400 is cut, and one starting at 360
            // is simply out of view.
            EXPECT_FALSE(left < edge && right > edge)
                << table.columns()[static_cast<size_t>(section)].title.toStdString() << " cut at " << edge;
            whole += right <= edge ? 1 : 0;
        }
        EXPECT_GE(whole, 5) << "number, code, name, price and change since listing";
        saveShot(*centre.view(), inEnglish ? "notice-centre-listed-en" : "notice-centre-listed-zh");
    }
}

}  // namespace
}  // namespace kq::test
