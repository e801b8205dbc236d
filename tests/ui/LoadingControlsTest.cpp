/*
 * Drives the ring spinner, the progress bar, the button with a built-in spinner and the background
 * button, and judges them by the state they expose and by the colours of grabbed pixels. The
 * fixture puts OwnerTimers on a clock that tests move by hand, so the phase of an animation is an
 * exact number whatever the speed of the machine. Starting a spinner builds a run that holds its
 * geometry and timing, and stopping it drops the run and its timers. The last test lays the
 * widgets out together and saves a picture on request.
 */
#include "ScreenTest.h"

#include "platform/ManualClock.h"
#include "support/TestSupport.h"
#include "ui/Fonts.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/KQProgressIndicator.h"
#include "ui/controls/NSBackgroundButton.h"
#include "ui/controls/XQWithLoadingButton.h"

#include <QGraphicsDropShadowEffect>

#include <chrono>
#include <cstdlib>

using namespace std::chrono_literals;

namespace kq {
namespace {

class LoadingControlsTest : public test::ScreenTest {
protected:
    // The base set-up comes first and the manual clock goes in after it; TearDown undoes the two
    // in reverse order.
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
    }
    // The manual clock must come out here, or a later test in the same process would run on time
    // that nobody advances.
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // grab() paints a widget that was never shown, so the pixel tests need no window. Pixel and
    // widget coordinates agree only at a device pixel ratio of 1.
    static QImage render(QWidget& widget) { return widget.grab().toImage(); }

