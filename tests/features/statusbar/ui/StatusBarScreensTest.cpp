/*
 * Drives the status bar's widgets by hand and checks what they draw, where they lie and what they
 * report back. The first group tests the views one at a time: the bar's layout, the index ticker,
 * the mini chart, the picker and the reconnect banner. The second builds the whole bar from
 * services that record calls instead of acting, then moves it with notifications, clicks and menu
 * entries. Painting is judged by pixels, paint events and layout counters; the ticker's spans
 * belong to its last paint, so a test grabs a picture before reading them. Clocks are replaced by
 * manual ones where time decides the result, and those are process-wide, so the fixture puts them
 * back.
 */
#include "EnglishScreens.h"
#include "ScreenTest.h"
#include "foundation/MarketLinkNotifications.h"
#include "marketdata/login/VEZLinkKeeper.h"
#include "support/PaintedRegion.h"
#include "support/QuietPort.h"

#include "features/statusbar/core/SelectedIndexStore.h"
#include "features/statusbar/ui/BottomStateBarController.h"
#include "features/statusbar/ui/BottomStatesBarView.h"
#include "features/statusbar/ui/CycleInfoShowView.h"
#include "features/statusbar/ui/CycleInfoShowViewController.h"
#include "features/statusbar/ui/KQStateKlineShowView.h"
#include "features/statusbar/ui/ReConnectServerShowView.h"
#include "features/statusbar/ui/VQAddIndexViewController.h"
#include "foundation/AppUser.h"
#include "foundation/ServerHost.h"
#include "marketdata/login/VEZChooseSite.h"
#include "marketdata/transport/VEZTestSpeed2Response.h"
#include "platform/ManualClock.h"
#include "platform/MarketClock.h"
#include "ui/Fonts.h"
#include "ui/OwnerTimers.h"
#include "ui/Popover.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWidgetAction>

#include <set>
#include <stdexcept>

namespace kq::test {
namespace {

using Codes = std::vector<std::string>;

class StatusBarScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AppUser::resetForTesting();
    }
    // Both clocks are shared by the whole process. A manual clock left in place would stand still
    // for the tests that follow, and their timers would not come due.
    void TearDown() override {
        AppUser::resetForTesting();
        MarketClock::useSystemClock();
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }

    // QRect's right() and bottom() are the last pixels inside, hence the <= in both loops; the
    // area must lie within the image. The tolerance of 8 allows for small differences in drawing,
    // so colours that lie closer together than that need an exact comparison instead.
    static bool hasColorIn(const QImage& image, const QRect& area, const QColor& color) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (sameRgb(image.pixelColor(x, y), color, 8)) {
                    return true;
                }
            }
        }
        return false;
    }

    static void save(const QImage& picture, const char* name) {
        std::filesystem::create_directories("screenshots");
        picture.save(QString::fromUtf8("screenshots/") + QString::fromUtf8(name));
    }

    // The title is the code itself, so the texts do not depend on a catalogue or a language. The
    // premium and the contracts keep the defaults of a new item, and a test that needs a future
    // sets them afterwards.
    static CycleInfoItem item(const char* code, float price, float zd, float zdf, float turnover) {
        CycleInfoItem made;
        made.itemCode = code;
        made.title = code;
        made.price = price;
        made.zd = zd;
        made.zdf = zdf;
        made.turnover = turnover;
        return made;
    }
};

BottomStatesBarItem barItem(BottomStatesBarItem::Kind kind, int64_t tag = 0, const char* identifier = "") {
    BottomStatesBarItem made;
    made.kind = kind;
    made.tag = tag;
    made.identifier = identifier;
    return made;
}

TEST_F(StatusBarScreensTest, TheBarLaysOutItsGroupsAndUpdatesControlsByIdentifier) {
    BottomStatesBarView bar;
    bar.resize(600, 24);
    ViewController centre;
    BottomStatesBarItem custom = barItem(BottomStatesBarItem::Kind::kCustom);
    custom.contentViewController = &centre;
    // The custom item divides the list: what stands before it goes to the left group, what follows
    // goes to the right, and the centre fills the room between them.
    bar.setUpStatesBarViewWithItems({barItem(BottomStatesBarItem::Kind::kButton, 7),
                                     barItem(BottomStatesBarItem::Kind::kLine), custom,
                                     barItem(BottomStatesBarItem::Kind::kText, -3, "clock"),
                                     barItem(BottomStatesBarItem::Kind::kButton, 9, "net")});
    ASSERT_EQ(bar.leftViews().size(), 2u);
    ASSERT_EQ(bar.rightViews().size(), 2u);
    EXPECT_EQ(bar.leftViews()[0]->x(), BottomStatesBarView::kLeftMargin);
    EXPECT_EQ(bar.leftViews()[1]->geometry(), QRect(BottomStatesBarView::kLineLeft, 0, 1, 24));
    // QRect::right() is the left edge plus the width minus one, so the 1 is added back to compare
    // edges. The last right item ends at the margin and the others are placed leftwards from it.
    EXPECT_EQ(bar.rightViews()[1]->geometry().right() + 1, 600 - BottomStatesBarView::kRightMargin);
    EXPECT_EQ(bar.rightViews()[0]->geometry().right() + 1 + BottomStatesBarView::kTextGap,
              bar.rightViews()[1]->x());
    // The line is one pixel wide, so the centre starts one pixel after the line's left edge, with
    // neither a gap nor an overlap.
    EXPECT_EQ(bar.centerView()->x(), BottomStatesBarView::kLineLeft + 1);
    EXPECT_EQ(bar.centerView()->geometry().right() + 1, bar.rightViews()[0]->x());
    EXPECT_EQ(bar.viewWithTag(7), bar.leftViews()[0]);
    // The text item was given tag -3, yet its tag property reads 0, so a text item is reached by
    // its identifier.
    EXPECT_EQ(bar.buttonWithIdentifier("clock")->property(BottomStatesBarView::kTagProperty).toLongLong(), 0);

    bar.updateImageWithIdentififer("net", "footer_dw", QStringLiteral("tip"));
    EXPECT_EQ(BottomStatesBarView::imageNameOf(bar.buttonWithIdentifier("net")), "footer_dw");
    bar.updateImageWithIdentififer("net", "lianjie");
    EXPECT_EQ(bar.buttonWithIdentifier("net")->toolTip(), QStringLiteral("tip"))
        << "no tooltip keeps the old";
    // Updates of the wrong kind must be ignored: a text for a button here, an image for a label on
    // the next line. The later casts to QLabel rely on text items being labels.
    bar.updateLabelWithIdentifier("net", QStringLiteral("ignored"));
    bar.updateImageWithIdentififer("clock", "x");
    bar.updateLabelWithIdentifier("clock", QStringLiteral("GMT 10:00:00"));
    EXPECT_EQ(static_cast<QLabel*>(bar.buttonWithIdentifier("clock"))->text(),
              QStringLiteral("GMT 10:00:00"));

    // A second list replaces every control; the centre view goes back to its controller.
    bar.setUpStatesBarViewWithItems({barItem(BottomStatesBarItem::Kind::kButton, 1)});
    // No event loop has run since the second list came, so the old controls have to be gone from
    // the bar at once; children merely marked for later deletion would still be counted.
    EXPECT_EQ(bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1u);
    EXPECT_EQ(bar.centerView(), nullptr);
    EXPECT_EQ(bar.leftViews().size(), 1u);
}

