/*
 * Checks the quote table from its cells up: layout, text and delay mark, shrinking fonts, flash
 * colours and their timing, header painting, and whole tables in two skins. Most tests paint into
 * an image or grab a widget and look for known colours. Time comes from a manual clock that the
 * fixture installs for the timers; tests advance it instead of waiting. The table tests use a
 * small screen class that supplies columns and computed rows; it is put into a window, and events
 * are processed before anything is measured or grabbed.
 */
#include "ScreenTest.h"

#include "platform/ManualClock.h"
#include "ui/Fonts.h"
#include "ui/KQBaseView.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/KQTableHeaderView.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"
#include "ui/ThemeColors.h"
#include "ui/Window.h"
#include "ui/quotes/KQBaseTableViewController.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace kq {
namespace {

// boxOf() finds the mark and the text by these colours alone, so they have to differ from each
// other, and from the white ground, by more than the tolerance of 8 used for text.
const QColor kDelayColor{0x11, 0xEE, 0x77};
const QColor kTextColor{0x22, 0x44, 0x88};

class TableCellsTest : public test::ScreenTest {
protected:
    void SetUp() override {
        // The base is set up first and torn down last, so the fixture's own steps run while the
        // base's set-up is in force.
        ScreenTest::SetUp();
        writeImage("delay", QSize(14, 14), kDelayColor);
        OwnerTimers::setClock(m_clock);
    }
    void TearDown() override {
        // The clock was installed through a static function and would otherwise stay in place for
        // the tests of other fixtures.
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // The bounding box of the pixels of `color` in `image`; null when there is none.
    static QRect boxOf(const QImage& image, const QColor& color, int tolerance = 0) {
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (sameRgb(image.pixelColor(x, y), color, tolerance)) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }

    // The fixture is built anew for each test, so each one starts with its own clock and no timers
    // left from another. Ownership is shared because SetUp() also hands the clock to the timers.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

TEST_F(TableCellsTest, CellGeometry) {
    KQTableCellViewLayer cell;
    cell.setFrame(QRectF(0, 0, 100, 24));
    // The text is inset by 1 at the sides and 4 above and below: 100 - 2 = 98 and 24 - 8 = 16. The
    // mark ends 2 before the right edge, 100 - 2 - 14 = 84, and is centred in the height, (24 -
    // 14) / 2 = 5.
    EXPECT_EQ(cell.textFrame(), QRectF(1, 4, 98, 16));
    EXPECT_EQ(cell.imageFrame(), QRectF(84, 5, 14, 14));
}

TEST_F(TableCellsTest, TextAndDelayMarkPaintInsideTheirRectangles) {
    KQTableCellViewLayer cell;
    cell.setFrame(QRectF(0, 0, 100, 24));
    cell.setString(QString(40, QChar(0x2588)));  // full blocks: ink across the whole line
    cell.setColor(kTextColor);
    cell.setDelay(true);
    QImage image(100, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read or filled again.
        QPainter painter(&image);
        cell.paint(painter);
    }
    // The mark's rectangle lies inside the text's, columns 84 to 97 of 1 to 98, so its edges have
    // to show in the exact colour even though the text is long enough to fill the line.
    EXPECT_EQ(boxOf(image, kDelayColor), QRect(84, 5, 14, 14));
    const QRect text = boxOf(image, kTextColor, 8);
    ASSERT_FALSE(text.isNull());
    EXPECT_TRUE(QRect(1, 4, 98, 16).contains(text))
        << text.x() << "," << text.y() << " " << text.width() << "x" << text.height();
    EXPECT_GE(text.left(), 1);
    EXPECT_GE(text.top(), 4);

    cell.setDelay(false);  // hidden mark: nothing of its colour
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        cell.paint(painter);
    }
    EXPECT_TRUE(boxOf(image, kDelayColor).isNull());
}

// The cells keep each text's shape between paints: what they draw is still what drawText() draws on the
// same baseline, for every alignment, a text cut to fit, and the same text again at another size.
TEST_F(TableCellsTest, KeptShapesDrawWhatDrawTextDraws) {
    struct Case {
        QString text;
        double size;
        int64_t alignment;
    };
    const QString cut = QStringLiteral("长荣集团控股有限公司 Alpha Holdings Limited");
    // Two of the texts come back at another size, 13 then 15 and 13 then 11. A shape looked up by
    // its text alone would be drawn at the wrong size there.
    const std::vector<Case> cases = {
        {QStringLiteral("长荣集团"), 13, KQTableCellViewLayer::kAlignmentLeft},
        {QStringLiteral("12.345"), 13, KQTableCellViewLayer::kAlignmentRight},
        {QStringLiteral("-1.25%"), 13, KQTableCellViewLayer::kAlignmentCenter},
        {QStringLiteral("2.41万"), 13, KQTableCellViewLayer::kAlignmentRight},
        {cut, 13, KQTableCellViewLayer::kAlignmentLeft},
        {QStringLiteral("长荣集团"), 15, KQTableCellViewLayer::kAlignmentLeft},
        {QStringLiteral("12.345"), 11, KQTableCellViewLayer::kAlignmentRight},
    };
    for (int round = 0; round < 2; ++round) {  // the second round draws from the kept shapes
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text.toStdString() + " " + std::to_string(c.size));
            // The cell is new in each pass, so a shape kept for the second round has to outlive
            // the cell that first drew it.
            KQTableCellViewLayer cell;
            cell.setFrame(QRectF(0, 0, 120, 24));
            cell.setString(c.text);
            cell.setFontSize(c.size);
            cell.setAlignment(c.alignment);
            cell.setColor(kTextColor);
            QImage painted(120, 24, QImage::Format_RGB32);
            painted.fill(Qt::white);
            {
                QPainter painter(&painted);
                cell.paint(painter);
            }
            const QFont font = Fonts::systemFontOfSize(c.size);
            const QFontMetricsF metrics(font);
            const QRectF frame = cell.textFrame();
            // Only a text wider than the frame, here 120 - 2 = 118, is cut; a text that fits is
            // drawn as it is.
            const QString shown = metrics.horizontalAdvance(c.text) > frame.width()
                                      ? metrics.elidedText(c.text, Qt::ElideRight, frame.width())
                                      : c.text;
            const double width = metrics.horizontalAdvance(shown);
            double x = frame.left();
            if (c.alignment == KQTableCellViewLayer::kAlignmentRight) x = frame.right() - width;
            if (c.alignment == KQTableCellViewLayer::kAlignmentCenter)
                x = frame.left() + (frame.width() - width) / 2;
            // Centres the line's ascent plus descent in the frame, then goes down by the ascent.
            // With an ascent of 11 and a descent of 3, a frame 16 high starting at 4 gives 4 + (16
            // - 14) / 2 + 11 = 16.
            const double baseline = frame.top() +
                                    (frame.height() - (metrics.ascent() + metrics.descent())) / 2 +
                                    metrics.ascent();
            QImage drawn(120, 24, QImage::Format_RGB32);
            drawn.fill(Qt::white);
            {
                QPainter painter(&drawn);
                painter.setFont(font);
                painter.setPen(kTextColor);
                // Drawing at a point takes y as the baseline, not as the top of the text, which is
                // why the baseline is worked out above.
                painter.drawText(QPointF(x, baseline), shown);
            }
            // Two blank images would be equal too, so the cell must have left some ink before the
            // comparison counts.
            EXPECT_FALSE(boxOf(painted, kTextColor, 8).isNull());
            EXPECT_EQ(painted, drawn);
        }
    }
}