    // Google Test builds a new fixture for each test, so no elapsed time carries over from one to
    // the next.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

// --- Spinner

TEST_F(LoadingControlsTest, SpinnerRunsByStyleAndSize) {
    struct Case {
        int64_t style;
        uint64_t controlSize;
        int64_t count;
        double elementWidth;
        double elementHeight;
        double firstY;
        bool scale;
    };
    const QSizeF size(40, 40);
    // In style 0 the control size picks the number of elements (12, 10 or 8), and the unknown size
    // 7 falls back to 12. The height follows the count: 40 * 12 / 80 = 6, but 40 * 8 / 80 = 4.
    // Styles 1 and 2 have elements as high as they are wide, and only style 1 animates the scale.
    const Case cases[] = {
        {0, KQIndicatorView::kRegularControlSize, 12, 3.0, 40 * 12 / 80.0, 40 * 0.3125, false},
        {0, KQIndicatorView::kSmallControlSize, 10, 3.0, 40 * 10 / 80.0, 40 * 0.3125, false},
        {0, KQIndicatorView::kMiniControlSize, 8, 3.0, 40 * 8 / 80.0, 40 * 0.3125, false},
        {0, 7, 12, 3.0, 40 * 12 / 80.0, 40 * 0.3125, false},
        {1, 0, 12, 4.0, 4.0, 40 * 0.1875, true},
        {2, 0, 12, 5.0, 5.0, 40 * 0.1875, false},
    };
    for (const auto& c : cases) {
        const auto run = KQIndicatorView::runForStyle(c.style, c.controlSize, size, true);
        // The lines below dereference the run, so an empty one has to end the test here.
        ASSERT_TRUE(run);
        EXPECT_EQ(run->count, c.count) << c.style << "/" << c.controlSize;
        EXPECT_DOUBLE_EQ(run->elementSize.width(), c.elementWidth);
        EXPECT_DOUBLE_EQ(run->elementSize.height(), c.elementHeight);
        EXPECT_DOUBLE_EQ(run->firstCentre.y(), c.firstY);
        // Half of the width of 40: the first element is centred horizontally, whatever the style.
        EXPECT_DOUBLE_EQ(run->firstCentre.x(), 20);
        EXPECT_EQ(run->animatesScale, c.scale);
        // One turn of 0.6 s is shared out among the elements: 0.05 s apart for 12, 0.06 s for 10
        // and 0.075 s for 8.
        EXPECT_DOUBLE_EQ(run->instanceDelay, 0.6 / static_cast<double>(c.count));
    }
    // A style outside 0 to 2 yields no run at all, which callers must allow for.
    EXPECT_FALSE(KQIndicatorView::runForStyle(3, 0, size, true));
}

TEST_F(LoadingControlsTest, SpinnerShowsTurnsAndStops) {
    QWidget host;
    host.resize(100, 100);
    auto* spinner = new KQIndicatorView(&host);
    spinner->setGeometry(0, 0, 40, 40);
    host.show();
    // Showing a parent normally shows its children too, so the spinner has to keep itself hidden
    // until it is started.
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_NE(dynamic_cast<QGraphicsDropShadowEffect*>(spinner->graphicsEffect()), nullptr);
    spinner->startLoading();
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_TRUE(spinner->isLoading());
    ASSERT_TRUE(spinner->currentRun());
    EXPECT_EQ(spinner->currentRun()->count, 12);
    EXPECT_TRUE(spinner->currentRun()->drawsBackground);

    // The highlight travels: element 0 is brightest at the start, element 3 three steps later.
    EXPECT_DOUBLE_EQ(spinner->elementValue(0), 1.0);
    EXPECT_DOUBLE_EQ(spinner->elementValue(3), 0.1) << "its turn has not come: the resting value";
    // Element 3 has its turn after 3 * 0.05 = 0.15 s, so this step lands exactly on its peak.
    m_clock->advance(150ms);
    EXPECT_NEAR(spinner->elementValue(3), 1.0, 1e-9);
    EXPECT_LT(spinner->elementValue(0), 1.0);

    // A resize while running builds the ring again for the new size and stays shown.
    spinner->resize(80, 80);
    EXPECT_TRUE(spinner->isVisible());
    // The height is now 12, twice the 6 of the 40-point ring, so a run kept from before the resize
    // would fail here.
    EXPECT_DOUBLE_EQ(spinner->currentRun()->elementSize.height(), 80 * 12 / 80.0);

    spinner->stopLoading();
    EXPECT_FALSE(spinner->isVisible());
    EXPECT_FALSE(spinner->currentRun());
    // Stopping must also cancel the timers held in the spinner's name, not just hide the view.
    EXPECT_EQ(OwnerTimers::pendingCount(spinner), 0u);
    spinner->stopLoading();  // idle: nothing changes
    EXPECT_FALSE(spinner->isLoading());

    spinner->setDrawBackground(false);
    EXPECT_EQ(spinner->graphicsEffect(), nullptr);
    spinner->setStyle(3);
    spinner->startLoading();
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_FALSE(spinner->currentRun()) << "style 3 shows the view and draws nothing";
    // A second start without a stop between must not stack up timers: the single stop that follows
    // brings the count back to zero.
    spinner->startLoading();
    spinner->stopLoading();
    EXPECT_EQ(OwnerTimers::pendingCount(spinner), 0u);
}

TEST_F(LoadingControlsTest, ProgressBarFraction) {
    KQProgressIndicator bar;
    bar.resize(200, 10);
    const QColor track(250, 250, 250);
    bar.setBackgroundColor(track);
    bar.setMinValue(0);
    bar.setMaxValue(1);
    // A quarter of 200 is 50, so column 49 is the last filled one and column 51 is clearly track.
    bar.setDoubleValue(0.25);
    QImage image = render(bar);
    EXPECT_TRUE(sameRgb(image.pixelColor(49, 5), KQProgressIndicator::kDefaultForegroundColor));
    EXPECT_TRUE(sameRgb(image.pixelColor(51, 5), track));
    // A value above the maximum of 1 fills the bar up to its last column, 199.
    bar.setDoubleValue(1.5);
    image = render(bar);
    EXPECT_TRUE(sameRgb(image.pixelColor(199, 5), KQProgressIndicator::kDefaultForegroundColor));
}

// --- Loading button

TEST_F(LoadingControlsTest, LoadingButtonKeepsFirstTitle) {
    const TextAttributes attributes{QFont(kPinnedFamily), Qt::white};
    auto inner = XQButton::highlightButtonWithTitle(QString("Log in"), skinColor("g-blue", 0), attributes);
    // The wrapper takes over the inner button, which is reached through button() from here on.
    XQWithLoadingButton button(std::move(inner));
    button.resize(120, 40);
    int clicks = 0;
    button.addTarget([&] { ++clicks; });

    button.startLoading();
    EXPECT_TRUE(button.isloading());
    EXPECT_FALSE(button.button()->isEnabled());
    EXPECT_TRUE(button.button()->attributedTitle().string().isEmpty());
    EXPECT_TRUE(button.loadingView()->isLoading());
    // A 32-point square centred in 120 by 40: (120 - 32) / 2 = 44 and (40 - 32) / 2 = 4.
    EXPECT_EQ(button.loadingView()->geometry(), QRect(44, 4, 32, 32));
    // This second start comes while loading is already on. The title to restore must remain "Log
    // in", not the blank set by the first start, nor "Wait".
    button.startLoadingWithTitle("Wait");
    EXPECT_EQ(button.button()->attributedTitle().string(), "Wait");
    button.stopLoading();
    EXPECT_EQ(button.button()->attributedTitle().string(), "Log in");
    EXPECT_TRUE(button.button()->isEnabled());
    EXPECT_FALSE(button.loadingView()->isVisible());

    button.startLoadingWithoutImage();
    // isHidden() reads the button's own flag. isVisible() would be false here in any case, as the
    // parent is never shown.
    EXPECT_TRUE(button.button()->isHidden());
    button.stopLoadingWithSelected(true);
    EXPECT_FALSE(button.button()->isHidden());
    EXPECT_TRUE(button.isSelected());
    // Nothing is loading by now; the given title is still applied, in place of the remembered one.
    button.stopLoadingWithTitle("Again");
    EXPECT_EQ(button.button()->attributedTitle().string(), "Again");
}

TEST_F(LoadingControlsTest, LoadingButtonWithoutAttributesKeepsTitle) {
    auto inner = std::make_unique<XQButton>();
    // This title comes without text attributes, and in that case loading does not blank it, unlike
    // in the test above.
    inner->setAttributedTitle(AttributedString("Plain"));
    XQWithLoadingButton button(std::move(inner));
    button.startLoading();
    EXPECT_EQ(button.button()->attributedTitle().string(), "Plain");
    button.stopLoading();
    EXPECT_EQ(button.button()->attributedTitle().string(), "Plain");
}

// --- Background button

TEST_F(LoadingControlsTest, BackgroundButtonFillOutlineTitleImage) {
    const QColor fill(60, 60, 200);
    const QColor ink(250, 250, 0);
    NSBackgroundButton button;
    button.resize(120, 30);
    button.setAttributedTitle(AttributedString("IIII", TextAttributes{QFont(kPinnedFamily), ink}));
    button.setImage(ImageUtils::imageWithName("down_arrow"));
    button.setImagePosition(NSBackgroundButton::kImageRight);
    button.setAlignment(Qt::AlignLeft);

    // No colour: no fill, no outline; the image still shows at the right edge.
    QImage image = render(button);
    EXPECT_FALSE(sameRgb(image.pixelColor(60, 3), fill, 30));
    // The sample lies at x = 110 in the middle row: the image keeps to the right although the
    // title is aligned left.
    EXPECT_TRUE(sameRgb(image.pixelColor(120 - 5 - 5, 15), kDownArrowColor, 2));

    button.setNormalColor(fill);
    image = render(button);
    EXPECT_TRUE(sameRgb(image.pixelColor(60, 8), fill, 2));
    // The white skin's light outline, one point in.
    EXPECT_GT(image.pixelColor(60, 1).red(), fill.red() + 40);
    // Only the skin changes, not the button, so the outline has to follow the current skin at the
    // next grab.
    settings().setSkinType(AppSetting::kSkinBlack);
    image = render(button);
    EXPECT_TRUE(sameRgb(image.pixelColor(60, 1), fill, 2)) << "no outline in the black skin";
}

TEST_F(LoadingControlsTest, RealSkinPicture) {
    // The shipped theme and images, for a look by eye with KQ_SCREENSHOT_DIR.
    Bundle::setResourcesPath(kq::test::sourceFile(__FILE__).parent_path() / ".." / ".." / "resources");
    // Images loaded under the previous resources path must not be served for the new one.
    ImageUtils::clearImageCache();
    QWidget host;
    host.resize(300, 200);
    ViewHelpers::setBackgroundColor(&host, ThemeColors::colorWithName("g-background1"));
    const TextAttributes white{Fonts::systemFontOfSize(16), Qt::white};
    // This button stays idle, to be compared in the picture with its twin, which is started below.
    auto login = adoptByParent(std::make_unique<XQWithLoadingButton>(XQButton::highlightButtonWithTitle(
                                   QString("Log in"), ThemeColors::colorWithName("g-blue"), white)),
                               &host);
    login->setGeometry(20, 20, 120, 36);
    auto loading = adoptByParent(std::make_unique<XQWithLoadingButton>(XQButton::highlightButtonWithTitle(
                                     QString("Log in"), ThemeColors::colorWithName("g-blue"), white)),
                                 &host);
    loading->setGeometry(160, 20, 120, 36);
    auto popup = adoptByParent(std::make_unique<NSBackgroundButton>(), &host);
    popup->setGeometry(20, 80, 140, 26);
    popup->setNormalColor(ThemeColors::colorWithName("specialty-searchStock"));
    popup->setAttributedTitle(AttributedString(
        "All warrants",
        TextAttributes{Fonts::systemFontOfSize(13), ThemeColors::colorWithName("g-appColor")}));
    popup->setImage(ImageUtils::imageWithName("down_arrow"));
    popup->setImagePosition(NSBackgroundButton::kImageRight);
    popup->setAlignment(Qt::AlignLeft);
    auto spinner = adoptByParent(std::make_unique<KQIndicatorView>(), &host);
    spinner->setGeometry(190, 80, 40, 40);
    auto bar = adoptByParent(std::make_unique<KQProgressIndicator>(), &host);
    bar->setGeometry(20, 150, 260, 6);
    bar->setMinValue(0);
    bar->setMaxValue(1);
    bar->setDoubleValue(0.6);
    host.show();
    loading->startLoading();
    spinner->startLoading();
    // At 0.05 s a step, 200 ms carries the highlight of a twelve-element ring on by four, so the
    // picture shows it in mid-turn.
    m_clock->advance(200ms);
    EXPECT_TRUE(loading->loadingView()->isVisible());
    // Without the variable no file is written. The directory must exist already, because saving an
    // image does not create it.
    if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
        host.grab().toImage().scaled(host.size() * 2).save(QString(dir) + "/loading-controls.png");
    }
}

}  // namespace
}  // namespace kq