// Counts the paints of the widgets it watches.
class PaintCount : public QObject {
public:
    // Keyed by widget, so one filter can watch several. Reading an entry that is not there creates
    // it with 0, which is why a widget without paints can be compared with 0 directly.
    std::map<const QObject*, int> paints;

protected:
    // Returning false passes the event on, so the widget still paints; true would swallow the
    // paint and change what is measured.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
        }
        return false;
    }
};

// The clock sets its text twice a second: the same text repaints nothing, and a new one as wide as the last
// repaints the label alone, with no layout that would repaint the tickers beside it.
TEST_F(StatusBarScreensTest, TheClockRepaintsOnlyANewTextAndLaysOutOnlyANewWidth) {
    BottomStatesBarView bar;
    bar.resize(600, 24);
    ViewController centre;
    BottomStatesBarItem custom = barItem(BottomStatesBarItem::Kind::kCustom);
    custom.contentViewController = &centre;
    bar.setUpStatesBarViewWithItems({barItem(BottomStatesBarItem::Kind::kButton, 7), custom,
                                     barItem(BottomStatesBarItem::Kind::kText, -3, "clock")});
    bar.updateLabelWithIdentifier("clock", QStringLiteral("GMT 10:00:00"));
    bar.show();
    // The first paints belong to showing the window. The filter is installed after them, so the
    // counts start with the updates under test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QWidget* clock = bar.buttonWithIdentifier("clock");
    const QRect clockPlace = clock->geometry();
    const QRect centrePlace = bar.centerView()->geometry();
    PaintCount count;
    clock->installEventFilter(&count);
    bar.centerView()->installEventFilter(&count);

    bar.updateLabelWithIdentifier("clock", QStringLiteral("GMT 10:00:00"));
    QApplication::processEvents();
    EXPECT_EQ(count.paints[clock], 0) << "the same text";

    // One digit changes and the width stays, so the label's paint is the only one expected: no
    // paint of the centre and no geometry change for either.
    bar.updateLabelWithIdentifier("clock", QStringLiteral("GMT 10:00:01"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints[clock] == 1; }));
    EXPECT_EQ(count.paints[bar.centerView()], 0);
    EXPECT_EQ(clock->geometry(), clockPlace);
    EXPECT_EQ(bar.centerView()->geometry(), centrePlace);

    // Another zone's letters, as many as before: measured, not taken for digits.
    bar.updateLabelWithIdentifier("clock", QStringLiteral("WWW 10:00:01"));
    // The W's are wider than the letters of "GMT" in a proportional font although the length is
    // the same, so a shortcut that compares text lengths would leave the label too narrow.
    EXPECT_EQ(clock->size(), clock->sizeHint());
    EXPECT_EQ(bar.centerView()->geometry().right() + 1, clock->x());
    bar.updateLabelWithIdentifier("clock", QStringLiteral("GMT 10:00:01"));
    EXPECT_EQ(clock->geometry(), clockPlace);

    // A wider text still takes its room from the centre.
    bar.updateLabelWithIdentifier("clock", QStringLiteral("EST 10:00:01 and more"));
    EXPECT_GT(clock->width(), clockPlace.width());
    EXPECT_EQ(bar.centerView()->geometry().right() + 1, clock->x());
}

TEST_F(StatusBarScreensTest, TickerDrawsColoursAndAnswersHoverAndClicks) {
    CycleInfoShowView view(settings());
    view.resize(900, 24);
    // The future's own change is a rise of 13, while its premium is -35. A falling colour to the
    // right of its figures can therefore come from the premium alone.
    CycleInfoItem future = item("EHIFC", 25013, 13, 0.05f, CycleInfoItem::kMissing);
    future.hlflow = -35;
    future.totalZhang = 1200;
    view.setUpInfos({item("EHSI", 25000, 17.74f, 0.6f, 8e10f), future});
    std::vector<std::string> clicked;
    std::vector<std::string> chosen;
    int exits = 0;
    // The three callbacks are set by position: click, hover, and leaving the view. Together they
    // record which item answered and how often.
    view.setDelegate({[&](const CycleInfoItem& i) { clicked.push_back(i.itemCode); },
                      [&](const CycleInfoItem& i, QPoint) { chosen.push_back(i.itemCode); },
                      [&] { ++exits; }});
    const QImage picture = view.grab().toImage();
    save(picture, "statusbar-ticker.png");
    ASSERT_EQ(view.spans().size(), 2u);
    const auto hsi = view.spans()[0];  // a copy: every repaint rebuilds the spans
    // Red rises by default: the index's price is drawn in "g-red" of the test skin.
    EXPECT_TRUE(hasColorIn(picture, QRect(hsi.startX, 2, hsi.endX - hsi.startX, 20), skinColor("g-red", 0)))
        << "the index's figures span " << hsi.startX << ".." << hsi.endX;
    // The future's premium of -35 falls: "g-green" after its change percentage.
    const auto fut = view.spans()[1];
    EXPECT_TRUE(hasColorIn(picture, QRect(fut.endX, 2, 899 - fut.endX, 20), skinColor("g-green", 0)))
        << "the future's figures end at " << fut.endX;

    const QPoint onPrice(hsi.startX + 2, 12);
    QMouseEvent move(QEvent::MouseMove, onPrice, view.mapToGlobal(onPrice), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent twice at the same point: the second move finds the same item hovered and must not
    // report it again, or the mini chart would be asked for with each pixel of movement.
    QApplication::sendEvent(&view, &move);
    QApplication::sendEvent(&view, &move);
    EXPECT_EQ(chosen, Codes{"EHSI"}) << "moving along the same item tells it once";
    const QImage hovered = view.grab().toImage();
    EXPECT_TRUE(hasColorIn(hovered, QRect(hsi.startX, hsi.underlineY, hsi.endX - hsi.startX, 1),
                           skinColor("g-red", 0)))
        << "the underline in the item's colour";

    // The spans leave room between items. Ten pixels past the end of the first item lies in that
    // room, so a click there belongs to neither neighbour.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(hsi.clickEnd + 10, 12));
    EXPECT_TRUE(clicked.empty()) << "the gap between items takes no click";
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(hsi.clickStart + 1, 12));
    EXPECT_EQ(clicked, Codes{"EHSI"});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(view.hoveredCode(), std::nullopt);
}

