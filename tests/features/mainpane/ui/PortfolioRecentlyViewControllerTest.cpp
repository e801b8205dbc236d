/*
 * Drives the recently viewed table with a manual clock and a port that records page requests and
 * takes made-up replies, so neither real time nor live quotes are needed. Rows come from the
 * store; the pane asks the port for those on screen and tells its delegate which row the selection
 * rests on. Replies and pushes then change the entries, and the table flashes or redraws. The
 * user's rights and the store have to be set before show(), which builds the controller from them.
 * Other tests measure how texts share a row, or check the tab strip by itself.
 */
#include "features/mainpane/ui/PortfolioRecentlyViewController.h"

#include "EnglishScreens.h"
#include "PaneTestSupport.h"
#include "ScreenTest.h"
#include "features/mainpane/core/PortfolioEntry.h"
#include "features/mainpane/core/RecentlyViewedStore.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "features/mainpane/ui/PortfolioTableCellDelegate.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/ManualClock.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/PortfolioTabButtonView.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <chrono>

namespace kq {
namespace {

using test::pane::pageReply;
using test::pane::Quote;
using test::pane::RecordingManager;

// Keeps the reported codes in order, so a test can tell which rows were shown and which were
// passed over.
class Shown : public PortfolioTabBarControllerDelegate {
public:
    void selectRowForStockCode(const std::string& code, const std::shared_ptr<SnapShotInternet>&) override {
        codes.push_back(code);
    }
    std::vector<std::string> codes;
};

class PortfolioRecentlyViewControllerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The user object is shared by the whole process. It is reset before and after each test,
        // so that rights or accepted terms do not carry over into the next one.
        AppUser::resetForTesting();
        clock = std::make_shared<ManualClock>();
        // The clock is in place before show() makes the controller, so the pane's delays run on it
        // from the start.
        OwnerTimers::setClock(clock);
        manager = std::make_shared<RecordingManager>();
        manager->useSecurities(securities);
        store = std::make_shared<RecentlyViewedStore>(std::nullopt);
        // Adding from 29 down to 0 leaves E100 at row 0, so row n holds the code E(100 + n), up to
        // E129 at row 29.
        for (int i = 29; i >= 0; --i) {
            store->addPortpolioToRecentlyWithStockCode(securities, "E" + std::to_string(100 + i));
        }
    }
    void TearDown() override {
        // The controller goes first: it was given a raw pointer to `shown` and has timers on the
        // clock that is removed next.
        controller.reset();
        OwnerTimers::setClock(nullptr);
        AppUser::resetForTesting();
        ScreenTest::TearDown();
    }
    // Builds a controller on whatever `store` points to at the time, so a test that wants another
    // list must replace the store before calling this. The height decides how many rows are
    // visible: 400 gives ten, 200 gives five.
    void show(int height = 400) {
        controller = std::make_unique<PortfolioRecentlyViewController>(store, manager);
        controller->setDelegate(&shown);
        controller->view()->resize(208, height);
        controller->view()->show();
        QApplication::processEvents();
    }
    // Moving the clock makes timers due, and running the events then carries out queued work and
    // repaints before the test looks.
    void advance(double seconds) {
        clock->advance(OwnerTimers::durationFromSeconds(seconds));
        QApplication::processEvents();
    }

    std::shared_ptr<ManualClock> clock;
    // The port's own security master: no security is known.
    StockBaseInfroManager securities;
    std::shared_ptr<RecordingManager> manager;
    std::shared_ptr<RecentlyViewedStore> store;
    std::unique_ptr<PortfolioRecentlyViewController> controller;
    Shown shown;
};

TEST_F(PortfolioRecentlyViewControllerTest, ShowingAsksForTheRowsOnScreen) {
    show(400);  // ten rows of 40 points
    ASSERT_FALSE(manager->pageRequests().empty());
    const auto range = controller->visibleRowRange();
    EXPECT_EQ(range.location, 0);
    EXPECT_EQ(range.length, 400 / PortfolioRecentlyViewController::kRowHeight);
    // The first row is reported without the clock having moved, so opening the pane does not wait
    // for the select delay.
    EXPECT_EQ(shown.codes, (std::vector<std::string>{"E100"}));
}

