/*
 * Types, clicks and presses keys in a search field and checks the popover under it, which lists
 * the search history while the field is empty and the matching securities once there is text. The
 * keyboard is meant to stay in the field while the popover is open. A row can be taken by key or
 * by mouse; the fixture records the outcome through a callback and through notifications, so the
 * tests can compare which codes came out and in what order.
 */
#include "features/navigation/ui/KeyboardElvesManager.h"

#include "NavigationMaster.h"
#include "ScreenTest.h"
#include "platform/NotificationCenter.h"
#include "ui/Popover.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/SearchResultListModel.h"
#include "ui/controls/StockBaseInforTableCellView.h"
#include "ui/controls/XQButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kq::test {
namespace {

using Codes = std::vector<std::string>;

class KeyboardElvesManagerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fillNavigationMaster(m_master);
        m_window.resize(600, 400);
        auto* layout = new QVBoxLayout(&m_window);
        m_field = new QLineEdit(&m_window);
        m_other = new QPushButton("other", &m_window);
        layout->addWidget(m_field);
        layout->addWidget(m_other);
        layout->addStretch(1);
        // The manager works on m_field and m_master, so it is built after both are filled in and
        // dropped in TearDown while both still exist. Its history goes to a file under m_dir.
        m_manager =
            std::make_unique<KeyboardElvesManager>(m_field, m_master, (m_dir / "AppCache.db").string());
        m_manager->setSecurityChosen(
            [this](const StockBaseInfor& row) { m_chosen.push_back(row.stockCode); });
        // Both observers append to the same list, which lets a test check order as well as
        // content, as in {"close", "A000700"}.
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            std::string(KeyboardElvesManager::kNotificationCloseSearchPopover),
            [this](const Notification&) { m_posted.push_back("close"); }));
        m_observers.push_back(NotificationCenter::defaultCenter().addObserver(
            std::string(kNotificationCurrentSelectedStock), [this](const Notification& n) {
                // The cast is unchecked: it holds as long as whoever posts this name passes a
                // StockBaseInfor. The user info must carry the same code as the row.
                const auto* row = static_cast<const StockBaseInfor*>(n.object);
                m_posted.push_back(row->stockCode);
                EXPECT_EQ(n.userInfo.value("stockCode", ""), row->stockCode);
            }));
        m_window.show();
        m_window.activateWindow();
        // Qt reports a focus widget for the active window, so the focus checks in the tests mean
        // nothing until the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        // The window gave the field the focus when it showed: start from a closed popover and the focus
        // elsewhere.
        m_other->setFocus();
        m_manager->closePopover();
        ASSERT_FALSE(m_field->hasFocus());
    }

    void TearDown() override {
        // The observers go first, so nothing posted while the manager is being destroyed reaches
        // m_posted.
        m_observers.clear();
        m_manager.reset();
        ScreenTest::TearDown();
    }

    // Returns the codes in the model's own order, so comparing them checks the ranking along with
    // the matches.
    Codes listed() const {
        Codes codes;
        for (const auto& row : m_manager->popoverViewController().model()->rows()) {
            codes.push_back(row->stockCode);
        }
        return codes;
    }
    // Gives -1 when no row is current, because an invalid model index has row -1.
    int selectedRow() const {
        return m_manager->popoverViewController().keyboardElvesTableView()->currentIndex().row();
    }
    bool popoverShown() const { return m_manager->stockSearchPopover()->isShown(); }

    StockBaseInfroManager m_master;
    QWidget m_window;
    QLineEdit* m_field = nullptr;
    QPushButton* m_other = nullptr;
    std::unique_ptr<KeyboardElvesManager> m_manager;
    std::vector<ObserverToken> m_observers;
    Codes m_chosen;
    Codes m_posted;
};

TEST_F(KeyboardElvesManagerTest, FocusOpensTheHistoryWithoutTakingTheKeyboard) {
    // Saved through a second object on the same path. The manager still lists the code, so the
    // history is read from the file and not from a copy held by one object. The later save, NAAPL,
    // is listed first.
    KQHistorySearchedManager(m_manager->historyCache().path()).saveStockCode("E00700");
    m_manager->historyCache().saveStockCode("NAAPL");
    m_field->setFocus();
    EXPECT_TRUE(popoverShown());
    EXPECT_EQ(QApplication::focusWidget(), m_field);
    EXPECT_EQ(listed(), (Codes{"NAAPL", "E00700"}));
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_TRUE(m_manager->popoverViewController().titleLabel()->isVisible());
}

