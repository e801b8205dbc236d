/*
 * Drives the pane's controller end to end: a fake facade supplies the codes, a recording manager
 * delivers the quotes when told to, and a hand-driven clock governs the timers. Tests set the
 * facade and images first, then call show(), which builds the screen and feeds it one page of
 * rows. Results are read from the table model, from pixels of a grabbed image, and from the
 * facade's upload count. Row positions in the tests follow from the group order and the row
 * heights of 22, 18 and 40.
 */
#include "features/mainpane/ui/PortfolioViewController.h"

#include "PaneTestSupport.h"
#include "ScreenTest.h"
#include "features/mainpane/ui/GroupedWatchlistModel.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/NSTrackingButton.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QTest>

namespace kq {
namespace {

using test::pane::pageReply;
using test::pane::RecordingManager;

// The default codes give two stocks to the first group and one to each of the other two, so
// reordering inside a group can only be tried in the first.
class Facade : public GroupedWatchlistFacade {
public:
    bool hasPassportID() const override { return true; }
    std::vector<std::string> portfolioCodes() const override { return codes; }
    bool needupdatePortfolio() const override { return false; }
    bool removeStocksFromPortfolioWithStockCodes(const std::vector<std::string>&) override { return true; }
    bool removeStockFromPortfolioWithStockCode(const std::string&) override { return true; }
    bool exchangeObjectAtIndexWithCode(const std::string&, const std::string&) override { return true; }
    // The callback is kept rather than called, so the fetch stays pending until a test finishes it
    // with the outcome it wants.
    void updatePortfolioFromLocalWithCompletion(std::function<void(bool, int16_t)> done) override {
        download = std::move(done);
    }
    // Answers success before returning, so whatever the caller does on completion has already
    // happened when the count is checked.
    void updatePortfolioWithCompletion(std::function<void(bool)> done) override {
        ++uploads;
        if (done) {
            done(true);
        }
    }
    std::vector<std::string> codes{"E00700", "E00005", "A000001", "NAAPL"};
    int uploads = 0;
    std::function<void(bool, int16_t)> download;
};

class PortfolioViewControllerTest : public test::ScreenTest {
protected:
    // The manual clock goes in before any screen exists, so timers started by the controller run
    // on test time.
    void SetUp() override {
        ScreenTest::SetUp();
        clock = std::make_shared<ManualClock>();
        OwnerTimers::setClock(clock);
    }
    // The screen goes first, while the clock it was built under is still installed; the base class
    // cleans up last.
    void TearDown() override {
        screen.reset();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // The authority value decides whether the tip row appears: 2 adds it under the first header, 0
    // leaves it out and every later row moves up by one.
    void show(int64_t hkAuthority) {
        GroupedWatchlist::Environment environment = GroupedWatchlist::defaultEnvironment();
        environment.source.hkAuthority = [hkAuthority] { return hkAuthority; };
        environment.isLedrinox = [] { return false; };
        screen = std::make_unique<PortfolioViewController>(&facade, manager, 0, nullptr, environment);
        screen->view()->resize(208, 400);
        screen->view()->show();
        QApplication::processEvents();
        manager->deliver(
            pageReply({{"E00700", 300, 310}, {"E00005", 60, 59}, {"A000001", 10, 10}, {"NAAPL", 1, 1}}));
        QApplication::processEvents();
    }

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<RecordingManager> manager = std::make_shared<RecordingManager>();
    Facade facade;
    // Holds a raw pointer to the facade, so it must be destroyed before it.
    std::unique_ptr<PortfolioViewController> screen;
};

TEST_F(PortfolioViewControllerTest, GroupsWithHeadersAndTheDelayTipOnTheTestSkin) {
    show(2);
    auto* table = screen->tableView();
    // Four stocks, three headers and one tip make 8 rows.
    ASSERT_EQ(table->model()->rowCount(), 8);  // H101 tip E00700 E00005 H100 A000001 H102 NAAPL
    EXPECT_EQ(table->rowHeight(0), 22);
    EXPECT_EQ(table->rowHeight(1), 18);
    EXPECT_EQ(table->rowHeight(2), 40);
    // Heights add up to the sample points: the header covers y 0 to 21, so 11 is its middle; the
    // tip covers 22 to 39, so 22 + 9 is its middle.
    const QImage shot = screen->view()->grab().toImage();
    EXPECT_TRUE(sameRgb(pixel(shot, 150, 11), skinColor("portfolio-groupCell", 0)));
    EXPECT_TRUE(sameRgb(pixel(shot, 200, 22 + 9), skinColor("kline-powerDataBG", 0)));
    // Clicking the Hong Kong header folds it: its stocks and the tip leave.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(100, 11));
    // Two stocks and the tip go, the header itself stays: 8 - 3 = 5.
    EXPECT_EQ(table->model()->rowCount(), 5);
}

TEST_F(PortfolioViewControllerTest, AFailedFetchOfAnEmptyListSaysSoOverTheTable) {
    facade.codes.clear();
    show(0);
    // Proves a fetch was started; calling an empty std::function would throw.
    ASSERT_TRUE(facade.download);
    facade.download(false, GroupedWatchlist::kNoAnswer);
    QApplication::processEvents();
    const QString wording = QString::fromUtf8(GroupedWatchlist::kSyncFailedText.data(),
                                              static_cast<int>(GroupedWatchlist::kSyncFailedText.size()));
    QLabel* prompt = nullptr;
    for (QLabel* label : screen->view()->findChildren<QLabel*>()) {
        if (label->text() == wording) {
            prompt = label;
        }
    }
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->isVisible());
    // Clipping to the parent changes the rectangle if any edge sticks out, so equality means
    // nothing is cut off.
    const QRect shown = prompt->geometry().intersected(prompt->parentWidget()->rect());
    EXPECT_EQ(shown, prompt->geometry()) << "the label lies inside the pane";
    // Measures the height the text takes when wrapped at the label's actual width.
    const QRect needed =
        QFontMetrics(prompt->font())
            .boundingRect(QRect(QPoint(), shown.size()), Qt::AlignCenter | Qt::TextWordWrap, wording);
    EXPECT_GE(shown.height(), needed.height()) << "the wording needs two lines of the narrow pane";
    const QImage shot = screen->view()->grab().toImage();
    // Smoothed glyph edges blend with the background, so only some pixels carry the exact grey,
    // and one match is enough.
    int inked = 0;
    for (int x = shown.left(); x <= shown.right(); ++x) {
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            inked += sameRgb(pixel(shot, x, y), QColor::fromRgbF(0.6f, 0.6f, 0.6f)) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 0) << "the wording is drawn in its grey";
}

// The recommend button over an empty list holds its title in the middle, where a click reaches it.
TEST_F(PortfolioViewControllerTest, TheRecommendButtonHoldsItsTitleInTheMiddle) {
    facade.codes.clear();
    show(0);
    screen->showRecommendButton(true);
    QWidget* pane = screen->view();
    NSTrackingButton* button = nullptr;
    for (auto* candidate : pane->findChildren<NSTrackingButton*>()) {
        // Hidden buttons are passed over, as the pane may hold others.
        if (candidate->isVisible()) button = candidate;
    }
    ASSERT_TRUE(button);
    const QSize fitting = button->fittingSize();
    EXPECT_GT(fitting.width(), 0);
    EXPECT_GT(fitting.height(), 0);
    EXPECT_EQ(button->size(), fitting);
    // The sum of both offsets may reach 2 pixels, which leaves room for rounding when sizes are
    // odd.
    EXPECT_LE((button->geometry().center() - pane->rect().center()).manhattanLength(), 2);
    // Fails if another widget covers the button's centre and would take the click.
    EXPECT_EQ(pane->childAt(button->geometry().center()), button);
}

TEST_F(PortfolioViewControllerTest, FoldButtonShowsWhileThePointerIsOverAHeader) {
    const QColor fold(0x11, 0xEE, 0x22);
    // Both images share one colour, so the test asks whether the button is drawn, not which image
    // is used. They are written before show() builds the screen.
    writeImage("left_title_xl", QSize(10, 10), fold);
    writeImage("left_title_xl_selected", QSize(10, 10), fold);
    show(0);
    auto* table = screen->tableView();
    // A 6 pixel margin plus half of the 10 pixel image gives the centre; 11 is half the header
    // height.
    const QPoint button(table->viewport()->width() - 6 - 5, 11);
    EXPECT_FALSE(sameRgb(pixel(screen->view()->grab().toImage(), button.x(), button.y()), fold));
    QTest::mouseMove(table->viewport(), QPoint(60, 11));
    EXPECT_TRUE(sameRgb(pixel(screen->view()->grab().toImage(), button.x(), button.y()), fold));
    // Without a tip the first stock covers y 22 to 61, so 40 lies inside it.
    QTest::mouseMove(table->viewport(), QPoint(60, 40));  // a stock row
    EXPECT_FALSE(sameRgb(pixel(screen->view()->grab().toImage(), button.x(), button.y()), fold));
}

TEST_F(PortfolioViewControllerTest, RowsDragWithinTheirGroupForeignTextIsRefused) {
    show(0);  // H101 E00700 E00005 H100 A000001 H102 NAAPL
    auto* model = screen->model();
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsDragEnabled));
    EXPECT_TRUE(model->flags(model->index(1, 0)).testFlag(Qt::ItemIsDragEnabled));
    // mimeData() hands ownership to the caller, hence the unique_ptr.
    std::unique_ptr<QMimeData> drag(model->mimeData({model->index(1, 0)}));
    ASSERT_TRUE(drag);
    // Row and column -1 with a valid parent is how Qt expresses a drop onto an item; a row number
    // with no parent means the gap above that row.
    EXPECT_FALSE(
        model->canDropMimeData(drag.get(), Qt::MoveAction, -1, -1, model->index(2, 0)));  // onto a row
    EXPECT_FALSE(model->dropMimeData(drag.get(), Qt::MoveAction, 5, 0, {}));  // into another group
    // The gap above row 3 is the end of the first group: E00005 moves up to row 1 and E00700 lands
    // on row 2.
    EXPECT_TRUE(model->dropMimeData(drag.get(), Qt::MoveAction, 3, 0, {}));   // above the next header
    EXPECT_EQ(model->index(2, 0).data().toString().toStdString(),
              screen->watchlist().source().portfolioBeanForIndex(2)->stockName());
    EXPECT_EQ(screen->watchlist().source().portfolioBeanForIndex(2)->stockCode(), "E00700");
    QMimeData foreign;
    // A valid code as plain text is still refused, so the text alone does not identify a drag.
    foreign.setText("E00700");
    EXPECT_FALSE(model->dropMimeData(&foreign, Qt::MoveAction, 3, 0, {}));
    screen->watchlist().sortPortfolio(2);  // sorted: no drag
    EXPECT_FALSE(model->flags(model->index(1, 0)).testFlag(Qt::ItemIsDragEnabled));
    EXPECT_EQ(model->mimeData({model->index(1, 0)}), nullptr);
}