// A change of the colour convention or of the skin recolours the row at its next paint, with no push.
TEST_F(StatusBarScreensTest, TheTickerFollowsTheSkinAndColoursWithoutAPush) {
    CycleInfoShowView view(settings());
    view.resize(900, 24);
    view.setUpInfos({item("EHSI", 25000, 17.74f, 0.6f, 8e10f)});
    view.grab();
    ASSERT_EQ(view.spans().size(), 1u);
    const auto span = view.spans()[0];
    // The test skins' greens and reds lie a few steps apart: exact pixels tell them.
    const auto shows = [&view, &span](const QColor& colour) {
        const QImage picture = view.grab().toImage();
        for (int y = 2; y < 22; ++y) {
            for (int x = span.startX; x < span.endX; ++x) {
                if (sameRgb(picture.pixelColor(x, y), colour, 0)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(shows(skinColor("g-red", 0)));
    // The same rising item must swap colours when the convention changes. Checking that the red is
    // gone matters as well, since a row drawn half in the old colours would pass the first check.
    settings().setGreenUP(true);
    EXPECT_TRUE(shows(skinColor("g-green", 0))) << "green rises";
    EXPECT_FALSE(shows(skinColor("g-red", 0))) << "green rises";
    settings().setSkinType(AppSetting::kSkinBlack);
    EXPECT_TRUE(shows(skinColor("g-green", 1))) << "the black skin";
}

// The labels the ticker keeps follow a language chosen while it shows (the quick setup's): the row is drawn
// again in the new language without a push, as a ticker made in it draws it.
TEST_F(StatusBarScreensTest, TheTickerFollowsALanguageChosenWhileItShows) {
    CycleInfoItem future = item("HSI Futures", 19585, -180, -0.91f, CycleInfoItem::kMissing);
    future.hlflow = 219;
    future.totalZhang = 170000;
    CycleInfoShowView view(settings());
    view.resize(900, 24);
    view.setUpInfos({future});
    const QImage chinese = view.grab().toImage();
    QImage english;
    QImage expected;
    {
        // The language holds for this block alone, so both pictures are taken inside it: one from
        // the ticker made before the change, one from a ticker made after it. The images outlive
        // the block and are compared outside.
        const test::EnglishScreens inEnglish(m_dir / "resources");
        english = view.grab().toImage();
        CycleInfoShowView fresh(settings());
        fresh.resize(900, 24);
        fresh.setUpInfos({future});
        expected = fresh.grab().toImage();
    }
    // This guards the comparison below: if the language change did nothing, both tickers would
    // draw the same old labels and the equality would hold for the wrong reason.
    EXPECT_NE(english, chinese) << "the labels stayed in the language the ticker was made in";
    EXPECT_EQ(english, expected);
}

// A narrow bar (a 1024-point window, English names) has no room for the whole row: it ends with the last text
// that fits whole, clear of the radar button beside it, and a label never stands without its figure.
TEST_F(StatusBarScreensTest, ANarrowTickerEndsWithTheLastTextThatFitsWhole) {
    CycleInfoShowView view(settings());
    CycleInfoItem future = item("HSI Futures", 19585, -180, -0.91f, CycleInfoItem::kMissing);
    future.hlflow = -219;
    future.totalZhang = 170000;
    view.setUpInfos(
        {item("HSI", 19808, 7.97f, 0.04f, 1.03e9f), item("HSCEI", 8358, 8, 0.1f, 7.1166e8f), future});
    // At 3000 pixels the row is not cut, so the end of its last item gives the full length. The
    // loop then runs from 160 to just past that length, which covers cut rows and whole ones.
    view.resize(3000, 24);
    view.grab();
    ASSERT_EQ(view.spans().size(), 3u);
    const int whole = view.spans().back().clickEnd;
    int cutRows = 0;
    for (int width = 160; width < whole + 40; width += 3) {
        view.resize(width, 24);
        const QImage picture = view.grab().toImage();
        // kEndRoom is kept free at the right for the neighbour. Both the clickable end and the end
        // of the figures must respect it, since a text could be drawn past the place that takes
        // clicks.
        const int limit = width - CycleInfoShowView::kEndRoom;
        ASSERT_FALSE(view.spans().empty()) << width;
        for (const auto& span : view.spans()) {
            EXPECT_LE(span.clickEnd, limit) << span.code << " at " << width;
            EXPECT_LE(span.endX, limit) << span.code << " at " << width;
        }
        // The sample is taken in the top corner of the free strip. The loops then compare the
        // whole strip with it, so a single stray pixel of a cut letter is found.
        const QColor background = picture.pixelColor(width - 1, 0);
        for (int x = limit + 1; x < width; ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                ASSERT_TRUE(sameRgb(picture.pixelColor(x, y), background, 8))
                    << "text at " << x << "," << y << " in a " << width << "-point ticker";
            }
        }
        // A row counts as cut when an item is gone or when the last one ends earlier than in full.
        // Without this count the loop could pass with rows that all happened to fit.
        if (view.spans().size() < 3u || view.spans().back().clickEnd < whole) {
            ++cutRows;
        }
        // The step of 3 does reach this width: 160 + 143 × 3 = 589.
        if (width == 589) {
            save(picture, "statusbar-ticker-narrow.png");
        }
    }
    EXPECT_GT(cutRows, 0);
    // Wide again, the whole row comes back.
    view.resize(3000, 24);
    view.grab();
    EXPECT_EQ(view.spans().size(), 3u);
    EXPECT_EQ(view.spans().back().clickEnd, whole);
}

// Qt's repaint of what a push marked dirty, over the picture before it, is the whole picture after it.
TEST_F(StatusBarScreensTest, APushRepaintsOnlyTheTickerItChanged) {
    // Collects the region of each paint event, so a test can tell both how many frames were
    // painted and which parts of them.
    class PaintRegions : public QObject {
    public:
        std::vector<QRegion> regions;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                regions.push_back(static_cast<QPaintEvent*>(event)->region());
            }
            return false;
        }
    };
    CycleInfoShowView view(settings());
    view.resize(900, 24);
    std::vector<CycleInfoItem> items{item("EHSI", 25000, 17.74f, 0.6f, 8e10f),
                                     item("EHSCEI", 9000, -5, -0.1f, 3e10f),
                                     item("ECSI300", 4000, 1, 0.02f, 1e10f)};
    view.setUpInfos(items);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintRegions paints;
    view.installEventFilter(&paints);
    // The picture is taken by value, so the caller's image stays as it was. Inside the region the
    // ticker is drawn again over white; outside it the old pixels stay, as they do on screen.
    const auto render = [&view](QImage picture, const QRegion& region) {
        {
            // The inner block ends this painter before the view renders, because two painters must
            // not be active on one image at the same time.
            QPainter painter(&picture);
            painter.setClipRegion(region);
            painter.fillRect(picture.rect(), Qt::white);  // the bar's background under the ticker
        }
        // render() puts the region's corner at the offset given.
        view.render(&picture, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
        return picture;
    };
    const auto whole = [&] {
        // A new QImage has undefined pixels; passing the whole rectangle as the region makes
        // render() fill all of them first.
        QImage blank(view.size(), QImage::Format_ARGB32_Premultiplied);
        return render(blank, QRegion(view.rect()));
    };
    QImage before = whole();
    const auto spansBefore = view.spans();

    // Paints still waiting from the first show are let out before the list is cleared, or they
    // would be taken for the effect of the next push.
    QApplication::processEvents();
    paints.regions.clear();
    view.setUpInfos(items);
    QApplication::processEvents();
    EXPECT_TRUE(paints.regions.empty()) << "the same figures again";

    struct Case {
        const char* what;
        // Each pushed on its own, all before the frame.
        std::vector<std::pair<size_t, CycleInfoItem>> changes;
        size_t newTexts;
        // A change of colour repaints the item whole, its name too; figures alone leave the names.
        bool namesRepainted = false;
    };
    const std::vector<Case> cases = {
        {"the middle index's price", {{1, item("EHSCEI", 9001, -5, -0.1f, 3e10f)}}, 1},
        {"the first index's change and its percentage", {{0, item("EHSI", 25000, 18.74f, 0.7f, 8e10f)}}, 2},
        {"the last one turns to a fall", {{2, item("ECSI300", 3990, -9, -0.2f, 1e10f)}}, 3, true},
        // One repaint whose region's bounding rectangle spans the middle index: both ends drawn anew.
        {"the first and the last prices in one frame",
         {{0, item("EHSI", 25002, 18.74f, 0.7f, 8e10f)}, {2, item("ECSI300", 3989, -9, -0.2f, 1e10f)}},
         2},
    };
    // The cases build on one another: items and the picture before carry over. The last case
    // therefore repeats the change and percentage that the second and third cases left behind, and
    // its two prices are the only new texts.
    for (const Case& c : cases) {
        paints.regions.clear();
        // Copied, not referenced, because the next paint rebuilds the spans and the comparison
        // below needs the old positions.
        const auto spans = view.spans();
        const size_t laidOut = view.textsLaidOut();
        std::set<size_t> changedItems;
        for (const auto& [index, changed] : c.changes) {
            items[index] = changed;
            changedItems.insert(index);
            // The list is set after each single change without running the event loop, so several
            // pushes wait together for one frame.
            view.setUpInfos(items);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !paints.regions.empty(); })) << c.what;
        EXPECT_EQ(paints.regions.size(), 1u) << c.what << ": one frame";
        const QRegion repainted = paints.regions.back();
        const QImage after = whole();
        // The old picture with the repainted region drawn over it must equal a full repaint. A
        // region marked too small leaves old pixels behind, and they are counted and located
        // below.
        const QImage partial = render(before, repainted);
        int differing = 0;
        QRect where;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (partial.pixel(x, y) != after.pixel(x, y)) {
                    ++differing;
                    where |= QRect(x, y, 1, 1);
                }
            }
        }
        EXPECT_EQ(differing, 0) << c.what << " at " << where.x() << "," << where.y() << " " << where.width()
                                << "x" << where.height() << " repainted " << repainted.boundingRect().x()
                                << " " << repainted.boundingRect().width();
        for (size_t i = 0; i < spans.size(); ++i) {
            // An unchanged item may still have to move when a text before it changes width, and is
            // then rightly repainted. Only items that kept their place must lie outside the
            // region.
            if (!changedItems.count(i) && spans[i].startX == view.spans()[i].startX) {
                const QRect other(spans[i].clickStart, 0, spans[i].clickEnd - spans[i].clickStart, 24);
                EXPECT_FALSE(repainted.intersects(other)) << c.what << ": item " << i << " repainted";
            }
        }
        for (const size_t i : changedItems) {
            const auto& span = view.spans()[i];
            // The name runs from the start of the item to one gap before its figures, so this
            // rectangle leaves out the gap and whatever is repainted in it.
            const QRect name(span.clickStart, 0, span.startX - CycleInfoShowView::kGap - span.clickStart, 24);
            EXPECT_EQ(repainted.intersects(name), c.namesRepainted) << c.what << ": item " << i << "'s name";
        }
        // Its own new texts only; the whole renders above draw what is kept.
        EXPECT_EQ(view.textsLaidOut() - laidOut, c.newTexts) << c.what;
        before = after;
    }
    EXPECT_EQ(view.spans().size(), spansBefore.size());
}