TEST_F(KeyboardElvesManagerTest, AClickOpensTheHistoryAndKeepsTheKeyboard) {
    // The second click lands in a field that already has the focus and an open popover; it must
    // neither close the one nor lose the other.
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(m_field, Qt::LeftButton, {}, m_field->rect().center());
        ASSERT_TRUE(popoverShown()) << click;
        ASSERT_EQ(QApplication::focusWidget(), m_field) << click;
    }
    // Typed through the window, as the keyboard does.
    QTest::keyClick(m_window.windowHandle(), '7');
    EXPECT_EQ(m_field->text(), "7");
    EXPECT_TRUE(popoverShown());
}

TEST_F(KeyboardElvesManagerTest, TypingWithPopoverShownLandsInFieldResultsFollow) {
    m_field->setFocus();
    ASSERT_TRUE(popoverShown());
    QTest::keyClick(m_field, Qt::Key_7);
    EXPECT_EQ(m_field->text(), "7");
    // The digit may stand anywhere in the code: E12700 has it in the middle, N7000 right after the
    // letter.
    EXPECT_EQ(listed(), (Codes{"E00700", "E12700", "A000700", "C430700", "N7000", "W00700"}));
    QTest::keyClick(m_field, Qt::Key_0);
    EXPECT_EQ(m_field->text(), "70");
    EXPECT_EQ(QApplication::focusWidget(), m_field);
    EXPECT_TRUE(popoverShown());
    // The expected codes come from the master's own search, so this step checks that the popover
    // passes that answer on unchanged, whatever its ranking is.
    Codes expected;
    for (const auto& row : m_master.searchStockByKey("70")) {
        expected.push_back(row->stockCode);
    }
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(selectedRow(), 0);
    // The title label belongs to the history list and goes away once results are shown.
    EXPECT_FALSE(m_manager->popoverViewController().titleLabel()->isVisible());
    // Letters are searched upper-cased.
    m_field->clear();
    QTest::keyClicks(m_field, "tx");
    EXPECT_EQ(listed(), (Codes{"E00700", "E12700"}));
}

TEST_F(KeyboardElvesManagerTest, TheShellsTypeAnywhereHookStartsASearch) {
    // What the main window does with a letter typed elsewhere: the character into the empty field, then the
    // focus to it.
    ASSERT_EQ(QApplication::focusWidget(), m_other);
    m_field->setText("t");
    // The field already holds "t" when the focus arrives, so the popover opens on search results
    // and not on the history. This focus reason does not select the text, as tabbing in would, so
    // the X typed next is added to the "t" and narrows three matches to two.
    m_field->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(popoverShown());
    EXPECT_EQ(listed(), (Codes{"E00700", "E12700", "W00700"}));
    QTest::keyClick(m_field, Qt::Key_X);
    EXPECT_EQ(m_field->text(), "tx");
    EXPECT_EQ(listed(), (Codes{"E00700", "E12700"}));
}

TEST_F(KeyboardElvesManagerTest, EnterOpensTheChosenSecurity) {
    m_field->setFocus();
    QTest::keyClicks(m_field, "TX");
    // TX gives two rows with row 0 selected. Two steps down stop at row 1 and two steps up stop at
    // row 0: the selection does not wrap round at either end.
    QTest::keyClick(m_field, Qt::Key_Down);
    QTest::keyClick(m_field, Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    QTest::keyClick(m_field, Qt::Key_Up);
    QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 0);
    QTest::keyClick(m_field, Qt::Key_Down);
    QTest::keyClick(m_field, Qt::Key_Return);
    EXPECT_EQ(m_chosen, Codes{"E12700"});
    // Taking the row by key posts the code alone. With the mouse, a "close" comes before it.
    EXPECT_EQ(m_posted, Codes{"E12700"});
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(m_field->text(), "");
    EXPECT_EQ(m_manager->historyCache().queryAllStockCode(), Codes{"E12700"});
}