TEST_F(PortfolioRecentlyViewControllerTest, OnlyTheRowWhereTheArrowStopsIsShown) {
    show();
    // Opening has already reported E100, which would hide the result of the key presses.
    shown.codes.clear();
    QTableView* table = controller->tableView();
    table->setFocus();
    // Each press restarts the wait, so five presses 0.1 s apart report nothing even after 0.5 s.
    // The selection goes from row 0 to row 5, and 0.3 s of rest after the last press reports E105
    // alone.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(table, Qt::Key_Down);
        advance(0.1);
    }
    EXPECT_TRUE(shown.codes.empty());
    advance(0.2);
    EXPECT_EQ(shown.codes, (std::vector<std::string>{"E105"}));
}

TEST_F(PortfolioRecentlyViewControllerTest, RowPickKeepsPendingRequestAfterScroll) {
    show();
    // The requests sent on opening are dropped, so the count below covers the scroll only.
    manager->sent.clear();
    // Scrolling by three row heights puts row 3, E103, at the top, and that code must lead the
    // request.
    controller->tableView()->verticalScrollBar()->setValue(3 * PortfolioRecentlyViewController::kRowHeight);
    EXPECT_TRUE(controller->hasPendingRequest());
    advance(0.1);
    // The row is picked 0.1 s into the scroll's wait. The two delays are independent: the pick
    // starts its own and must not cancel the request, or the rows scrolled into view would get no
    // quotes.
    controller->tableView()->selectRow(5);
    EXPECT_TRUE(controller->hasPendingShow());
    EXPECT_TRUE(controller->hasPendingRequest());
    // This is 0.5 s after the scroll and 0.4 s after the pick, by which time both waits have
    // ended.
    advance(0.4);
    ASSERT_EQ(manager->pageRequests().size(), 1u);
    EXPECT_EQ(manager->pageRequests()[0]->itemCodes().front(), "E103");
    EXPECT_EQ(shown.codes.back(), "E105");
}

TEST_F(PortfolioRecentlyViewControllerTest, APriceMoveFlashesTheRowOnce) {
    show(200);
    const auto range = controller->visibleRowRange();
    std::vector<Quote> quotes;
    for (int64_t row = range.location; row < range.location + range.length; ++row) {
        // A quote is given as code, previous close and price. Row 0 falls to 9.0 from 10.0, while
        // the other visible rows stand unchanged at 10.0.
        quotes.push_back({"E" + std::to_string(100 + row), 10.0f, row == 0 ? 9.0f : 10.0f});
    }
    manager->deliver(pageReply(quotes));
    // Every row moved from no price to its first one: each flashes once, and the
    // mark is spent.
    EXPECT_EQ(store->entries()[0]->rise(), 0);
    EXPECT_EQ(store->entries()[0]->nominal(), 9.0f);
    advance(0.4);  // the middle of the flash
    const QImage flashing = controller->view()->grab().toImage();
    // The flash is over 1.4 s after the reply, and this picture becomes the reference for the push
    // below.
    advance(1.0);
    const QImage settled = controller->view()->grab().toImage();
    EXPECT_NE(flashing, settled);
    // A push at the same price draws no flash (and, with the reply's previous close, the same texts).
    manager->setPrevClose("E100", 10.0f);
    manager->deliver(test::pane::lastSnapshotPush("E100", 9.0f));
    // The picture is taken at the same 0.4 s at which the first flash was visible, so a wrong
    // flash would show up as a difference.
    advance(0.4);
    EXPECT_EQ(controller->view()->grab().toImage(), settled);
}

