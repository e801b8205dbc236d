/*
 * Checks a scrolling title tab bar from its arithmetic up to its use in a paged container. The
 * plain TEST tables feed widths and offsets to the static scroll rules, with no widget built. The
 * fixture tests then build a real bar, press its tabs and arrows with synthetic mouse events, and
 * compare geometry, callbacks and grabbed pixels with those same rules. The last test drives the
 * container, where the bar's selection and the current page must move together.
 */
#include "ScreenTest.h"

#include "support/TestSupport.h"
#include "ui/TextMeasure.h"
#include "ui/ViewController.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/KQTitleTabView.h"
#include "ui/controls/NSHighLightButton.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/TitleTabBarScroll.h"
#include "ui/controls/ViewTags.h"

#include <QStackedWidget>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace kq {
namespace {

// Tests on this fixture compare grabbed pixels with two strong, distinct colours, so a match tells
// an arrow from a shade without looking at shapes.
class TitleTabBarTest : public test::ScreenTest {
protected:
    static inline const QColor kArrowColor{0xE0, 0x80, 0x10};
    static inline const QColor kShadeColor{0x10, 0xE0, 0x80};

    // The images are flat blocks of one colour, so any sampled point inside them gives a clear
    // answer. Their sizes matter too: the overflow test counts on 16-point arrows and 8-point
    // shades when it picks positions.
    void SetUp() override {
        ScreenTest::SetUp();
        for (const char* arrow : {"moveToLeft", "moveToLeftClick", "moveToRight", "moveToRightClick"}) {
            writeImage(arrow, QSize(16, 16), kArrowColor);
        }
        writeImage("titleView_left", QSize(8, 8), kShadeColor);
        writeImage("titleView_right", QSize(8, 8), kShadeColor);
    }

    // For a look by eye: KQ_SCREENSHOT_DIR names a folder for enlarged pictures of the bar.
    static void saveScreenshot(QWidget& view, const char* name) {
        // With the variable unset nothing is written, and no assertion depends on the picture
        // either way.
        if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
            view.grab().toImage().scaled(view.size() * 3).save(QString(dir) + "/" + name);
        }
    }
    // Finds a tab by its tag, the base plus the index. A missing tag ends as a null pointer
    // through the cast, so tests can also use this to prove that a tab is gone.
    static NSSelectedButton* tab(QWidget& bar, int64_t index) {
        return dynamic_cast<NSSelectedButton*>(
            ViewTags::viewWithTag(&bar, KQTitleTabBarView::kTabTagBase + index));
    }
    // Sums unrounded widths, text at size 12 plus 18 points per tab. The bar's document width must
    // keep the same fractions, although each tab widget is rounded to whole points.
    static double tabsWidth(const QStringList& titles) {
        double width = 0;
        for (const auto& title : titles) {
            width += TextMeasure::sizeOfFontSize(title, 12).width() + 18;
        }
        return width;
    }
};

// --- Overflow rules

TEST(TitleTabBarScrollTest, ArrowsAndShadesByTable) {
    struct Case {
        double scrollWidth;
        double documentWidth;
        bool arrows;
    };
    // An overflow of 12 points (112 against 100) brings the arrows; 11.5 does not. A slight
    // overflow is therefore left without arrows.
    const Case arrows[] = {
        {100, 112, true}, {100, 111.5, false}, {100, 50, false}, {100, 300, true}, {0, 0, false}};
    for (const auto& c : arrows) {
        EXPECT_EQ(TitleTabBarScroll::arrowsShown(c.scrollWidth, c.documentWidth), c.arrows)
            << c.scrollWidth << " " << c.documentWidth;
    }
    // The left shade reacts to half a point, while the right one drops fractions: 200 + 100
    // reaches 300, and the 0.7 beyond it does not count as hidden content.
    EXPECT_FALSE(TitleTabBarScroll::leftShadeShown(0));
    EXPECT_TRUE(TitleTabBarScroll::leftShadeShown(0.5));
    EXPECT_TRUE(TitleTabBarScroll::rightShadeShown(0, 100, 300));
    EXPECT_FALSE(TitleTabBarScroll::rightShadeShown(200, 100, 300.7));  // at the end (whole points)
}