// A burst of pushes is laid out once, before the frame that shows the last of them; pushes whose figures draw
// the same texts lay out and repaint nothing.
TEST_F(StatusBarScreensTest, TheTickerLaysOutABurstOnceAndUnchangedTextsNotAtAll) {
    class PaintCount : public QObject {
    public:
        int paints = 0;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    };
    CycleInfoShowView view(settings());
    view.resize(900, 24);
    std::vector<CycleInfoItem> items{item("EHSI", 25000, 17.74f, 0.6f, 8e10f),
                                     item("EHSCEI", 9000, -5, -0.1f, 3e10f)};
    view.setUpInfos(items);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    PaintCount count;
    view.installEventFilter(&count);
    // The counters run for the life of the view, so the test keeps the value at this point and
    // compares differences.
    const size_t layouts = view.rowLayouts();

    // No event loop runs between the pushes, so no frame can come in between. The prices go from
    // 25001 to 26000, and the frame must show the last one.
    for (int i = 1; i <= 1000; ++i) {
        items[0].price = 25000.0f + static_cast<float>(i);
        view.setUpInfos(items);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.paints > 0; }));
    EXPECT_EQ(view.rowLayouts() - layouts, 1u) << "one layout for the burst";
    const QImage shown = view.grab().toImage();
    ASSERT_EQ(view.spans().size(), 2u);
    // Grabbing paints again, yet the layout count stays at one: painting reuses the finished
    // layout instead of making it anew.
    EXPECT_EQ(view.rowLayouts() - layouts, 1u) << "the frame draws what was laid out";
    // The last push's price is what the row shows: the same row laid out afresh is the same picture.
    CycleInfoShowView fresh(settings());
    fresh.resize(900, 24);
    fresh.setUpInfos(items);
    EXPECT_EQ(fresh.grab().toImage(), shown);

    QApplication::processEvents();
    count.paints = 0;
    const size_t settled = view.rowLayouts();
    // A turnover that moves less than its last digit shown, and the same figures again.
    items[0].turnover = 8.00002e10f;
    // The turnover differs from the old one by 200 thousand on 80 thousand million, which a float
    // still tells apart. The numbers are unequal while the texts are the same, so the view has to
    // compare texts and not figures to stay idle.
    view.setUpInfos(items);
    view.setUpInfos(items);
    QApplication::processEvents();
    EXPECT_EQ(view.rowLayouts(), settled);
    EXPECT_EQ(count.paints, 0);
}

