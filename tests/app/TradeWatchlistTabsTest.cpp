/*
 * Checks the trading window's two watchlist tabs over a recently viewed store filled by the test:
 * which tabs show, that choosing the second sets the window's stock, and that its list is built
 * late and really drawn. The fixture remakes the process-wide watchlist service and resets the
 * user before a test, then showTabsOfTwoViewed builds the part inside m_host. The tests then
 * switch tabs through the strip and let the event loop carry the change to the pages and the
 * selection.
 */
#include "ScreenTest.h"

#include "app/AppTradeWatchlistTabs.h"
#include "app/ClassOperations.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "foundation/AppUser.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "support/QuietPort.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/PortfolioTabButtonView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStackedWidget>
#include <QTableView>
#include <QWidget>

#include <memory>
#include <set>

namespace kq::test {
namespace {

class TradeWatchlistTabsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
        // The window's watchlist tab shows the process-wide store, which the shell makes over its port.
        shell::JZVFavorContractService::makeShared(quietPort());
    }
    void TearDown() override {
        // The widgets go while the user state they were made under is still in place; the reset
        // follows.
        m_host.reset();
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Goes through the host's descendants by dynamic type and returns the first strip, or null
    // when the part has none.
    PortfolioTabButtonView* tabButtons() const {
        for (QWidget* child : m_host->findChildren<QWidget*>()) {
            if (auto* strip = dynamic_cast<PortfolioTabButtonView*>(child)) return strip;
        }
        return nullptr;
    }

    // The window's tabs part shown, with 00005 and 00700 recently viewed.
    bool showTabsOfTwoViewed(TradeWindowSelection& selection) {
        auto port = KQRDSDataManager::create();
        auto store = std::make_shared<RecentlyViewedStore>(std::nullopt);
        store->addPortpolioToRecentlyWithStockCode(port->securities(), "E00005");
        // Added last, so 00700 is the most recent of the two, and the stock the pick test waits
        // for.
        store->addPortpolioToRecentlyWithStockCode(port->securities(), "E00700");
        QWidget* part = makeAppTradeWatchlistTabs(port, store)(m_host.get(), selection);
        // A missing part is reported as false, so that the caller's ASSERT can end the test.
        if (!part) return false;
        part->resize(220, 400);
        m_host->resize(220, 400);
        m_host->show();
        QApplication::processEvents();
        return true;
    }

    std::unique_ptr<QWidget> m_host = std::make_unique<QWidget>();
};

TEST_F(TradeWatchlistTabsTest, TwoTabsAndARecentlyViewedPickIsTheWindowsStock) {
    TradeWindowSelection selection;
    ASSERT_TRUE(showTabsOfTwoViewed(selection));

    PortfolioTabButtonView* strip = tabButtons();
    ASSERT_NE(strip, nullptr);
    int shown = 0;
    // isVisibleTo asks whether a button would show along with the strip, so a button hidden on its
    // own is not counted.
    for (const NSSelectedButton* button : strip->buttons())
        shown += button->isVisibleTo(strip) ? 1 : 0;
    EXPECT_EQ(shown, 2) << "the watchlist and the recently viewed, no price alerts";

    strip->selectTabButtonAtIndex(1);
    QElapsedTimer waited;
    waited.start();
    // No row is clicked: choosing the tab is enough to move the selection. The wait ends after 20
    // seconds at the latest, and the check below then reports the code it found.
    while (selection.stockCode() != "E00700" && waited.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(selection.stockCode(), "E00700");
}

TEST_F(TradeWatchlistTabsTest, TheRecentlyViewedListIsMadeWhenItsTabFirstShows) {
    TradeWindowSelection selection;
    ASSERT_TRUE(showTabsOfTwoViewed(selection));
    auto* pages = m_host->findChild<QStackedWidget*>();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 2);
    // Page 1 exists from the start as an empty holder, which keeps the tab and page indexes in
    // step.
    EXPECT_TRUE(pages->widget(1)->findChildren<QWidget*>().isEmpty()) << "nothing made for a hidden tab";

    tabButtons()->selectTabButtonAtIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(pages->currentIndex(), 1);
    auto* table = pages->widget(1)->findChild<QTableView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->model()->rowCount(), 2);
    // Each row is drawn: its band holds more than the background.
    const QImage image = table->viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        // visualRect is in viewport coordinates, as the grabbed image is; the intersection keeps
        // the pixel reads inside the image when a row reaches past its edge.
        const QRect band = table->visualRect(table->model()->index(row, 0)).intersected(image.rect());
        ASSERT_FALSE(band.isEmpty());
        std::set<QRgb> colours;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        }
        // A blank row with a separator line has two colours and fails; drawn text brings in more.
        EXPECT_GT(colours.size(), 2U) << "row " << row;
    }
}

}  // namespace
}  // namespace kq::test