TEST_F(TableCellsTest, ShrinkToFitStopsAtTheMinimum) {
    struct Case {
        double factor;
        double expected;
    };
    // Thirty wide letters never fit into 12 points, so each case ends at its lower limit. 14 × 0.5
    // gives 7; 14 × 0.1 = 1.4 is held at 4; and a limit of 7.5 ends at the whole size 7.
    for (const Case& c : {Case{0.5, 7}, Case{0.1, 4}, Case{7.5 / 14, 7}}) {
        KQTableCellViewLayer cell;
        cell.setFrame(QRectF(0, 0, 12, 24));
        cell.setString(QString(30, 'W'));
        cell.adjustFontSizeToFitWidthWithFontSize(14, c.factor);
        EXPECT_EQ(cell.fontSize(), c.expected) << c.factor;
    }
    // Without a frame there is no width to fit, and the cell keeps its default size; not even the
    // 20 passed in is taken over. The empty text below behaves the same.
    KQTableCellViewLayer notLaidOut;
    notLaidOut.setString("wide text that never fits");
    notLaidOut.adjustFontSizeToFitWidthWithFontSize(20, 0.5);
    EXPECT_EQ(notLaidOut.fontSize(), KQTableCellViewLayer::kDefaultFontSize);
    KQTableCellViewLayer empty;
    empty.setFrame(QRectF(0, 0, 2, 24));
    empty.adjustFontSizeToFitWidthWithFontSize(20, 0.5);
    EXPECT_EQ(empty.fontSize(), KQTableCellViewLayer::kDefaultFontSize);
}