TEST_F(StatusBarScreensTest, MiniChartShowsOnlyAfterRestingOnAnIndex) {
    std::vector<std::string> shownCodes;
    // Stands in for the real chart and writes down the codes it is asked to show, so the test can
    // tell that one request came and for which index.
    const auto chart = [&shownCodes] {
        KQStateKlineShowView::Chart made;
        made.controller = std::make_unique<ViewController>();
        made.showCode = [&shownCodes](const std::string& code) { shownCodes.push_back(code); };
        return made;
    };
    // The delay runs on a clock the test moves.
    const auto clock = std::make_shared<ManualClock>();
    OwnerTimers::setClock(clock);
    QWidget window;
    window.resize(800, 400);
    CycleInfoShowViewController ticker(std::make_shared<QuietPort>(), settings(), chart);
    ticker.view()->setParent(&window);
    ticker.view()->setGeometry(0, 376, 800, 24);
    window.show();
    ticker.setStockIndexCodes({"EHSI", "EHSCEI"});
    ticker.applyQuote("EHSCEI", {9000, 10, 0.1f, 5e9, 0});
    ticker.applyQuote("EHSI", {25000, 100, 0.4f, 8e10, 0});
    ASSERT_EQ(ticker.showView()->items().size(), 2u);
    EXPECT_EQ(ticker.showView()->items()[0].itemCode, "EHSI");
    // The spans exist once the row has been painted, and the mouse position below is worked out
    // from them.
    ticker.showView()->grab();
    const auto span = ticker.showView()->spans()[0];
    const QPoint on(span.startX + 2, 10);

    QMouseEvent move(QEvent::MouseMove, on, ticker.showView()->mapToGlobal(on), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(ticker.showView(), &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ticker.showView(), &leave);
    const auto delay = OwnerTimers::durationFromSeconds(CycleInfoShowViewController::kKlineDelaySeconds);
    // Twice the delay passes after the mouse has left. A timer that was still running would have
    // come due by now, so the chart staying hidden shows that leaving cancels it.
    clock->advance(delay * 2);
    EXPECT_FALSE(ticker.klineView()->isShown()) << "left before the delay";

    QApplication::sendEvent(ticker.showView(), &move);
    // One millisecond short of the delay and then the missing one: together these pin the moment
    // itself, which a single long step could not do.
    clock->advance(delay - std::chrono::milliseconds(1));
    EXPECT_FALSE(ticker.klineView()->isShown()) << "shown before the delay";
    clock->advance(std::chrono::milliseconds(1));
    // The due timer may need the event loop before the chart is visible, hence the wait, although
    // the manual clock has already reached the time.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticker.klineView()->isShown(); }, 30000));
    EXPECT_EQ(shownCodes, Codes{"EHSI"});
    const QRect frame = ticker.klineView()->geometry();
    EXPECT_EQ(frame.size(), QSize(KQStateKlineShowView::kWidth, KQStateKlineShowView::kHeight));
    // bottom() is the last row inside the frame, so the row after it, 376, is where the bar begins
    // in this window.
    EXPECT_EQ(frame.bottom() + 1, 376) << "its lower edge on the bar's top";
    QApplication::sendEvent(ticker.showView(), &leave);
    EXPECT_FALSE(ticker.klineView()->isShown());
}

TEST_F(StatusBarScreensTest, ThePickerRefusesWithSheetsAndConfirmsInTickingOrder) {
    bool usRights = false;
    // The rights are asked through a function and not copied, so changing the variable further
    // down takes effect in the picker that is already open. QCNFC has no tick box and is dropped
    // at the start.
    VQAddIndexViewController picker({"QCNFC", "EHSI"}, [&] { return usRights; });
    picker.view()->resize(VQAddIndexViewController::kPanelSize);
    EXPECT_EQ(picker.selectedIndexs(), Codes{"EHSI"});
    EXPECT_TRUE(picker.buttonOfIndexType(100)->isChecked());
    picker.buttonOfIndexType(106)->click();
    // The refused button must spring back: a click on a checkable button has already ticked it by
    // the time the rule is asked.
    picker.buttonOfIndexType(102)->click();
    ASSERT_NE(picker.errorSheet(), nullptr);
    EXPECT_EQ(picker.errorMessage(), QStringLiteral("当前行情账号美股不可选"));
    EXPECT_FALSE(picker.buttonOfIndexType(102)->isChecked());
    const QImage sheet = picker.view()->grab().toImage();
    save(sheet, "statusbar-picker-sheet.png");
    picker.buttonOfIndexType(103)->click();
    EXPECT_FALSE(picker.buttonOfIndexType(103)->isChecked()) << "the sheet takes the clicks until OK";
    // The sheet has to be dismissed before the buttons take clicks again, and the events are run
    // so that its removal is finished by then.
    picker.OKButtonClicked();
    QCoreApplication::processEvents();
    usRights = true;
    // With rights granted, 102 becomes the third choice after 100 and 106. The click on 103 then
    // meets the limit of three, so the message changes from the US rule to the count.
    picker.buttonOfIndexType(102)->click();
    picker.buttonOfIndexType(103)->click();
    EXPECT_EQ(picker.errorMessage(), QStringLiteral("最多允许添加三个指数"));
    picker.OKButtonClicked();
    save(picker.view()->grab().toImage(), "statusbar-picker.png");
    Codes confirmed;
    picker.setCompletion([&](const Codes& codes) { confirmed = codes; });
    picker.confirmButton()->click();
    // The codes come in the order they were ticked, 100, 106, 102, and not in the order of their
    // type numbers.
    EXPECT_EQ(confirmed, (Codes{"EHSI", "EHSCCI", "NDJI"}));

    VQAddIndexViewController wide({"EHSI"}, [] { return false; });
    // The sheet's width depends on the message: 370 for this one and 190 for the fallback text.
    // The second call replaces the sheet while the first is still open.
    wide.showErrorViewWithErrorMsg(QString::fromLatin1(VQAddIndexViewController::kWideMessage.data()));
    EXPECT_EQ(wide.errorSheet()->findChild<QWidget*>(QStringLiteral("indexPickerErrorSheet"))->width(), 370);
    wide.showErrorViewWithErrorMsg(QString());
    EXPECT_EQ(wide.errorMessage(), QStringLiteral("unknow msg"));
    EXPECT_EQ(wide.errorSheet()->findChild<QWidget*>(QStringLiteral("indexPickerErrorSheet"))->width(), 190);
}

TEST_F(StatusBarScreensTest, TheBannerCountsDotsAndFadesAwayOnAClick) {
    QWidget window;
    window.resize(400, 200);
    // The banner belongs to the window as a child but deletes itself after its fade, so a plain
    // pointer would be left dangling; the QPointer turns null.
    QPointer<ReConnectServerShowView> banner = new ReConnectServerShowView(QRect(10, 10, 200, 30), &window);
    window.show();
    EXPECT_EQ(banner->shownText(), QString());
    banner->onTimer();
    EXPECT_EQ(banner->shownText(), QString()) << "no message: empty for as long as it lives";
    banner->setContentString("连接失败，4秒后重连");
    banner->onTimer();
    EXPECT_EQ(banner->shownText(), QStringLiteral("连接失败，4秒后重连."));
    const QImage picture = banner->grab().toImage();
    EXPECT_TRUE(sameRgb(picture.pixelColor(100, 2), ReConnectServerShowView::kBackground, 2));
    QTest::mouseClick(banner, Qt::LeftButton);
    // The ticking stops with the click itself, while the banner still exists during the fade, so
    // its dots stand still as it disappears.
    EXPECT_FALSE(banner->isTicking());
    ASSERT_TRUE(QTest::qWaitFor([&] { return banner.isNull(); }, 30000));
}

// Adds a signed-in user, three measured sites and recording services to the screens fixture. The
// bars made in the tests are local and hold pointers into this object, so they are gone before its
// members are.
class StatusBarControllerTest : public StatusBarScreensTest {
protected:
    void SetUp() override {
        StatusBarScreensTest::SetUp();
        m_chooser = VEZChooseSite::create();
        // The scores 90, 65 and 10 fall into three different grades, so icons and words tell the
        // sites apart. The first is the current server, which is why a restored link shows
        // "4_charge".
        for (const auto& [key, name, score] : std::vector<std::tuple<std::string, std::string, int>>{
                 {"a", "本地一", 90}, {"b", "本地二", 65}, {"c", "本地三", 10}}) {
            auto site = ServerHost::serverWithHost("127.0.0.1", 1);
            site->setKey(key);
            site->setServerName(name);
            auto speed = std::make_shared<VEZTestSpeed2Response>();
            speed->setTotal(score);
            site->setSpeedInfo(speed);
            m_sites.push_back(site);
        }
        m_chooser->setRealSites(m_sites);
        m_user.setHkAuthority(AppUser::kHkAuthorityRealTime);
        m_user.setServer(m_sites[0]);
    }

    // Gives each bar a fresh set, since a bar takes its services by move. The lambdas reach the
    // fixture's members through this and write down what the bar asked for; no connection is made
    // and no dialog opens.
    BottomStateBarController::Services services() {
        BottomStateBarController::Services made;
        made.port = std::make_shared<QuietPort>();
        made.user = &m_user;
        made.setting = &settings();
        made.sites.real = [this] { return m_chooser->realSites(); };
        made.sites.delayed = [this] { return m_chooser->delaySites(); };
        made.sites.testList = [this](bool delayed, std::function<void()> done) {
            delayed ? m_chooser->testSpeedDelaySiteWithComplition(std::move(done))
                    : m_chooser->testSpeedRealSiteWithComplition(std::move(done));
        };
        made.sites.testOne = [this](std::shared_ptr<ServerHost> site, std::function<void()> done) {
            m_chooser->testSpeedWithServerHost(std::move(site), std::move(done));
        };
        made.reconnectNow = [this] { ++m_reconnects; };
        made.changeServer = [this](std::shared_ptr<ServerHost> server) { m_changedTo = server->key(); };
        // The answer is prepared beforehand: a list stands for a confirmed choice, an empty
        // optional for a picker that was closed. The incoming list is kept, so a test can check
        // what the picker was opened with.
        made.runPicker = [this](const Codes& incoming) {
            m_pickerIncoming = incoming;
            return m_pickerAnswer;
        };
        made.cacheFolder = m_dir / "PortfolioData";
        return made;
    }

    // The bar in a window shaped like the main window's bottom.
    void place(BottomStateBarController& bar) {
        // Banner positions are expected in this window's coordinates: 900 wide, with the bar's top
        // at 276 and its bottom at 300.
        m_window.resize(900, 300);
        bar.view()->setParent(&m_window);
        bar.view()->setGeometry(0, 276, 900, 24);
        m_window.show();
    }

    QWidget* networkButton(BottomStateBarController& bar) {
        return bar.statesBarView()->viewWithTag(BottomStateBarController::kTagNetwork);
    }

    // The signed-in user the bar reads and writes.
    AppUser m_user;
    std::shared_ptr<VEZChooseSite> m_chooser;
    std::vector<std::shared_ptr<ServerHost>> m_sites;
    int m_reconnects = 0;
    std::string m_changedTo;
    Codes m_pickerIncoming;
    std::optional<Codes> m_pickerAnswer;
    QWidget m_window;
};

TEST_F(StatusBarControllerTest, ChosenIndicesAreKeptPerUserAndFollowAfterARestart) {
    {
        BottomStateBarController bar(services());
        bar.view();
        EXPECT_EQ(bar.selectedIndexs(), (Codes{"EHSI", "EHSCEI", "EHIFC"})) << "no user id: the defaults";
    }
    // The id is the key of the stored choice. It is set before the second bar is made, since the
    // first one, without an id, has to make do with the defaults.
    m_user.setUAPID(std::string("12345"));
    {
        BottomStateBarController bar(services());
        bar.view();
        m_pickerAnswer = Codes{"EHSI"};
        bar.toolButtonClicked(BottomStateBarController::kTagAddIndex);
        EXPECT_EQ(m_pickerIncoming, (Codes{"EHSI", "EHSCEI", "EHIFC"}));
        EXPECT_EQ(bar.cycleInfoVC()->indexCodes(), Codes{"EHSI"});
        // Without an answer the picker counts as closed, and the choice made just before must
        // survive that.
        m_pickerAnswer.reset();
        bar.toolButtonClicked(BottomStateBarController::kTagAddIndex);
        EXPECT_EQ(bar.selectedIndexs(), Codes{"EHSI"}) << "closing the picker changes nothing";
    }
    EXPECT_TRUE(std::filesystem::exists(m_dir / "PortfolioData" / "12345SelectedIndexCodes"));
    // The earlier bars are destroyed by now, so the choice can reach this one through the stored
    // file alone.
    BottomStateBarController restarted(services());
    restarted.view();
    EXPECT_EQ(restarted.cycleInfoVC()->indexCodes(), Codes{"EHSI"});
}

// The bar reads and writes the user and the settings it is handed: one made without either fails at once.
TEST_F(StatusBarControllerTest, ABarMadeWithoutItsUserOrSettingsFailsAtOnce) {
    // Each half starts from a full set of services and takes away one pointer, so the exception
    // can be traced to that pointer.
    auto withoutUser = services();
    withoutUser.user = nullptr;
    EXPECT_THROW(BottomStateBarController{std::move(withoutUser)}, std::invalid_argument);
    auto withoutSettings = services();
    withoutSettings.setting = nullptr;
    EXPECT_THROW(BottomStateBarController{std::move(withoutSettings)}, std::invalid_argument);
}

TEST_F(StatusBarControllerTest, TheClockAndItsMenuFollowTheZoneSetting) {
    // The moment is 13:30:05 UTC on a July day. The manual clock does not move by itself, so the
    // seconds can be compared exactly however long the test takes.
    MarketClock::setClock(std::make_shared<ManualClock>(),
                          std::chrono::system_clock::time_point(std::chrono::seconds(1782912605)));
    BottomStateBarController bar(services());
    bar.view();
    settings().setTimeZone(std::string("ZONE_CN"));
    EXPECT_EQ(bar.clockText(), QStringLiteral("GMT 21:30:05"));
    QMenu* menu = bar.showTimeZoneMenu(false);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("(EST) 美东 07/01 09:30:05"));
    menu->actions()[1]->trigger();
    EXPECT_EQ(settings().timeZone(), std::string("ZONE_US"));
    // The label takes the new zone at the next tick, which is called by hand here because this bar
    // is not shown.
    bar.onTimer();
    auto* clock = static_cast<QLabel*>(
        bar.statesBarView()->buttonWithIdentifier(std::string(BottomStateBarController::kTimeIdentifier)));
    EXPECT_EQ(clock->text(), QStringLiteral("EST 09:30:05"));
    // The menu is asked for again, since its tick mark has to come from the setting as it stands
    // now.
    EXPECT_TRUE(bar.showTimeZoneMenu(false)->actions()[1]->isChecked());
}