TEST_F(KeyboardElvesManagerTest, ALongAnswerGrowsWhenSteppedOrScrolledToItsEnd) {
    Codes all;
    // Builds 120 securities, E51000 to E51119, that all answer to ZQ. The count has to stay above
    // 2 * kPage: the comparison after the arrow keys slices that many codes from the list, and the
    // scrolling part needs rows left to fetch.
    for (int i = 0; i < 120; ++i) {
        all.push_back("E5" + std::to_string(1000 + i));
        addSecurity(m_master, all.back(), "长名单", "ZQCD");
    }
    constexpr int kPage = static_cast<int>(KeyboardElvesSearch::kBuiltRows);
    m_field->setFocus();
    QTest::keyClicks(m_field, "ZQ");
    ASSERT_EQ(listed(), Codes(all.begin(), all.begin() + kPage));
    // The arrow past the last row shown brings the next rows and selects the first of them.
    for (int i = 0; i < kPage; ++i) {
        // Typing selected row 0, so kPage - 1 presses reach the last listed row and the final
        // press steps past it.
        QTest::keyClick(m_field, Qt::Key_Down);
    }
    EXPECT_EQ(selectedRow(), kPage);
    EXPECT_EQ(listed(), Codes(all.begin(), all.begin() + 2 * kPage));
    // Scrolling to the end brings the rest, the selection kept.
    QListView* table = m_manager->popoverViewController().keyboardElvesTableView();
    // The limit of four rounds makes a list that stops growing fail the comparison below instead
    // of looping for ever. Events are processed in each round so that the view can lay out the
    // added rows before its new maximum is read.
    for (int i = 0; i < 4 && listed().size() < all.size(); ++i) {
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
        QApplication::processEvents();
    }
    EXPECT_EQ(listed(), all);
    EXPECT_EQ(selectedRow(), kPage);
}

TEST_F(KeyboardElvesManagerTest, ReturnWithoutARowIsConsumedAndDoesNothing) {
    m_field->setFocus();
    QTest::keyClicks(m_field, "ZZZ");
    EXPECT_EQ(listed(), Codes{});
    QTest::keyClick(m_field, Qt::Key_Return);
    EXPECT_TRUE(m_chosen.empty());
    // With no row to take, Return leaves the popover open and the text as typed; a taken row would
    // have closed the popover and emptied the field.
    EXPECT_TRUE(popoverShown());
    EXPECT_EQ(m_field->text(), "ZZZ");
}

TEST_F(KeyboardElvesManagerTest, AScreenThatTakesSearchesGetsTheCodeInstead) {
    Codes taken;
    // Returning true claims the row for the screen: the code arrives here and the selection
    // notification is not posted. The popover closes all the same.
    m_manager->setAllowSearch([&](const StockBaseInfor& row) {
        taken.push_back(row.stockCode);
        return true;
    });
    m_field->setFocus();
    QTest::keyClicks(m_field, "AAPL");
    // This is the keypad's Enter; the other tests press Return. Both have to take the selected
    // row.
    QTest::keyClick(m_field, Qt::Key_Enter);
    EXPECT_EQ(taken, Codes{"NAAPL"});
    EXPECT_TRUE(m_posted.empty());
    EXPECT_FALSE(popoverShown());
}

TEST_F(KeyboardElvesManagerTest, EscapeClosesThePopoverAndEmptiesTheField) {
    m_field->setFocus();
    QTest::keyClicks(m_field, "70");
    ASSERT_TRUE(popoverShown());
    QTest::keyClick(m_field, Qt::Key_Escape);
    EXPECT_FALSE(popoverShown());
    EXPECT_EQ(m_field->text(), "");
    // Escape gives up the focus too, so a later focus can open the popover again.
    EXPECT_NE(QApplication::focusWidget(), m_field);
    EXPECT_TRUE(m_chosen.empty());
}