TEST_F(TableCellsTest, FlashColoursFollowConventionAndSkin) {
    settings().setGreenUP(false);
    EXPECT_EQ(KQBaseView::flashColorForValue(1), KQBaseView::kLightRedFlash);
    EXPECT_EQ(KQBaseView::flashColorForValue(-1), KQBaseView::kLightGreenFlash);
    settings().setGreenUP(true);
    EXPECT_EQ(KQBaseView::flashColorForValue(1), KQBaseView::kLightGreenFlash);
    EXPECT_EQ(KQBaseView::flashColorForValue(-1), KQBaseView::kLightRedFlash);
    // Only 1 and -1 count as a rise or a fall. Zero and values beyond them share one neutral
    // colour from the skin, whichever convention is set.
    for (int16_t level : {0, 2, -2}) {
        const QColor color = KQBaseView::flashColorForValue(level);
        EXPECT_TRUE(sameRgb(color, skinColor(KQBaseView::kLevelFlashKey, 0)));
        EXPECT_NEAR(color.alphaF(), 0.4, 0.01);
    }

    settings().setSkinType(AppSetting::kSkinBlack);
    QColor rise = KQBaseView::riseColor();
    // Green still stands for a rise here, as set above; the black skin is read with index 1.
    // Switching the convention then exchanges the two colours without a change of skin.
    EXPECT_TRUE(sameRgb(rise, skinColor("g-green", 1)));
    EXPECT_NEAR(rise.alphaF(), 0.3, 0.01);
    settings().setGreenUP(false);
    rise = KQBaseView::riseColor();
    EXPECT_TRUE(sameRgb(rise, skinColor("g-red", 1)));
    EXPECT_TRUE(sameRgb(KQBaseView::fallColor(), skinColor("g-green", 1)));
}

TEST_F(TableCellsTest, FlashAnimationRunsOutAndBackOnTheClock) {
    FlashAnimation flash;
    const auto start = m_clock->now();
    flash.start(QColor(Qt::transparent), QColor(200, 100, 50), start);
    // The flash runs out for 400 ms and back for another 400: half of the opacity at 200 and at
    // 600, full at 400. From 800 on the colour is invalid, which tells the caller that the flash
    // is over.
    EXPECT_EQ(flash.colorAt(start + 400ms).rgba(), QColor(200, 100, 50).rgba());
    EXPECT_NEAR(flash.colorAt(start + 200ms).alphaF(), 0.5, 0.01);
    EXPECT_NEAR(flash.colorAt(start + 600ms).alphaF(), 0.5, 0.01);
    EXPECT_FALSE(flash.colorAt(start + 800ms).isValid());
    // A second flash within the 0.8 s starts over from the clear colour.
    flash.start(QColor(Qt::transparent), QColor(200, 100, 50), start + 300ms);
    EXPECT_NEAR(flash.colorAt(start + 300ms).alphaF(), 0, 0.01);
    // 1000 ms is 700 ms into the second flash, which still runs; the first one would have ended at
    // 800.
    EXPECT_TRUE(flash.isRunning(start + 1000ms));
}

// A quote table of `rows` rows with a code, name and price column.
class QuoteScreen : public KQBaseTableViewController {
public:
    explicit QuoteScreen(int rows) {
        for (int i = 0; i < rows; ++i) {
            // Only the number of entries matters, since the cell texts are computed from the row
            // index.
            dataSource().emplace_back(i);
        }
    }

protected:
    void initialize() override {
        // The position in this list is the column index used by the tests: 1 is the name, 2 the
        // price and 3 the change. Reordering it would make them probe the wrong cells.
        columnIdentifyArray = {"code", "name", "price", "change"};
        sortable = true;
        KQBaseTableViewController::initialize();
        setDefaultSortableColumnWithIdentifier("change");
    }
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override {
        // 120 + 3 × 90 = 390, so the four columns fit across the windows of 400 and 420 used
        // below.
        column.width = identifier == "name" ? 120 : 90;
        column.headerAlignment = identifier == "name" ? Qt::AlignLeft : Qt::AlignRight;
        return QString::fromStdString(identifier).toUpper();
    }
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override {
        // Rows 0, 3, 6 and so on count as falling and the others as rising. This picks both the
        // colour and the sign, as the number itself is not negative.
        const bool up = row % 3 != 0;
        if (identifier == "code") {
            // The number is padded with zeros to five digits: row 5 gives E00705.
            cell.setString(QString("E%1").arg(700 + row, 5, 10, QChar('0')));
            cell.setColor(ThemeColors::colorWithName("g-appColor"));
        } else if (identifier == "name") {
            cell.setString(QString("Security %1").arg(row));
            cell.setColor(ThemeColors::colorWithName("g-appColor"));
            cell.setDelay(row % 7 == 0);
        } else {
            cell.setAlignment(KQTableCellViewLayer::kAlignmentRight);
            cell.setColor(ThemeColors::colorWithValue(up ? 1 : -1));
            // Row 4 shows 100 + 4 × 0.37 = 101.480 and +0.44%, while row 3 falls and shows -0.33%.
            cell.setString(identifier == "price"
                               ? QString::number(100 + row * 0.37, 'f', 3)
                               : QString("%1%2%").arg(up ? "+" : "-").arg(row * 0.11, 0, 'f', 2));
        }
    }
};