TEST(TitleTabBarScrollTest, ArrowStepsByTable) {
    struct Case {
        double x;
        double w;
        double documentWidth;
        std::optional<double> target;
    };
    // The step is the hidden rest in whole points, at most 100. With 500.9 the rest is 500.9 - 300
    // - 200 = 0.9, which truncates to 0, so there is no target instead of a move by nothing.
    const Case right[] = {
        {0, 200, 237.6, 37},            // 37.6 points left: moves 37
        {0, 200, 500, 100},             // a full step
        {300, 200, 500, std::nullopt},  // at the end
        {300, 200, 500.9, std::nullopt},
    };
    for (const auto& c : right) {
        EXPECT_EQ(TitleTabBarScroll::rightArrowTarget(c.x, c.w, c.documentWidth), c.target)
            << c.x << " " << c.documentWidth;
    }
    // No target at the start; otherwise 100 points back but not below 0, so 60 gives 0 and 250
    // gives 150.
    EXPECT_EQ(TitleTabBarScroll::leftArrowTarget(0), std::nullopt);
    EXPECT_EQ(TitleTabBarScroll::leftArrowTarget(60), 0);
    EXPECT_EQ(TitleTabBarScroll::leftArrowTarget(250), 150);
}

// --- The bar

TEST_F(TitleTabBarTest, EmptyBarHidesArrowsAndShades) {
    KQTitleTabBarView bar;
    bar.resize(300, 24);
    bar.addItems({});
    // The bar has to be shown first: isVisible() is false for any child of a hidden parent, and
    // the checks below would then pass without proving anything.
    bar.show();
    EXPECT_FALSE(bar.leftButton()->isVisible());
    EXPECT_FALSE(bar.rightButton()->isVisible());
    EXPECT_FALSE(bar.leftView()->isVisible());
    EXPECT_FALSE(bar.rightView()->isVisible());
}