// The tip stands on one line of its strip in either language: whole where it fits the pane, cut with an
// ellipsis and whole in its tooltip where the pane is narrower, never wrapped onto a line the strip halves.
TEST_F(PortfolioRecentlyViewControllerTest, TheDelayedQuoteTipStandsAboveTheTable) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        // The right is set before show(), so the pane is built with the tip in place and the table
        // starts below it.
        AppUser::defaultUser().setHkAuthority(AppUser::kHkAuthorityDelayed);
        show();
        QLabel* tip = controller->tipsTextFiled();
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->height(), PortfolioRecentlyViewController::kTipsHeight);
        EXPECT_EQ(controller->tableView()->y(), PortfolioRecentlyViewController::kTipsHeight);
        const QImage shot = controller->view()->grab().toImage();
        EXPECT_TRUE(sameRgb(pixel(shot, 200, 9), skinColor("kline-powerDataBG", 0)));
        const QString whole =
            QString::fromStdString(LocalizedString(PortfolioRecentlyViewController::kTipsKey));
        // Were the key itself returned in place of a text, the measurements below would be made on
        // the wrong words.
        ASSERT_NE(whole.toStdString(), std::string(PortfolioRecentlyViewController::kTipsKey));
        // The font's full height must fit inside the strip, otherwise even a single line would
        // lose its top or bottom.
        EXPECT_LE(tip->fontMetrics().height(), tip->contentsRect().height());
        EXPECT_LE(tip->fontMetrics().horizontalAdvance(tip->text()), tip->contentsRect().width());
        EXPECT_EQ(tip->text(), whole) << "whole in the pane's own width";
        // An empty tooltip goes with an uncut text: the tooltip is filled only when something is
        // missing on the line.
        EXPECT_TRUE(tip->toolTip().isEmpty());
        test::saveShot(*controller->view(),
                       english ? "recently-viewed-delayed-tip-en" : "recently-viewed-delayed-tip-zh");
        // A narrower pane cuts the tip on its line and shows it whole in the tooltip.
        controller->view()->resize(120, 400);
        QApplication::processEvents();
        EXPECT_NE(tip->text(), whole);
        // 0x2026 is the ellipsis character. At 120 points the pane has lost 88 of its 208, and the
        // text has to end in it.
        EXPECT_TRUE(tip->text().endsWith(QChar(0x2026)));
        EXPECT_LE(tip->fontMetrics().horizontalAdvance(tip->text()), tip->contentsRect().width());
        EXPECT_EQ(tip->toolTip(), whole);
        // Destroyed inside the loop, so that the pane is gone before this pass's language setting
        // ends.
        controller.reset();
    }
}

TEST_F(PortfolioRecentlyViewControllerTest, WithRealTimeQuotesTableFillsTheView) {
    // With this authority no tip is needed, and the table takes over its strip as well: it must
    // start at the top of the view and leave no gap.
    AppUser::defaultUser().setHkAuthority(0);
    show();
    EXPECT_FALSE(controller->tipsTextFiled()->isVisible());
    EXPECT_EQ(controller->tableView()->geometry(), controller->view()->rect());
}