TEST_F(TableCellsTest, PriceFlashShowsAtItsPeakAndIsGoneWhenOver) {
    QuoteScreen screen(10);
    Window window;
    window.resize(420, 300);
    window.setContentViewController(&screen);
    window.show();
    // Pending events are processed before cell positions are asked for, so that the table has been
    // laid out at the window's size.
    QApplication::processEvents();
    QuoteTableView* table = screen.tableView();
    const QRect cell = table->visualRect(table->model()->index(2, 1));
    const QPoint probe = cell.topLeft() + QPoint(cell.width() - 4, 2);  // beside the text, inside the cell

    const QColor rise = KQBaseView::riseColor();
    table->flashCell(2, "name", rise);
    m_clock->advance(400ms);
    QImage image = table->viewport()->grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(probe), rise, 1));
    // Repainting at the same time shows the same colour: painting does not move the flash.
    image = table->viewport()->grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(probe), rise, 1));

    // Together with the first step this makes 800 ms, the end of the flash, so the bare background
    // must be back.
    m_clock->advance(400ms);
    image = table->viewport()->grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(probe), skinColor(QuoteTableView::kBackgroundKey, 0)));
    // A little more time lets a tick still waiting from the flash run without renewing itself; the
    // count below would show one that does.
    m_clock->advance(100ms);
    EXPECT_EQ(m_clock->pendingCount(), 0u);  // the repaint ticks stopped with the flash
}

TEST_F(TableCellsTest, HeaderPaintsTheSkinsBackgroundAndTheSortArrow) {
    writeImage("marketArrowDown", QSize(8, 10), kDownArrowColor);
    settings().setSkinType(AppSetting::kSkinBlack);
    QuoteScreen screen(3);
    Window window;
    window.resize(420, 200);
    window.setContentViewController(&screen);
    window.show();
    QApplication::processEvents();
    KQTableHeaderView* header = screen.tableView()->headerView();
    const QImage image = header->grab().toImage();
    // Section 3 is the change column, which QuoteScreen makes the default sort column, so the
    // arrow is drawn in this header cell.
    const int changeLeft = header->sectionViewportPosition(3);
    // Close to the cell's corner, away from the title and the arrow, so that only the background
    // is met.
    EXPECT_TRUE(sameRgb(image.pixelColor(changeLeft + 3, 3), skinColor(KQMyHeaderCell::kBackgroundKey, 1)));
    const QRect arrow = KQMyHeaderCell::arrowFrame(
        QRect(changeLeft, 0, header->sectionSize(3), header->height()), QSize(8, 10));
    EXPECT_TRUE(sameRgb(image.pixelColor(arrow.center()), kDownArrowColor));
}

// A title too wide for its column with the usual insets gives the insets up, down to one point, before it
// loses its end; one that fits keeps them, beside the arrow too.
TEST_F(TableCellsTest, NarrowHeadersGiveUpTheirInsetsBeforeTheirTitles) {
    const QFontMetrics metrics(Fonts::systemFontOfSize(KQMyHeaderCell::kTitleFontSize));
    const struct {
        const char* title;
        int width;
        QSize arrow;
        int inset;  // of the title's room, from the left
    } cases[] = {
        {"序号", 60, QSize(), KQMyHeaderCell::kTitleInset},
        {"序号", 30, QSize(), 3},
        {"净流入", 62, QSize(9, 8), KQMyHeaderCell::kTitleInset},
        {"净流入", 50, QSize(9, 8), 1},
        {"20日净流入", 30, QSize(), KQMyHeaderCell::kSmallestTitleInset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " in " + std::to_string(c.width));
        TableColumn column;
        column.title = QString::fromUtf8(c.title);
        const QRect frame(0, 0, c.width, 20);
        const QRect title = KQMyHeaderCell::titleFrame(frame, column, c.arrow);
        EXPECT_EQ(title.left(), c.inset);
        // At the smallest inset the title may still be too wide and lose its end, so its full
        // width is required only in the cases with a larger inset.
        if (c.inset > KQMyHeaderCell::kSmallestTitleInset) {
            EXPECT_GE(title.width(), metrics.horizontalAdvance(column.title));
        }
        // A default QSize counts as empty and stands for a column without an arrow. With one, the
        // title's room has to end before it.
        if (!c.arrow.isEmpty()) {
            EXPECT_LT(title.right(), KQMyHeaderCell::arrowFrame(frame, c.arrow).left());
        }
    }
}