TEST_F(TitleTabBarTest, ClicksSelectAndReport) {
    QObject owner;
    KQTitleTabBarView bar;
    bar.resize(400, 24);
    std::vector<int64_t> reported;
    bar.addTarget(&owner, [&] { reported.push_back(bar.selectedIndex()); });
    bar.addItems({"Rise", "Fall", "Turnover"});
    bar.show();
    ASSERT_NE(tab(bar, 2), nullptr);
    // Adding items selects the first tab but does not call the target, although the target was
    // registered before.
    EXPECT_TRUE(tab(bar, 0)->isSelected());
    EXPECT_TRUE(reported.empty());

    // A press without a release is enough: tabs report on mouse down.
    QTest::mousePress(tab(bar, 2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(reported, std::vector<int64_t>{2});
    EXPECT_TRUE(tab(bar, 2)->isSelected());
    EXPECT_FALSE(tab(bar, 0)->isSelected());
    // Again on the selected tab: reported again.
    QTest::mousePress(tab(bar, 2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(reported, (std::vector<int64_t>{2, 2}));
    // Selecting from code reports just as a click does. The indexes 3 and -1 lie outside the three
    // tabs and are ignored, so the count stays at 3 (2, 2, 1).
    bar.selectItemAtIndex(1);
    EXPECT_EQ(reported.back(), 1);
    bar.selectItemAtIndex(3);
    bar.selectItemAtIndex(-1);
    EXPECT_EQ(reported.size(), 3u);

    // Pixels: the selected tab in "kline-toolbarselected", the others in "g-background1".
    const QImage selectedImage = tab(bar, 1)->grab().toImage();
    // Column 3 is close to the left edge, within the room added around the title, so the
    // background is sampled and not the glyphs.
    EXPECT_TRUE(sameRgb(selectedImage.pixelColor(3, selectedImage.height() / 2),
                        skinColor("kline-toolbarselected", 0)));
    const QImage otherImage = tab(bar, 0)->grab().toImage();
    EXPECT_TRUE(sameRgb(otherImage.pixelColor(3, otherImage.height() / 2), skinColor("g-background1", 0)));

    // New titles: the first tab shows selected, the index stays until a click, nothing is sent.
    bar.setSelectedIndex(3);
    bar.addItems({"A", "B"});
    // No event loop runs here, so deletions posted for the old tabs must be flushed by hand;
    // otherwise the old third tab could still be found by its tag below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tab(bar, 0)->isSelected());
    EXPECT_EQ(bar.selectedIndex(), 3);
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_EQ(tab(bar, 2), nullptr);
}

TEST_F(TitleTabBarTest, OverflowArrowsScroll) {
    QObject owner;
    KQTitleTabBarView bar;
    QStringList titles;
    for (int i = 0; i < 12; ++i) {
        titles.push_back(QString("Sector %1").arg(i));
    }
    bar.resize(360, 24);
    bar.addItems(titles);
    bar.show();
    EXPECT_NEAR(bar.documentWidth(), tabsWidth(titles), 1e-6);
    EXPECT_TRUE(bar.rightButton()->isVisible());
    // The arrows come as a pair, even at the very start where the left one has nowhere to go. The
    // shades are what tell which side hides tabs.
    EXPECT_TRUE(bar.leftButton()->isVisible());
    EXPECT_FALSE(bar.leftView()->isVisible());
    EXPECT_TRUE(bar.rightView()->isVisible());
    EXPECT_EQ(tab(bar, 0)->width(), qRound(TextMeasure::sizeOfFontSize("Sector 0", 12).width() + 18));
    // The arrows at the right end, the scrolling area 8 points before them, the right shade over its end.
    EXPECT_EQ(bar.rightButton()->geometry(), QRect(360 - 16, 4, 16, 16));
    // QRect::right() is the last column inside, hence the + 1. The left arrow covers 324 to 339,
    // and the clip view runs from 2 for 314 points, ending at 316, 8 before it.
    EXPECT_EQ(bar.leftButton()->geometry().right() + 1, 360 - 16 - 4);
    EXPECT_EQ(bar.clipView()->geometry(), QRect(2, 0, 360 - 16 - 4 - 16 - 8 - 2, 24));
    QImage image = bar.grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(360 - 8, 12), kArrowColor));
    // The clip view's last column is 315, so this samples 310, inside the 8-point shade. Column 5
    // is the matching spot for the left shade, still hidden here and expected after scrolling.
    EXPECT_TRUE(sameRgb(image.pixelColor(bar.clipView()->geometry().right() - 5, 12), kShadeColor));
    EXPECT_FALSE(sameRgb(image.pixelColor(5, 12), kShadeColor));

    saveScreenshot(bar, "tabbar-overflow.png");

    QTest::mousePress(bar.rightButton(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(bar.rightButton(), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_DOUBLE_EQ(bar.visibleX(), 100);
    EXPECT_TRUE(bar.leftView()->isVisible());
    // Far more steps than the titles need, so the surplus calls also prove that the arrow does
    // nothing once the end is reached.
    for (int i = 0; i < 20; ++i) {
        bar.rightButtonAction();
    }
    // The last position uses the truncated document width. A width of 700.6, for example, would
    // end at 700 - 314 = 386.
    const double end = std::trunc(bar.documentWidth()) - bar.clipView()->width();
    EXPECT_DOUBLE_EQ(bar.visibleX(), end);
    EXPECT_FALSE(bar.rightView()->isVisible());
    image = bar.grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(5, 12), kShadeColor)) << "the left shade marks hidden tabs";
    saveScreenshot(bar, "tabbar-end.png");

    bar.scrollToXPosition(60);
    bar.leftButtonAction();
    EXPECT_DOUBLE_EQ(bar.visibleX(), 0);
    EXPECT_FALSE(bar.leftView()->isVisible());
}

TEST_F(TitleTabBarTest, RealSkinPicture) {
    // The shipped theme and images, for a look by eye with KQ_SCREENSHOT_DIR.
    Bundle::setResourcesPath(kq::test::sourceFile(__FILE__).parent_path() / ".." / ".." / "resources");
    // SetUp wrote images with the same names as shipped ones, so cached copies must go before the
    // bar asks for its pictures.
    ImageUtils::clearImageCache();
    KQTitleTabBarView bar;
    bar.resize(360, 24);
    bar.addItems({"Hot sectors", "Industries", "Concepts", "Regions", "Rise ranking", "Fall ranking"});
    bar.show();
    EXPECT_TRUE(bar.rightButton()->isVisible());
    EXPECT_GT(bar.rightButton()->width(), 0);
    saveScreenshot(bar, "tabbar-real.png");
    bar.selectItemAtIndex(3);
    bar.rightButtonAction();
    saveScreenshot(bar, "tabbar-real-scrolled.png");
}

// --- Titled tab container

class TitledPage : public ViewController {
public:
    explicit TitledPage(QString title) : m_title(std::move(title)) {}

protected:
    // The window title is the one place where the page exposes its title, so the container's tab
    // titles have to come from the loaded view.
    std::unique_ptr<QWidget> loadView() override {
        auto view = std::make_unique<QWidget>();
        view->setWindowTitle(m_title);
        return view;
    }

private:
    QString m_title;
};

TEST_F(TitleTabBarTest, TitledContainerKeepsPagesInStep) {
    TitledPage first("Board");
    TitledPage second("");
    TitledPage third("Flow");
    TitledPage stranger("Other");
    QObject owner;
    // The pages are declared before the container and so outlive it; it receives plain pointers to
    // objects on the stack.
    KQTitleTabView container({&first, &second, &third});
    container.resize(500, 300);
    container.show();
    int actions = 0;
    container.addTarget(&owner, [&] { ++actions; });
    EXPECT_EQ(container.selectedIndex(), 0);
    // The page with an empty title gets the fallback text, spelled exactly as here. The pages
    // start at 25, right below the bar (5 + 20).
    EXPECT_EQ(container.tabButtonView()->items(), (QStringList{"Board", "unkown", "Flow"}));
    EXPECT_EQ(container.tabButtonView()->geometry(), QRect(4, 5, 300, 20));
    EXPECT_EQ(container.tabView()->geometry().top(), 25);

    // The current index, both out-of-range indexes and a page that is not in the container must
    // all leave the target uncalled. From code, reselecting is silent, unlike a click on the bar.
    container.selectViewControllerAtIndex(0);
    container.selectViewControllerAtIndex(-1);
    container.selectViewControllerAtIndex(3);
    container.selectViewController(&stranger);
    EXPECT_EQ(actions, 0);
    container.selectViewControllerAtIndex(2);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(container.selectedViewController(), &third);
    EXPECT_TRUE(tab(*container.tabButtonView(), 2)->isSelected());

    // Every click on the bar, the current tab included, is passed on.
    QTest::mousePress(tab(*container.tabButtonView(), 1), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(container.selectedIndex(), 1);
    QTest::mousePress(tab(*container.tabButtonView(), 1), Qt::LeftButton, {}, QPoint(3, 3));
    // One action from the selection in code plus two from the clicks, the second of them on the
    // tab already selected.
    EXPECT_EQ(actions, 3);
    EXPECT_EQ(container.indexOfViewController(&stranger), KQTitleTabView::kNotFound);
}

}  // namespace
}  // namespace kq