TEST(PortfolioTabButtonViewTest, EqualButtonsOverlappingByOnePoint) {
    PortfolioTabButtonView strip;
    strip.resize(300, 25);
    std::vector<PortfolioTabButtonViewItem> items(3);
    for (int i = 0; i < 3; ++i) {
        items[i].tag = 101 + i;
        items[i].enable = true;
        items[i].isImageOnly = true;
    }
    items[0].selected = true;
    strip.addTabButtonViewItems(items);
    // Each button starts on the last column of the one before, so neighbouring frames share one
    // line: the first covers x 0 to 99, the second 99 to 198, the third 198 to 297.
    const int xs[] = {0, 99, 198};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QRect frame = strip.buttonAtIndex(i)->geometry();
        EXPECT_EQ(frame.x(), xs[i]);
        EXPECT_EQ(frame.width(), 100);
        // The strip is 25 high, but the buttons cover y -1 to 25, one point beyond it at the top
        // and at the bottom.
        EXPECT_EQ(frame.y(), -1);
        EXPECT_EQ(frame.height(), 27);
    }
    // A hidden tab keeps its slot.
    strip.hideItem(true, 1);
    EXPECT_TRUE(strip.buttonAtIndex(1)->isHidden());
    // The third button stays at 198 and does not move up into the hidden one's place.
    EXPECT_EQ(strip.buttonAtIndex(2)->x(), 198);

    struct Delegate : PortfolioTabButtonViewDelegate {
        void tabButtonViewClickedAtIndex(PortfolioTabButtonView*, int64_t index) override {
            clicks.push_back(index);
        }
        std::vector<int64_t> clicks;
    } delegate;
    strip.setDelegate(&delegate);
    strip.selectTabButtonAtIndex(0);  // built selected, but nothing remembered yet: reported
    strip.selectTabButtonAtIndex(0);  // the remembered one: nothing
    strip.selectTabButtonAtIndex(2);
    // Index 5 is past the last button: it is not reported, and the selection stays on index 2.
    strip.selectTabButtonAtIndex(5);
    EXPECT_EQ(delegate.clicks, (std::vector<int64_t>{0, 2}));
    EXPECT_FALSE(strip.selectedAtIndex(0));
    EXPECT_TRUE(strip.selectedAtIndex(2));

    struct Edit {
        const char* name;
        int64_t index;
        size_t count;
    };
    // The edits build on one another. The strip starts with three items, so index 3 equals the
    // count and appends, giving four. Index 5 is then beyond the end and -1 below the start, and
    // both leave the count at four.
    for (const Edit& edit : {Edit{"insert at the end appends", 3, 4}, Edit{"past the end is ignored", 5, 4},
                             Edit{"negative is ignored", -1, 4}}) {
        SCOPED_TRACE(edit.name);
        PortfolioTabButtonViewItem item;
        item.tag = 200 + edit.index;
        strip.insertTabButtonViewItem(item, edit.index);
        EXPECT_EQ(strip.buttonItems().size(), edit.count);
    }
    // An empty item, a removal before the start and one at index 4, just past the last item, must
    // all change nothing. Items and buttons are counted separately because the two lists have to
    // stay in step.
    strip.insertTabButtonViewItem(std::nullopt, 0);
    strip.removeTabButtonViewItemAtIndex(-1);
    strip.removeTabButtonViewItemAtIndex(4);
    EXPECT_EQ(strip.buttonItems().size(), 4u);
    EXPECT_EQ(strip.buttons().size(), 4u);
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// The pane's tabs carry pictures only: each must find its bundled picture, or the tab is blank.
TEST_F(PortfolioRecentlyViewControllerTest, ThePaneTabsShowTheirBundledPictures) {
    // The path is set before the bar is made, so that its pictures are looked up in the real
    // resources directory, three levels above the fixtures.
    Bundle::setResourcesPath(fixturesPath() / ".." / ".." / ".." / "resources");
    PortfolioTabBarController bar(manager, store);
    bar.view()->resize(208, 300);
    bar.view()->show();
    QApplication::processEvents();
    const auto buttons = bar.tabButtonView()->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    for (NSSelectedButton* button : buttons) {
        const QImage picture = button->grab().toImage();
        // Inside the tab's one-point frame.
        const QRgb background = picture.pixel(2, 2);
        int drawn = 0;
        for (int y = 2; y < picture.height() - 2; ++y) {
            for (int x = 2; x < picture.width() - 2; ++x) {
                // The comparison counts as 1 where a pixel differs from the background. The loops
                // keep two pixels away from each edge, so the frame is not mistaken for part of a
                // picture.
                drawn += picture.pixel(x, y) != background;
            }
        }
        // More than 20 pixels have to differ, so a few stray ones do not pass for a picture.
        EXPECT_GT(drawn, 20) << button->objectName().toStdString();
    }
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// A code wider than the room its change leaves is shortened before the change; the change stays whole and
// the two never touch ("HSIF1.HK110.000" ran them together).
TEST(PortfolioTableCellDelegateTest, ALongCodeGivesWayToItsChange) {
    QFont font;
    // The texts are measured at the size of the delegate's code font; another size would give
    // widths that have nothing to do with the row.
    font.setPointSizeF(PortfolioTableCellDelegate::kCodeFontSize);
    const QFontMetrics metrics(font);
    const QString code = QStringLiteral("HSIF1.HK");
    const QString change = QStringLiteral("110.000  0.56%");
    // The exact width at which the code, the normal gap and the change fit side by side.
    const int fits = metrics.horizontalAdvance(code) + PortfolioTableCellDelegate::kGap +
                     metrics.horizontalAdvance(change);
    // With 20 points to spare the code must stay whole. With 10 too few it must be shortened,
    // while the change keeps its full width in both cases.
    for (const int width : {fits + 20, fits - 10}) {
        SCOPED_TRACE(width);
        const QRect rect(8, 0, width, 20);
        const auto line = PortfolioTableCellDelegate::lineIn(rect, metrics, code, change);
        // The change is tied to the right edge, so the room that is lacking comes off the code on
        // the left.
        EXPECT_EQ(line.rightRect.right(), rect.right());
        EXPECT_GE(line.rightRect.width(), metrics.horizontalAdvance(change));
        EXPECT_LE(line.leftRect.right() + PortfolioTableCellDelegate::kSmallestGap, line.rightRect.left());
        EXPECT_LE(metrics.horizontalAdvance(line.left), line.leftRect.width());
        // One check serves both widths: the code is expected unchanged when width > fits, and
        // changed otherwise.
        EXPECT_EQ(line.left == code, width > fits);
    }
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// A Hong Kong code ("00001.HK") beside its change and change percent in the pane's width: the code shows
// whole ("00001.…" lost its market by a point), the three apart.
TEST_F(PortfolioRecentlyViewControllerTest, AHongKongCodeShowsWholeBesideItsMove) {
    // The thirty rows of the fixture are replaced before show() builds the controller, leaving a
    // single row to measure.
    store = std::make_shared<RecentlyViewedStore>(std::nullopt);
    store->addPortpolioToRecentlyWithStockCode(securities, "E00001");
    show(200);
    // A price of 61.10 against a previous close of 60.45 is a move of 0.65, about 1.08%, so both
    // figures take up room beside the code.
    manager->deliver(pageReply({{"E00001", 60.45f, 61.10f}}));
    QApplication::processEvents();
    QTableView* table = controller->tableView();
    const auto entry = controller->list()->dataSource().front();
    const QString code = QString::fromStdString(entry->strStockCode());
    ASSERT_EQ(code, "00001.HK");
    // The only column must fill the viewport, because the width measured below is taken from its
    // cell.
    EXPECT_EQ(table->columnWidth(0), table->viewport()->width());
    QFont font = table->font();
    font.setPointSizeF(PortfolioTableCellDelegate::kCodeFontSize);
    const QFontMetrics metrics(font);
    const QRect cell = table->visualRect(table->model()->index(0, 0));
    // The text gets the cell less kMargin at either side and 2 points at the top and bottom.
    const QRect inner =
        cell.adjusted(PortfolioTableCellDelegate::kMargin, 2, -PortfolioTableCellDelegate::kMargin, -2);
    // The code is the left text, strZdf the right one, and strZde the extra text that has to land
    // between them.
    const auto line =
        PortfolioTableCellDelegate::lineIn(inner, metrics, code, QString::fromStdString(entry->strZdf()),
                                           QString::fromStdString(entry->strZde()));
    EXPECT_EQ(line.left, code);
    EXPECT_GE(line.leftRect.width(), metrics.horizontalAdvance(code));
    EXPECT_GE(line.leadRect.width(), metrics.horizontalAdvance(QString::fromStdString(entry->strZde())));
    // right() is the last column inside a rectangle, so a strict comparison means that the texts
    // share no column.
    EXPECT_LT(line.leftRect.right(), line.leadRect.left());
    EXPECT_LT(line.leadRect.right(), line.rightRect.left());
}

// A name longer than the pane's row ends cut there, whole in the row's tooltip; a name that fits has none.
TEST_F(PortfolioRecentlyViewControllerTest, ALongNameShowsWholeInTheRowsTooltip) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        const std::string whole =
            english ? "Qiming Medical Technology (Hangzhou) Co Ltd - B" : "杭州启明医疗器械股份有限公司－Ｂ";
        // A code of each language's own: the master keeps the first name it was given for a code.
        const std::string longCode = english ? "E02501" : "E02500";
        // One name is too long for the row and the other is short, so both outcomes are checked in
        // the same table.
        for (const auto& [code, name] :
             {std::pair{longCode, whole}, std::pair{std::string("E00005"), std::string("HSBC")}}) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            row->SecurityType = "EQTY";
            row->stockName = name;
            securities.insertStockBaseInfo(row);
        }
        store = std::make_shared<RecentlyViewedStore>(std::nullopt);
        // E00005 is added first and so ends up in row 1, below the long name.
        store->addPortpolioToRecentlyWithStockCode(securities, "E00005");
        store->addPortpolioToRecentlyWithStockCode(securities, longCode);
        show(200);
        manager->deliver(pageReply({{longCode, 10.45f, 11.10f}, {"E00005", 60.45f, 61.10f}}));
        QApplication::processEvents();
        QTableView* table = controller->tableView();
        const auto& entries = controller->list()->dataSource();
        ASSERT_EQ(entries.size(), 2u);
        for (int row = 0; row < 2; ++row) {
            const auto& entry = entries[static_cast<size_t>(row)];
            SCOPED_TRACE(entry->stockName());
            const QModelIndex index = table->model()->index(row, 0);
            const QRect cell = table->visualRect(index);
            QFont font = table->font();
            font.setPointSizeF(PortfolioTableCellDelegate::kNameFontSize);
            const QRect inner = cell.adjusted(PortfolioTableCellDelegate::kMargin, 2,
                                              -PortfolioTableCellDelegate::kMargin, -2);
            // The upper half of the cell's inner area is the line that the name shares with the
            // price, so the price reduces the room for the name.
            const QRect top(inner.left(), inner.top(), inner.width(), inner.height() / 2);
            const QString name = QString::fromStdString(entry->stockName());
            const auto line = PortfolioTableCellDelegate::lineIn(top, QFontMetrics(font), name,
                                                                 QString::fromStdString(entry->strNominal()));
            // The tooltip is asked of the model first, and for the long name a second time through
            // a real help event below.
            const QString tip = index.data(Qt::ToolTipRole).toString();
            if (entry->stockName() == whole) {
                EXPECT_NE(line.left, name);
                EXPECT_EQ(tip, name);
                // Sending the event straight to the viewport brings up the tooltip without waiting
                // for the mouse to rest.
                QHelpEvent resting(QEvent::ToolTip, cell.center(),
                                   table->viewport()->mapToGlobal(cell.center()));
                QApplication::sendEvent(table->viewport(), &resting);
                EXPECT_EQ(QToolTip::text(), name);
                // The tooltip belongs to the whole application, so it is put away before the next
                // language is tried.
                QToolTip::hideText();
            } else {
                EXPECT_EQ(line.left, name);
                EXPECT_TRUE(tip.isEmpty()) << tip.toStdString();
            }
        }
        test::saveShot(*controller->view(),
                       english ? "recently-viewed-long-name-en" : "recently-viewed-long-name-zh");
        controller.reset();
    }
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