// Screenshots of a 40-row table (as tall as a common desktop holds) in the white and the black skin, written
// to the temporary folder, and also to $KQ_SCREENSHOT_DIR when set, for a look by eye.
TEST_F(TableCellsTest, FortyRowScreenshotsInWhiteAndBlack) {
    constexpr int kRows = 40;
    for (int64_t skin : {AppSetting::kSkinWhite, AppSetting::kSkinBlack}) {
        settings().setSkinType(skin);
        QuoteScreen screen(kRows);
        Window window;
        // Room for 24 points of header and all forty rows, so the last row is visible without
        // scrolling; the check of its rectangle below depends on it.
        window.resize(400, 24 + kRows * QuoteTableView::kRowHeight);
        window.setContentViewController(&screen);
        window.show();
        QApplication::processEvents();
        screen.tableView()->flashCell(4, "price", KQBaseView::riseColor());
        screen.tableView()->flashCell(5, "price", KQBaseView::fallColor());
        // Brings both flashes to their peak, so the picture shows the rise and the fall colour at
        // full strength.
        m_clock->advance(400ms);
        const QImage shot = window.grab().toImage();
        const std::string name = skin == AppSetting::kSkinWhite ? "white" : "black";
        // This copy has to be written, and a failure ends the test. The result of saving the
        // optional one below is not checked.
        ASSERT_TRUE(shot.save(QString::fromStdString((m_dir / ("table-" + name + ".png")).string())));
        if (const char* keep = std::getenv("KQ_SCREENSHOT_DIR")) {
            shot.save(QString::fromStdString(std::string(keep) + "/table-" + name + ".png"));
        }
        const QRect lastRow =
            screen.tableView()->visualRect(screen.tableView()->model()->index(kRows - 1, 0));
        EXPECT_TRUE(screen.tableView()->viewport()->rect().contains(lastRow));
        // A point beside the short code in the first column, so it meets the row's plain
        // background; mapTo() turns it into the window's coordinates, which the screenshot uses.
        const QPoint background =
            screen.tableView()->viewport()->mapTo(&window, lastRow.topLeft() + QPoint(60, 2));
        EXPECT_TRUE(sameRgb(shot.pixelColor(background), skinColor(QuoteTableView::kBackgroundKey, skin)));
        // topRight() is the last column inside the cell, and that is where the vertical grid line
        // is expected, not one pixel further.
        const QPoint grid =
            screen.tableView()->viewport()->mapTo(&window, lastRow.topRight() + QPoint(0, 10));
        EXPECT_TRUE(sameRgb(shot.pixelColor(grid), skinColor(QuoteTableView::kGridKey, skin)));
        // Takes the view out of the window before both go at the end of the pass. The window is
        // declared after the screen and is therefore destroyed first.
        window.setContentView(nullptr);
    }
}

}  // namespace
}  // namespace kq

namespace kq {
namespace {

TEST_F(TableCellsTest, ABurstOfPushesKeepsEveryFlashThroughReloads) {
    QuoteScreen screen(10);
    Window window;
    window.resize(420, 300);
    window.setContentViewController(&screen);
    window.show();
    QApplication::processEvents();
    QuoteTableView* table = screen.tableView();
    const auto now = m_clock->now();
    // Each push reloads the table before it flashes its row, so the flash of row 1 has to survive
    // two later reloads and that of row 2 one.
    for (int64_t row : {1, 2, 3}) {
        table->reloadData();
        table->flashCell(row, "price", KQBaseView::riseColor());
    }
    for (int64_t row : {1, 2, 3}) {
        // The clock has not moved; the colour is asked for at a future time, the peak of flashes
        // that all began at the same instant. Column 2 is the price.
        EXPECT_TRUE(table->flashes().colorAt(row, 2, now + 400ms).isValid()) << row;
    }
    table->clearFlashes();
    EXPECT_FALSE(table->flashes().colorAt(1, 2, now + 400ms).isValid());
    // Lets timers due within the next second run while the table still exists.
    m_clock->advance(1s);
}

}  // namespace
}  // namespace kq
