/*
 * Drives the order panel's code field with key and mouse events and checks which security the
 * ticket and the window's selection end up with. The fixture fills a small master, hands the
 * search field to the panel through its lent parts, and waits for the panel's window to be active,
 * because key focus and the popover depend on it. From there typing goes into the ticket's field,
 * the popover offers matches from the master, and a pick reaches both m_selection and the ticket.
 */
#include "ScreenTest.h"

#include "app/AppTradeCodeSearch.h"
#include "features/navigation/ui/NSSearchStockCodeField.h"
#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/BuySellandKineViewController.h"
#include "features/trade/ui/TradeCodeSearch.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "trade/link/TradeInstancetype.h"
#include "ui/Popover.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace kq::test {
namespace {

// The rows share one SecurityType, so they differ just in code and name; the market shows in the
// code's first letter.
void addSecurity(StockBaseInfroManager& master, std::string code, std::string name) {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = std::move(code);
    row->stockName = std::move(name);
    row->SecurityType = "A";
    master.insertStockBaseInfo(std::move(row));
}

// The order panel with the program's search field in its ticket, over a small master.
class TradeCodeSearchTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The first three codes contain 700, under the prefixes E and A, which gives the list a
        // second match to step to. E00005 does not, and serves the test that types 5.
        addSecurity(m_master, "E00700", "腾讯控股");
        addSecurity(m_master, "E12700", "腾讯认购");
        addSecurity(m_master, "A000700", "模塑科技");
        addSecurity(m_master, "E00005", "汇丰控股");
        BuySellandKineViewController::Lent lent;
        lent.ticket.codeSearch =
            makeAppTradeCodeSearch(m_master, m_brokers, (m_dir / "AppCache.db").string());
        m_panel = std::make_unique<BuySellandKineViewController>(
            nullptr, m_selection, KQRDSDataManager::create(), m_sessions, AppUser::defaultUser(),
            AppSetting::defaultSetting(), 0, std::move(lent));
        m_panel->resize(600, 320);
        m_panel->show();
        m_panel->activateWindow();
        // A fatal failure here makes gtest skip the test body, so no test types into a window
        // without the keyboard focus; TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_panel.get()));
        // The cast gives null if the ticket holds some other kind of control than the lent search
        // field.
        m_search = dynamic_cast<NSSearchStockCodeField*>(ticketView().codeControl());
        ASSERT_NE(m_search, nullptr);
    }
    void TearDown() override {
        // The panel goes before the base class tears down and before the selection, sessions and
        // master it was built over. m_search points into it and must not be used afterwards.
        m_panel.reset();
        ScreenTest::TearDown();
    }

    TradeOrderTicketView& ticketView() { return *m_panel->ticketView(); }
    void type(const char* text) {
        ticketView().codeField()->setFocus();
        // Without the clear, a code loaded earlier would stay in front: 12700 followed by 700
        // could read 12700700.
        ticketView().codeField()->clear();
        QTest::keyClicks(ticketView().codeField(), text);
    }

    StockBaseInfroManager m_master;
    StockMasterFile m_brokers;
    // No broker is logged in: the panel trades over a registry of its own, empty.
    TradeInstancetype m_sessions;
    TradeWindowSelection m_selection;
    std::unique_ptr<BuySellandKineViewController> m_panel;
    NSSearchStockCodeField* m_search = nullptr;
};

TEST_F(TradeCodeSearchTest, PickInTheListLoadsTheTicketAndNarrowsTheSearch) {
    EXPECT_EQ(m_search->marketType(), kTradeSearchAllMarkets);
    type("700");
    ASSERT_TRUE(m_search->stockSearchPopover()->isShown());
    // The list opens with its first match current, so one Down moves from E00700 to E12700.
    QTest::keyClick(ticketView().codeField(), Qt::Key_Down);
    QTest::keyClick(ticketView().codeField(), Qt::Key_Return);
    // The second match of every market; the window's security follows the pick.
    EXPECT_EQ(m_selection.stockCode(), "E12700");
    EXPECT_EQ(ticketView().ticket()->stockCode(), "E12700");
    // The field shows the code without its market letter, while the selection and the ticket keep
    // it.
    EXPECT_EQ(ticketView().codeField()->text(), "12700");
    EXPECT_FALSE(m_search->stockSearchPopover()->isShown());
    // The loaded Hong Kong security narrows the list to its market.
    EXPECT_EQ(m_search->marketType(), tradeSearchFilterOfMarket(1));
    type("700");
    // No Down this time, so Return takes the first match.
    QTest::keyClick(ticketView().codeField(), Qt::Key_Return);
    EXPECT_EQ(ticketView().ticket()->stockCode(), "E00700");
}

TEST_F(TradeCodeSearchTest, ReturnWithTheListClosedLoadsTheTypedCode) {
    // Starting from another security means that E00005 at the end can come from nothing but the
    // typed 5, filled up to 00005.
    m_selection.setStockCode("E00700");
    type("5");
    m_search->stockSearchPopover()->hide();
    QTest::keyClick(ticketView().codeField(), Qt::Key_Return);
    EXPECT_EQ(m_selection.stockCode(), "E00005");
    EXPECT_EQ(ticketView().ticket()->stockCode(), "E00005");
}

TEST_F(TradeCodeSearchTest, KeysTypedAfterAClickOnTheCodeFieldReachTheField) {
    QLineEdit* field = ticketView().codeField();
    // Closed list and no focus: the first click has to bring about both.
    m_search->stockSearchPopover()->hide();
    field->clearFocus();
    // The first click focuses the field and opens the history; a second one, on the open list's field, keeps
    // both.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
        ASSERT_TRUE(m_search->stockSearchPopover()->isShown()) << click;
        ASSERT_EQ(QApplication::focusWidget(), field) << click;
    }
    // Typed through the window, as the keyboard does: the keys go to the window's focus.
    for (const char key : {'7', '0', '0'})
        QTest::keyClick(m_panel->windowHandle(), key);
    EXPECT_EQ(field->text(), "700");
    EXPECT_TRUE(m_search->stockSearchPopover()->isShown());
    QTest::keyClick(m_panel->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(ticketView().ticket()->stockCode(), "E00700");
}

TEST_F(TradeCodeSearchTest, TheFocusBackWithTheWindowOpensNoList) {
    QLineEdit* field = ticketView().codeField();
    // Focus is dropped first because setFocus on a field that already has it sends no focus event,
    // and the list would not open.
    field->clearFocus();
    field->setFocus();
    ASSERT_TRUE(m_search->stockSearchPopover()->isShown());
    // A panel over the window takes the front and closes again.
    QWidget panel;
    panel.resize(200, 100);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    EXPECT_FALSE(m_search->stockSearchPopover()->isShown());
    panel.hide();
    m_panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_panel.get()));
    // Focus returns through the event loop; checking before it is back would pass without having
    // tested anything.
    ASSERT_TRUE(pumpEventsUntil([&] { return QApplication::focusWidget() == field; }));
    EXPECT_FALSE(m_search->stockSearchPopover()->isShown());
}

}  // namespace
}  // namespace kq::test