TEST_F(StatusBarControllerTest, TheClockTicksOnTheHalfSecondWhileTheBarShows) {
    // The time is 250 ms into a second, so the next half second is 250 ms away and the timer waits
    // 251, the extra millisecond landing it just past the change.
    MarketClock::setClock(std::make_shared<ManualClock>(),
                          std::chrono::system_clock::time_point(std::chrono::milliseconds(1782912605250)));
    settings().setTimeZone(std::string("ZONE_CN"));
    BottomStateBarController bar(services());
    bar.view();
    EXPECT_FALSE(bar.clockTimer().isActive()) << "a bar not yet shown keeps no clock";
    place(bar);
    ASSERT_TRUE(bar.clockTimer().isActive());
    EXPECT_TRUE(bar.clockTimer().isSingleShot());
    EXPECT_EQ(bar.clockTimer().interval(), 251) << "due on the half second";
    auto* clock = static_cast<QLabel*>(
        bar.statesBarView()->buttonWithIdentifier(std::string(BottomStateBarController::kTimeIdentifier)));
    EXPECT_EQ(clock->text(), QStringLiteral("GMT 21:30:05"));
    m_window.hide();
    EXPECT_FALSE(bar.clockTimer().isActive()) << "a hidden bar's clock wakes no one";
    // The time moves on by 4.65 seconds while the window is hidden, to 900 ms into second 9.
    // Showing it must set the text at once and plan the next tick 100 + 1 = 101 ms ahead.
    MarketClock::setClock(std::make_shared<ManualClock>(),
                          std::chrono::system_clock::time_point(std::chrono::milliseconds(1782912609900)));
    m_window.show();
    EXPECT_EQ(clock->text(), QStringLiteral("GMT 21:30:09")) << "shown again, the time is today's";
    EXPECT_EQ(bar.clockTimer().interval(), 101);
}