TEST_F(KeyboardElvesManagerTest, AClickTakesTheRowAndClosesFirst) {
    m_field->setFocus();
    QTest::keyClicks(m_field, "700");
    auto* table = m_manager->popoverViewController().keyboardElvesTableView();
    // Row 2 is the third match, A000700. visualRect answers in viewport coordinates, which is why
    // the click is sent to the viewport and not to the table.
    const QRect third = table->visualRect(table->model()->index(2, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(m_posted, (Codes{"close", "A000700"}));
    EXPECT_FALSE(popoverShown());
    // A click under the last row takes nothing.
    m_posted.clear();
    m_field->setFocus();
    QTest::keyClicks(m_field, "TX");
    // TX lists two rows, so a point 3 pixels above the bottom edge lies below both. Neither a code
    // nor a "close" may be posted.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(20, table->viewport()->height() - 3));
    EXPECT_TRUE(m_posted.empty());
}

TEST_F(KeyboardElvesManagerTest, TheFilterButtonsKeepTheirMarketWhileTyping) {
    m_field->setFocus();
    QTest::keyClicks(m_field, "70");
    auto& popover = m_manager->popoverViewController();
    // Button 2 keeps the two E codes out of the six matches. The next keystroke searches again,
    // and the filter must still apply to the new answer.
    QTest::mouseClick(popover.filterButton(2), Qt::LeftButton);
    EXPECT_EQ(listed(), (Codes{"E00700", "E12700"}));
    EXPECT_EQ(popover.numberOf(), 2);
    QTest::keyClick(m_field, Qt::Key_0);
    EXPECT_EQ(listed(), (Codes{"E00700", "E12700"}));
    QTest::mouseClick(popover.filterButton(1), Qt::LeftButton);
    EXPECT_EQ(listed().size(), 6u);
    // Closing puts the filter back on every market.
    QTest::mouseClick(popover.filterButton(3), Qt::LeftButton);
    // Escape is pressed with button 3 active. Both the popover's number and the search's own must
    // return to 1, or the buttons and the results would disagree at the next opening.
    QTest::keyClick(m_field, Qt::Key_Escape);
    EXPECT_EQ(popover.numberOf(), 1);
    EXPECT_EQ(m_manager->search().numberOfButton(), 1);
}

// A market tab leaves the keyboard in the field and no row selected: the arrows wait for the next keystroke's
// results, which select their first row again.
TEST_F(KeyboardElvesManagerTest, AClickOnAMarketTabLeavesTheKeyboardWithTheField) {
    m_field->setFocus();
    QTest::keyClicks(m_field, "70");
    QTest::mouseClick(m_manager->popoverViewController().filterButton(2), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), m_field);
    EXPECT_TRUE(popoverShown());
    EXPECT_EQ(selectedRow(), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    EXPECT_EQ(m_field->text(), "700");
    // The 0 typed before searched again and selected row 0, so one step down gives row 1. The
    // market filter still holds, which makes that row E12700.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_chosen, Codes{"E12700"});
}

TEST_F(KeyboardElvesManagerTest, ClearingTheHistoryEmptiesTheListAtOnce) {
    m_manager->historyCache().saveStockCode("E00700");
    m_field->setFocus();
    ASSERT_EQ(listed(), Codes{"E00700"});
    // The button must empty both the list on screen and the stored history, while the popover
    // stays open.
    QTest::mouseClick(m_manager->popoverViewController().deleteButton(), Qt::LeftButton);
    EXPECT_EQ(listed(), Codes{});
    EXPECT_TRUE(popoverShown());
    EXPECT_EQ(m_manager->historyCache().queryAllStockCode(), Codes{});
}

TEST_F(KeyboardElvesManagerTest, RowsShowTheDisplayCodeNameAndMarket) {
    struct Case {
        const char* code;
        uint64_t source;
        const char* exchange;
        const char* shownCode;
        const char* market;
    };
    // With source 0 the leading letter decides: it is dropped from the shown code and sets suffix
    // and market, so E00700 becomes 00700.HK, while N adds no suffix. With source 1 the code is
    // shown whole and the exchange argument decides the market; HK has no label there, so X1 gets
    // an empty one.
    const std::vector<Case> cases = {
        {"E00700", 0, "", "00700.HK", "港股"}, {"B600000", 0, "", "600000.SH", "沪深"},
        {"NAAPL", 0, "", "AAPL", "美股"},      {"BHP", 1, "AU", "BHP", "澳股"},
        {"D05", 1, "SG", "D05", "新股"},       {"X1", 1, "HK", "X1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        StockBaseInfor row;
        row.stockCode = c.code;
        row.stockName = "名";
        row.source = c.source;
        const auto texts = StockBaseInforTableCellView::textsForRow(row, c.exchange);
        EXPECT_EQ(texts.code, c.shownCode);
        EXPECT_EQ(texts.name, "名");
        EXPECT_EQ(texts.market, c.market);
    }
}

}  // namespace
}  // namespace kq::test