TEST_F(PortfolioViewControllerTest, MenusByWhereTheRightClickFalls) {
    show(0);
    EXPECT_EQ(screen->menuForRow(0), nullptr);  // a header
    // Row -1 stands for a click that hits no row; it still gets a menu, with a single entry.
    QMenu* failure = screen->menuForRow(-1);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->actions().size(), 1);
    QMenu* menu = screen->menuForRow(1);
    ASSERT_NE(menu, nullptr);
    QStringList titles;
    for (QAction* action : menu->actions()) {
        titles << action->text();
    }
    EXPECT_TRUE(titles.contains(QString::fromUtf8("置顶")));
    screen->watchlist().sortPortfolio(3);
    // The menu is fetched again because its entries depend on the sort state: 置顶 is offered only
    // while the list is unsorted.
    menu = screen->menuForRow(1);
    titles.clear();
    for (QAction* action : menu->actions()) {
        titles << action->text();
    }
    EXPECT_FALSE(titles.contains(QString::fromUtf8("置顶")));
}

TEST_F(PortfolioViewControllerTest, ThreeChangesSendOneUploadTwoSecondsAfterLast) {
    show(0);
    for (int i = 0; i < 3; ++i) {
        // Changes fall at 0, 0.5 and 1.0 seconds, and the loop ends at 1.5, before even the first
        // delay of two seconds would run out.
        screen->scheduleUpload(screen->watchlist().updateStockCodeByUser("E00700"));
        clock->advance(OwnerTimers::durationFromSeconds(0.5));
        QApplication::processEvents();
    }
    EXPECT_EQ(facade.uploads, 0);
    // Time reaches 3.1, past 2.0, 2.5 and 3.0, when three separate timers would have fired. One
    // upload therefore shows that each change replaced the pending one.
    clock->advance(OwnerTimers::durationFromSeconds(1.6));
    QApplication::processEvents();
    EXPECT_EQ(facade.uploads, 1);
    // The facade has already answered, so the lock must be released by now.
    EXPECT_FALSE(screen->watchlist().isLock());
}

}  // namespace
}  // namespace kq