// The ticker fills its row with the bar's background: a push repaints the row alone, never the bar beneath
// it, and the row looks as the bar does where it draws no text.
TEST_F(StatusBarControllerTest, APushRepaintsTheTickerAloneOverTheBarsColour) {
    BottomStateBarController bar(services());
    place(bar);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    CycleInfoShowViewController& tickers = *bar.cycleInfoVC();
    CycleInfoShowView& ticker = *tickers.showView();
    PaintedRegion barPaints;
    PaintedRegion tickerPaints;
    bar.statesBarView()->installEventFilter(&barPaints);
    ticker.installEventFilter(&tickerPaints);
    // The first quote brings in a new item and may repaint more than later ones. It is let
    // through, and both regions are then emptied, so that the second quote is measured by itself.
    tickers.applyQuote("EHSI", {25000, 100, 0.4f, 8e10, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tickerPaints.region.isEmpty(); }));
    tickerPaints.region = QRegion();
    barPaints.region = QRegion();
    tickers.applyQuote("EHSI", {25010, 110, 0.44f, 8e10, 0});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tickerPaints.region.isEmpty(); }));
    // The clock beside it may tick meanwhile: only what lies under the ticker counts.
    const QRect under(ticker.mapTo(bar.statesBarView(), QPoint(0, 0)), ticker.size());
    EXPECT_FALSE(barPaints.region.intersects(under)) << "the bar beneath the ticker repainted";

    const QImage picture = m_window.grab().toImage();
    const QPoint corner = ticker.mapTo(&m_window, QPoint(0, 0));
    // The bar's left edge, clear of its buttons.
    const QColor barColour = picture.pixelColor(bar.view()->mapTo(&m_window, QPoint(1, 0)));
    EXPECT_TRUE(sameRgb(barColour, skinColor("g-background1", 0), 0));
    ASSERT_FALSE(ticker.spans().empty());
    // Two pixels before the first item nothing is drawn, so this pixel shows the ticker's own fill
    // and not a letter.
    const int gap = corner.x() + ticker.spans().front().clickStart - 2;
    EXPECT_TRUE(sameRgb(picture.pixelColor(gap, corner.y() + 1), barColour, 0)) << "before the first text";
    EXPECT_TRUE(sameRgb(picture.pixelColor(corner.x() + ticker.width() - 1, corner.y() + 1), barColour, 0))
        << "past the last text";
}

TEST_F(StatusBarControllerTest, TheRadarButtonShowsOnlyWithARadarWindowAndOpensIt) {
    int opened = 0;
    auto withRadar = services();
    // Handing over this function is what makes the button visible; the services of the other tests
    // leave it empty, and the button is hidden there.
    withRadar.openRadar = [&opened] { ++opened; };
    BottomStateBarController bar(std::move(withRadar));
    place(bar);
    QWidget* radar = bar.statesBarView()->viewWithTag(BottomStateBarController::kTagRadar);
    ASSERT_TRUE(radar);
    EXPECT_TRUE(radar->isVisible());
    QTest::mouseClick(radar, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    save(bar.view()->grab().toImage(), "statusbar-radar-button.png");
}

TEST_F(StatusBarControllerTest, LinkNotificationsDriveTheButtonBannerAndPopover) {
    BottomStateBarController bar(services());
    place(bar);
    save(bar.view()->grab().toImage(), "statusbar-connected.png");
    EXPECT_EQ(networkButton(bar)->toolTip(), QStringLiteral("网络状态"));
    EXPECT_EQ(bar.statesBarView()->viewWithTag(BottomStateBarController::kTagRadar)->isVisible(), false);

    // The number under "userInfo" picks the words: 0 reads as a plain disconnect, 2 as a failed
    // connection. Neither brings up a banner, which belongs to the announcement of a new try.
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect), nullptr,
                                             {{"userInfo", 0}});
    EXPECT_EQ(networkButton(bar)->toolTip(), QStringLiteral("网络断开"));
    EXPECT_EQ(bar.reConnectShowView(), nullptr) << "a plain disconnect shows no banner";
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect), nullptr,
                                             {{"userInfo", 2}});
    EXPECT_EQ(networkButton(bar)->toolTip(), QStringLiteral("网络连接失败"));

    NotificationCenter::defaultCenter().post(std::string(kNotificationWillReConnect));
    QPointer<ReConnectServerShowView> first = bar.reConnectShowView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BottomStatesBarView::imageNameOf(networkButton(bar)), "lianjie");
    // The banner keeps 13 from the right edge and 6 above the bar: 900 - 200 - 13 = 687 and 276 -
    // 6 - 30 = 240.
    EXPECT_EQ(first->geometry(), QRect(900 - 200 - 13, 276 - 6 - 30, 200, 30));
    save(m_window.grab().toImage().copy(0, 200, 900, 100), "statusbar-reconnecting.png");
    // A repeated announcement makes a new banner. The old one must stop ticking straight away, or
    // two would count their dots at the same time.
    NotificationCenter::defaultCenter().post(std::string(kNotificationWillReConnect));
    EXPECT_FALSE(first->isTicking()) << "a second banner replaces the first at once";
    EXPECT_NE(bar.reConnectShowView(), first.data());

    NotificationCenter::defaultCenter().post(std::string(kNotificationReConnectFailure));
    EXPECT_EQ(bar.linkState(), BottomStateBarController::LinkState::kFailed);
    // The connection's tries are over, not the terminal's: the word says it tries again by itself.
    EXPECT_EQ(networkButton(bar)->toolTip(), QStringLiteral("网络连接失败，稍后自动重连，点击立即重连"));
    ASSERT_NE(bar.reconnectPopover(), nullptr);
    // The failure leaves the banner up for a while with its last words, so its end is awaited
    // before the picture is taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar.reConnectShowView() == nullptr; }, 30000));
    save(bar.view()->grab().toImage(), "statusbar-failed.png");
    // The same button has two meanings: in the failed state a click reconnects and closes the
    // popover, and the server menu must stay shut.
    bar.toolButtonClicked(BottomStateBarController::kTagNetwork);
    EXPECT_EQ(m_reconnects, 1) << "a click in the failed state reconnects";
    EXPECT_EQ(bar.reconnectPopover(), nullptr);
    EXPECT_EQ(bar.serverMenu(), nullptr) << "and shows no server menu";

    // The icon comes back from the current server's score of 90, and a logout then replaces it
    // with the picture for no connection.
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidReLogin));
    EXPECT_EQ(BottomStatesBarView::imageNameOf(networkButton(bar)), "4_charge");
    NotificationCenter::defaultCenter().post(std::string(kNotificationLogout));
    EXPECT_EQ(BottomStatesBarView::imageNameOf(networkButton(bar)), "footer_computer");
}