// A user who has refused the US terms sees a US row's figures withheld as the watchlist withholds them, in
// the flat colour; accepting the terms shows them at once, with no push, and refusing again withholds them.
TEST_F(PortfolioRecentlyViewControllerTest, RefusedUSTermsWithholdAUSRowsFigures) {
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "en" : "zh");
        const test::ScreensInLanguage language(english, m_dir / "resources");
        auto& user = AppUser::defaultUser();
        // Both flags are cleared before show(), so each pass starts with the US figures withheld.
        user.setUSBMP(false);
        user.setUSCompliance(false);
        for (const auto& [code, type] : {std::pair{"NAAPL", "EQTY"}, std::pair{"E00700", "EQTY"}}) {
            auto row = std::make_shared<StockBaseInfor>();
            row->stockCode = code;
            row->SecurityType = type;
            row->stockName = code;
            securities.insertStockBaseInfo(row);
        }
        store = std::make_shared<RecentlyViewedStore>(std::nullopt);
        store->addPortpolioToRecentlyWithStockCode(securities, "E00700");
        store->addPortpolioToRecentlyWithStockCode(securities, "NAAPL");
        show(200);
        manager->deliver(pageReply({{"NAAPL", 60.00f, 61.41f}, {"E00700", 370.0f, 380.2f}}));
        QApplication::processEvents();
        QTableView* table = controller->tableView();
        const auto* cells = dynamic_cast<PortfolioTableCellDelegate*>(table->itemDelegate());
        ASSERT_NE(cells, nullptr);
        const auto& entries = controller->list()->dataSource();
        ASSERT_EQ(entries.size(), 2u);
        const auto& apple = *entries[0];
        ASSERT_EQ(apple.stockCode(), "NAAPL");
        // The entry does hold a price, so the "--" found below comes from withholding it and not
        // from a missing quote.
        ASSERT_NE(apple.nominal(), 0.0f);
        // A row counts as withheld only if all three figures read "--" and the colour is the flat
        // one. A remaining colour would still give away whether the price rose or fell.
        const auto withheld = [&](const PortfolioEntry& entry) {
            const auto figures = cells->figuresOf(entry);
            return figures.nominal == "--" && figures.zde == "--" && figures.zdf == "--" &&
                   figures.colorKey == Preferences::pingColorKey();
        };
        EXPECT_TRUE(withheld(apple));
        // The Hong Kong row is the counter-check: the refusal must not touch it.
        EXPECT_FALSE(withheld(*entries[1]));
        const QRect cell = table->visualRect(table->model()->index(0, 0));
        // Grabs the first row anew at each call, so pictures from before and after a change of the
        // terms can be compared.
        const auto drawn = [&] { return table->viewport()->grab(cell).toImage(); };
        const QImage refused = drawn();
        test::saveShot(*controller->view(),
                       english ? "recently-viewed-us-refused-en" : "recently-viewed-us-refused-zh");
        user.setUSCompliance(true);
        // No time passes here. Only what is already due is run, which must be enough for the
        // change of the terms to reach the table.
        advance(0);
        EXPECT_FALSE(withheld(apple));
        EXPECT_EQ(cells->figuresOf(apple).nominal, QString::fromStdString(apple.strNominal()));
        EXPECT_NE(drawn(), refused);  // drawn afresh without waiting for a push
        user.setUSCompliance(false);
        advance(0);
        EXPECT_TRUE(withheld(apple));
        // After the second refusal the row must match the first picture exactly, with no trace of
        // the figures shown in between.
        EXPECT_EQ(drawn(), refused);
        controller.reset();
    }
}

}  // namespace
}  // namespace kq