// The connection's last try failed, but the terminal starts another round by itself: the button, the popover
// and the banner say so in either language, the banner's words whole within it.
TEST_F(StatusBarControllerTest, AfterTheLastTryTheWordsSayItTriesAgainByItself) {
    struct Case {
        bool english;
        QString button;
        std::string banner;
    };
    const Case cases[] = {
        {false, QStringLiteral("网络连接失败，稍后自动重连，点击立即重连"), "重连失败，稍后自动重连"},
        {true, QStringLiteral("Connection failed; retrying soon, click to retry now"),
         "Reconnect failed; retrying soon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english ? "in English" : "in Chinese");
        // The language is set before the bar is made and restored after the bar is gone, since
        // locals are destroyed in reverse order. The next round then starts clean.
        const test::ScreensInLanguage language(c.english, m_dir / "resources");
        BottomStateBarController bar(services());
        place(bar);
        NotificationCenter::defaultCenter().post(std::string(kNotificationWillReConnect));
        // The banner is taken before the failure is posted, so the check of its text further down
        // shows that the same banner changes its words and no second one is needed.
        const QPointer<ReConnectServerShowView> banner = bar.reConnectShowView();
        ASSERT_NE(banner, nullptr);
        NotificationCenter::defaultCenter().post(std::string(kNotificationReConnectFailure));
        EXPECT_EQ(networkButton(bar)->toolTip(), c.button);
        EXPECT_NE(bar.reconnectPopover(), nullptr);
        ASSERT_FALSE(banner.isNull());
        EXPECT_EQ(banner->contentString(), c.banner);
        // The text has what the banner's width leaves after the image's left margin, the image and
        // the gap. The longer English words must fit into that without being cut.
        const int textLeft = ReConnectServerShowView::kImageLeft +
                             ReConnectServerShowView::kImageSize.width() + ReConnectServerShowView::kTextGap;
        const QFontMetrics metrics(Fonts::labelFontOfSize(ReConnectServerShowView::kFontSize));
        EXPECT_TRUE(test::showsWhole(metrics, QString::fromStdString(c.banner), banner->width() - textLeft))
            << metrics.horizontalAdvance(QString::fromStdString(c.banner)) << " of "
            << banner->width() - textLeft;
        // The fade runs on the event loop and is awaited here, so no banner of this language is
        // left when the next round begins.
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar.reConnectShowView() == nullptr; }, 30000));
    }
}

// A refused log-in drops the link; the good one after it is a first log-in, not a re-login: the link's own
// state change takes the button out of "disconnected" once the link is up.
TEST_F(StatusBarControllerTest, AGoodLogInAfterARefusedOneShowsTheSignal) {
    bool connected = false;
    auto withLink = services();
    // The bar asks for the state at each notification instead of storing it, so the test can
    // switch the variable between two posts.
    withLink.linkConnected = [&connected] { return connected; };
    BottomStateBarController bar(std::move(withLink));
    place(bar);
    NotificationCenter::defaultCenter().post(std::string(kNotificationDidDisconnect), nullptr,
                                             {{"userInfo", 2}});
    EXPECT_EQ(bar.linkState(), BottomStateBarController::LinkState::kDisconnected);
    // The notification says that something changed, not that the link is up. While the function
    // answers false the bar must keep its disconnected state.
    NotificationCenter::defaultCenter().post(std::string(kNotificationLinkStateChanged));
    EXPECT_EQ(bar.linkState(), BottomStateBarController::LinkState::kDisconnected)
        << "the link is still down";
    connected = true;
    NotificationCenter::defaultCenter().post(std::string(kNotificationLinkStateChanged));
    EXPECT_EQ(bar.linkState(), BottomStateBarController::LinkState::kMeasured);
    EXPECT_EQ(BottomStatesBarView::imageNameOf(networkButton(bar)), "4_charge");
    EXPECT_EQ(networkButton(bar)->toolTip(), QStringLiteral("网络状态"));
}

TEST_F(StatusBarControllerTest, TheServerMenuListsSitesWithQualityAndSwitches) {
    BottomStateBarController bar(services());
    place(bar);
    QMenu* menu = bar.showServerMenu(false);
    ASSERT_EQ(menu->actions().size(), 3);
    // The rows are labels inside widget actions, because a plain menu text cannot colour a single
    // word; the label holds rich text, so the quality word and its rgb value can be found in it.
    const auto rowText = [&](int i) {
        auto* action = static_cast<QWidgetAction*>(menu->actions()[i]);
        return static_cast<QLabel*>(action->defaultWidget())->text();
    };
    // The scores of the three sites decide the words: 90 gives 优, 65 gives 良 and 10 gives 差.
    EXPECT_TRUE(rowText(0).contains(QStringLiteral("【优】")));
    EXPECT_TRUE(rowText(0).contains(QStringLiteral("rgb(88,165,17)")));
    EXPECT_TRUE(rowText(1).contains(QStringLiteral("【良】")));
    EXPECT_TRUE(rowText(2).contains(QStringLiteral("【差】")));
    EXPECT_TRUE(menu->actions()[0]->isChecked());
    save(menu->grab().toImage(), "statusbar-server-menu.png");
    // One choice has three effects that must agree: the service is told, the user's server
    // changes, and the button shows the icon for the new server's score of 10.
    menu->actions()[2]->trigger();
    EXPECT_EQ(m_changedTo, "c");
    EXPECT_EQ(m_user.server()->key(), "c");
    EXPECT_EQ(BottomStatesBarView::imageNameOf(networkButton(bar)), "1_charge");
    // With three sites the tags run from 0 to 2, so 3 is the first one past the end and -1 lies
    // before the start; both would index outside the list.
    bar.serverChanged(3);
    bar.serverChanged(-1);
    EXPECT_EQ(m_changedTo, "c") << "a tag outside the list changes nothing";
}

}  // namespace
}  // namespace kq::test
