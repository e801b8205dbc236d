/*
 * Checks short-lived messages: toasts that slide or fade away, loading toasts that wait for
 * completion, and tip bubbles placed beside a rectangle. Timing and placement rules are first
 * tested as plain functions, then through real widgets in a 400 by 300 host. Time moves only when
 * a test advances the manual clock, which the fixture installs for the owner timers. Deletions are
 * posted rather than immediate, so a test first advances time, then flushes deletes, then looks
 * for what is left.
 */
#include "ScreenTest.h"

#include "platform/ManualClock.h"
#include "support/TestSupport.h"
#include "ui/Fonts.h"
#include "ui/OwnerTimers.h"
#include "ui/TextMeasure.h"
#include "ui/controls/KQIndicatorView.h"
#include "ui/controls/KQProgressIndicator.h"
#include "ui/controls/TipsPlacement.h"
#include "ui/controls/ToastTimings.h"
#include "ui/controls/XQTipsView.h"
#include "ui/controls/XQToastView.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <cstdlib>

using namespace std::chrono_literals;

namespace kq {
namespace {

// Expected positions in the tests derive from the host's size, 400 by 300, so resizing it changes
// many of the numbers below.
class ToastAndTipsTest : public test::ScreenTest {
protected:
    // The clock goes in before any toast exists, so every timer a test starts runs on it. The host
    // must be shown, or visibility checks on its children would always be false.
    void SetUp() override {
        ScreenTest::SetUp();
        OwnerTimers::setClock(m_clock);
        m_host.resize(400, 300);
        m_host.show();
    }
    // The clock setting is shared by the whole program, so it is reset here to keep this test's
    // clock from reaching later ones.
    void TearDown() override {
        OwnerTimers::setClock(nullptr);
        ScreenTest::TearDown();
    }
    // Searches all descendants, hidden ones included, so a faded view still counts until its
    // deletion is flushed. Siblings come in child order, which lets tests take toasts()[0] as the
    // older one.
    template <typename T>
    std::vector<T*> childrenOf() {
        std::vector<T*> found;
        for (QWidget* child : m_host.findChildren<QWidget*>()) {
            if (auto* view = dynamic_cast<T*>(child)) {
                found.push_back(view);
            }
        }
        return found;
    }
    std::vector<XQToastView*> toasts() { return childrenOf<XQToastView>(); }
    std::vector<XQTipsView*> bubbles() { return childrenOf<XQTipsView>(); }
    // Runs deletions posted with deleteLater(), which would otherwise wait for an event loop. Raw
    // pointers to removed views dangle after this call, so tests keep a QPointer where they need
    // to ask.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Small steps let a timer started inside a callback, such as a slide after a timeout, begin
    // near its due time and not at the end of one big jump. Amounts are rounded up to the next 10
    // ms.
    void advance(std::chrono::milliseconds by) {
        // In frame-sized steps, as a running clock would go.
        for (auto done = 0ms; done < by; done += 10ms) {
            m_clock->advance(10ms);
        }
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    QWidget m_host;
};

// --- Timings without a display

TEST(ToastTimingsTest, DurationsAndWidthsByTable) {
    struct Case {
        int64_t length;
        int seconds;
    };
    // Each pair sits on a threshold: below 12 units one second, from 12 two, from 20 three, with
    // no further growth.
    const Case durations[] = {{0, 1}, {11, 1}, {12, 2}, {19, 2}, {20, 3}, {200, 3}};
    for (const auto& c : durations) {
        EXPECT_EQ(ToastTimings::plainToastSeconds(c.length), c.seconds) << c.length;
    }
    // A plain toast adds 28 points to its text and a loading toast 36, which leaves 8 more for the
    // spinner.
    EXPECT_DOUBLE_EQ(ToastTimings::plainToastWidth(50), 78);
    EXPECT_DOUBLE_EQ(ToastTimings::loadingToastWidth(50), 86);
    EXPECT_DOUBLE_EQ(ToastTimings::completionSeconds(99), 1.5);
    // The text width is not rounded before the comparison: 99.9 still counts as below 100.
    EXPECT_DOUBLE_EQ(ToastTimings::completionSeconds(99.9), 1.5);
    EXPECT_DOUBLE_EQ(ToastTimings::completionSeconds(100), 2);
}

TEST(TipsPlacementTest, PlacementsByTable) {
    const TipsPlacement::Rect bounds{0, 0, 400, 300};
    // y up: a rectangle low in the view gets the bubble above it, a high one below.
    EXPECT_DOUBLE_EQ(TipsPlacement::verticalY({100, 20, 40, 10}, bounds, 30), 32);
    // The gap to the rectangle is 2 points. Above: 20 + 10 + 2 = 32. Below, the bubble's own
    // height comes off as well: 250 - 2 - 30 = 218.
    EXPECT_DOUBLE_EQ(TipsPlacement::verticalY({100, 250, 40, 10}, bounds, 30), 218);
    // Chart bubbles are 145 wide, so the upper limit of 300 allows 155 at most. With limits 10 and
    // 100 that would be 100 - 145 = -45, and the lower limit takes over.
    EXPECT_DOUBLE_EQ(TipsPlacement::chartX({250, 0, 40, 10}, 0, 300), 155);
    EXPECT_DOUBLE_EQ(TipsPlacement::chartX({0, 0, 20, 10}, 10, 300), 10);
    EXPECT_DOUBLE_EQ(TipsPlacement::chartX({0, 0, 20, 10}, 10, 100), 10) << "the lowest limit wins";
    struct Case {
        uint64_t edge;
        double x;
        double y;
    };
    const TipsPlacement::Rect r{100, 100, 40, 20};
    // For a 60 by 20 bubble, edges 0 and 2 centre it across (120 - 30 = 90) and edges 1 and 3
    // centre it along the height (110 - 10 = 100). An unknown edge such as 9 is treated as 3.
    const Case edges[] = {{0, 90, 78}, {1, 38, 100}, {2, 90, 122}, {3, 142, 100}, {9, 142, 100}};
    for (const auto& c : edges) {
        double x = 0;
        double y = 0;
        TipsPlacement::edgeOrigin(r, c.edge, 60, 20, &x, &y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.edge;
        EXPECT_DOUBLE_EQ(y, c.y) << c.edge;
    }
}

// --- Toasts

TEST_F(ToastAndTipsTest, PlainToastSizePlaceAndStay) {
    const QString text("Order sent");  // 10 units: one second
    XQToastView::showToastView(text, &m_host, true);
    // Null and empty texts create no toast at all, so exactly one is found below.
    XQToastView::showToastView(std::nullopt, &m_host, true);
    XQToastView::showToastView(QString(""), &m_host, true);
    ASSERT_EQ(toasts().size(), 1u);
    XQToastView* toast = toasts().front();
    // Rounded up, so a fractional text width never loses its last part of a point.
    EXPECT_EQ(toast->width(), qCeil(XQToastView::textWidth(text) + 28));
    EXPECT_EQ(toast->height(), 30);
    EXPECT_EQ(toast->y(), 8);
    EXPECT_EQ(toast->x(), (400 - toast->width()) / 2);
    EXPECT_EQ(toast->timeout(), 1);
    // Blue with a darker edge.
    const QImage image = toast->grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(toast->width() / 2, 3), XQToastView::kFillColor, 2));
    EXPECT_FALSE(toast->spinner()->isVisible());

    // Stops just short of the one-second stay. The next 110 ms end 100 ms past it, with the slide
    // under way and the toast still alive to be measured.
    advance(990ms);
    EXPECT_FALSE(toast->isHiding());
    const int before = toast->y();
    advance(110ms);
    EXPECT_TRUE(toast->isHiding());
    EXPECT_LT(toast->y(), before) << "a top toast slides up";
    QPointer<XQToastView> guard(toast);
    advance(300ms);
    // The finished slide only posts the deletion; the guard turns null once it is flushed.
    flushDeletes();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ToastAndTipsTest, PlainToastsOverlapAndBottomSlidesDown) {
    XQToastView::showToastView(QString("twelve chars"), &m_host, false);          // 2 s
    XQToastView::showToastView(QString("twenty characters!!!"), &m_host, false);  // 3 s
    // Plain toasts do not replace each other; both live side by side, each with its own timeout.
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_EQ(toasts()[0]->timeout(), 2);
    EXPECT_EQ(toasts()[1]->timeout(), 3);
    // QRect::bottom() is the last row inside, so a margin of 8 in a 300-point host gives 291.
    EXPECT_EQ(toasts()[0]->geometry().bottom(), 300 - 8 - 1);
    const int y = toasts()[0]->y();
    advance(2050ms);
    EXPECT_GT(toasts()[0]->y(), y) << "a bottom toast slides down";
    // Now at 2350 ms: the two-second toast is gone and the other has until 3000 ms. The last step
    // goes to 3350 ms, enough for its slide too.
    advance(300ms);
    flushDeletes();
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0]->timeout(), 3);
    advance(1000ms);
    flushDeletes();
    EXPECT_TRUE(toasts().empty());
}

TEST_F(ToastAndTipsTest, ClickFadesPlainToastNotLoadingToast) {
    XQToastView::showToastView(QString("hi"), &m_host, true);
    XQToastView* plain = toasts().front();
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(plain->isHiding());
    advance(300ms);
    // The first toast must really be deleted here, or front() would return it again instead of the
    // loading toast.
    flushDeletes();
    EXPECT_TRUE(toasts().empty());

    XQToastView::showToastLoadingView(QString("Loading"), &m_host, false);
    XQToastView* loading = toasts().front();
    QTest::mouseClick(loading, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(loading->isHiding());
    advance(5000ms);
    EXPECT_FALSE(loading->isHiding()) << "a loading toast stays until completed";
}

TEST_F(ToastAndTipsTest, SpinnerLoadingToastReplacedAndCompleted) {
    QWidget inner(&m_host);
    inner.resize(200, 100);
    // A child created after its parent was shown stays hidden until shown itself, and the spinner
    // check further down needs visible ancestors.
    inner.show();
    XQToastView::showToastLoadingView(QString("Uploading"), &inner, false);
    XQToastView* first = XQToastView::loadingToastInView(&m_host);
    ASSERT_NE(first, nullptr) << "found among all descendants";
    EXPECT_EQ(first->width(), qCeil(XQToastView::textWidth("Uploading") + 36));
    EXPECT_TRUE(first->spinner()->isLoading());
    // The label sits 10 points right of the middle to make room for the spinner, which ends 4
    // points before it. Integer centres lose half a point, hence the tolerance of 1.
    EXPECT_NEAR(first->contentTextField()->geometry().center().x(), first->width() / 2.0 + 10, 1);
    EXPECT_NEAR(first->spinner()->geometry().right() + 1, first->contentTextField()->x() - 4, 1);

    QPointer<XQToastView> firstGuard(first);
    XQToastView::showToastLoadingView(QString("Downloading"), &inner, false);
    // No time has passed, so a null guard proves that the old toast was dropped without an
    // animation.
    flushDeletes();
    EXPECT_TRUE(firstGuard.isNull()) << "replaced at once";
    XQToastView* second = XQToastView::loadingToastInView(&inner);
    ASSERT_NE(second, nullptr);

    // An update changes the text of the existing toast; unlike a second show call, it creates no
    // new one.
    XQToastView::updateToastLoadingView(QString("Downloading 50%"), &inner);
    EXPECT_EQ(second->contentTextField()->text(), "Downloading 50%");

    XQToastView::didCompleteLoading(QString("Done"), &inner);  // narrower than 100 points: 1.5 s
    // Completion hides the spinner and moves the label back to the middle, then starts the 1.5 s
    // wait, checked at 1490 and 1510 ms.
    EXPECT_FALSE(second->spinner()->isVisible());
    EXPECT_NEAR(second->contentTextField()->geometry().center().x(), second->width() / 2.0, 1);
    advance(1490ms);
    EXPECT_FALSE(second->isHiding());
    advance(20ms);
    EXPECT_TRUE(second->isHiding());

    // Nothing to complete: nothing happens.
    QWidget empty;
    XQToastView::didCompleteLoading(QString("Done"), &empty);
    XQToastView::removeToastLoadingViewFromView(&empty);
}

TEST_F(ToastAndTipsTest, CompletionOfWideTextWaitsTwoSeconds) {
    XQToastView::showToastLoadingView(QString("Working"), &m_host, true);
    XQToastView* toast = XQToastView::loadingToastInView(&m_host);
    QString wide("Completed");
    // Text widths depend on the fonts installed, so the text is grown until it is wide enough
    // instead of trusting a fixed string.
    while (XQToastView::textWidth(wide) < 100) {
        wide += "!";
    }
    XQToastView::didCompleteLoading(wide, &m_host);
    // Past the 1.5 s of a narrow text but short of 2 s; the next step ends at 2050 ms.
    advance(1600ms);
    EXPECT_FALSE(toast->isHiding());
    advance(450ms);
    EXPECT_TRUE(toast->isHiding());
}

TEST_F(ToastAndTipsTest, BarToastStartsEmptyAndLeavesAfterTheEnd) {
    XQToastView::showToastLoadingView(QString("Voucher"), 0.8, &m_host, false, XQToastView::kBarStyle);
    XQToastView* toast = XQToastView::loadingToastInView(&m_host);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->size(), QSize(400, 37));
    // The 0.8 passed at creation is not shown. A caller sees a value on the bar from its second
    // call on.
    EXPECT_DOUBLE_EQ(toast->bar()->doubleValue(), 0) << "a new bar starts at 0";
    const QImage image = toast->grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(3, 30), skinColor("specialty-searchStock", 0), 2));

    XQToastView::showToastLoadingView(QString("Voucher"), 0.5, &m_host, false, XQToastView::kBarStyle);
    // In bar style a repeated call reuses the toast, whereas the spinner style replaces it. The
    // pointer stays valid for the rest of the test.
    EXPECT_EQ(XQToastView::loadingToastInView(&m_host), toast);
    EXPECT_DOUBLE_EQ(toast->bar()->doubleValue(), 0.5);
    XQToastView::showToastLoadingView(QString("Uploading the voucher"), 0.6, &m_host, false,
                                      XQToastView::kBarStyle);
    // The toast keeps the full text while its label holds the shortened one, so later comparisons
    // should use text().
    EXPECT_EQ(toast->text(), "Uploading the voucher");
    EXPECT_TRUE(toast->contentTextField()->text().startsWith("Upl"));
    EXPECT_TRUE(toast->contentTextField()->text().endsWith(QChar(0x2026))) << "cut at the tail";
    // The value 1.0 marks the end and starts the two seconds.
    XQToastView::showToastLoadingView(QString("Voucher"), 1.0, &m_host, false, XQToastView::kBarStyle);
    QPointer<XQToastView> guard(toast);
    advance(1990ms);
    // Flushed before the check on purpose: a deletion posted too early would otherwise go
    // unnoticed.
    flushDeletes();
    EXPECT_FALSE(guard.isNull());
    advance(20ms);
    flushDeletes();
    EXPECT_TRUE(guard.isNull()) << "removed without animation 2 s after the end";
}

TEST_F(ToastAndTipsTest, RemoveLoadingToast) {
    XQToastView::showToastLoadingView(QString("Working"), &m_host, true);
    XQToastView* toast = XQToastView::loadingToastInView(&m_host);
    XQToastView::removeToastLoadingViewFromView(&m_host);
    // Removal on request is animated, so the toast still exists here and is gone only after the
    // wait and the flush.
    EXPECT_TRUE(toast->isHiding());
    advance(300ms);
    flushDeletes();
    EXPECT_EQ(XQToastView::loadingToastInView(&m_host), nullptr);
}

// --- Tips

TEST_F(ToastAndTipsTest, ChartTipsStayWithinLimitsAndBesideTheRect) {
    // Widget coordinates: a rectangle low in the view gets its bubble above it.
    XQTipsView* low =
        XQTipsView::showRelativeToRect(QRectF(250, 250, 40, 20), &m_host, QString("Volume 1200"), 0, 300);
    ASSERT_NE(low, nullptr);
    // The right limit decides: 300 - 145 = 155, although the rectangle starts at 250.
    EXPECT_EQ(low->x(), 155);
    EXPECT_EQ(low->width(), 145);
    EXPECT_NEAR(low->geometry().bottom() + 1, 250 - 2, 1);
    EXPECT_TRUE(low->isShown());
    const QImage image = low->grab().toImage();
    EXPECT_TRUE(sameRgb(image.pixelColor(low->width() / 2, 1), skinColor("kline-powerDataBorder", 0), 60));

    XQTipsView* high =
        XQTipsView::showRelativeToRect(QRectF(0, 10, 20, 20), &m_host, QString("Open"), 10, 300);
    EXPECT_EQ(high->x(), 10);
    // Widget y grows downwards, so this rectangle near the top ends at 30 and its bubble begins 2
    // points below that.
    EXPECT_NEAR(high->y(), 30 + 2, 1);
    EXPECT_EQ(XQTipsView::showRelativeToRect(QRectF(0, 10, 20, 20), &m_host, QString(""), 10, 300), nullptr);

    // Not tagged: not found, not replaced.
    XQTipsView::removeFromSuperView(&m_host);
    EXPECT_FALSE(low->timeout() > 0);
    advance(500ms);
    EXPECT_EQ(bubbles().size(), 2u);
}

TEST_F(ToastAndTipsTest, PlainTipsReplaceAndStay) {
    XQTipsView* first = XQTipsView::showRelativeToRect(QRectF(100, 100, 40, 20), &m_host, QString("first"));
    ASSERT_NE(first, nullptr);
    // The fill is picked from the skin when the bubble is made, which is why the dark case below
    // changes the setting first and then creates a new one.
    EXPECT_EQ(first->fillColor(), XQTipsView::kWhiteSkinFill);
    QPointer<XQTipsView> guard(first);
    XQTipsView* second = XQTipsView::showRelativeToRect(QRectF(100, 100, 40, 20), &m_host, QString("second"));
    flushDeletes();
    EXPECT_TRUE(guard.isNull()) << "replaced at once";
    advance(5000ms);
    EXPECT_TRUE(second->isShown()) << "a plain bubble stays";
    // An empty text leaves the earlier bubble.
    EXPECT_EQ(XQTipsView::showRelativeToRect(QRectF(0, 0, 1, 1), &m_host, std::nullopt), nullptr);
    EXPECT_TRUE(second->isShown());
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, 3));
    advance(300ms);
    // Read before any flush, since a bubble already posted for deletion would leave this pointer
    // dangling.
    EXPECT_FALSE(second->isShown());

    settings().setSkinType(AppSetting::kSkinBlack);
    XQTipsView* dark = XQTipsView::showRelativeToRect(QRectF(100, 100, 40, 20), &m_host, QString("dark"));
    EXPECT_EQ(dark->fillColor(), XQTipsView::kDarkSkinFill);
}

TEST_F(ToastAndTipsTest, EdgeTipsHugTheTextAndLeaveAfterTwoSeconds) {
    const QFont font = Fonts::systemFontOfSize(10);
    const QString text("0.010");
    const QRectF field(100, 100, 80, 24);
    XQTipsView* right = XQTipsView::showRelativeToRect(field, &m_host, 3, text, font);
    ASSERT_NE(right, nullptr);
    // Measured with the same font and a width limit of 145. The bubble adds 20 points to the
    // result, and the label is inset by 5 on each side.
    const QSizeF measured = TextMeasure::sizeOfFont(text, font, QSizeF(145, 1000), 1);
    EXPECT_NEAR(right->width(), measured.width() + 20, 1);
    // Edge 3 puts the bubble to the right: 100 + 80 + 2 = 182, centred on the field's middle at
    // 100 + 12 = 112. Edge 1 mirrors this and ends at 98.
    EXPECT_EQ(right->x(), 182);
    EXPECT_NEAR(right->geometry().center().y(), 112, 1);
    EXPECT_EQ(right->contentLabel()->geometry(), right->rect().adjusted(5, 5, -5, -5));

    XQTipsView* left = XQTipsView::showRelativeToRect(field, &m_host, 1, text, font);
    flushDeletes();
    EXPECT_EQ(bubbles().size(), 1u) << "the second replaces the first";
    EXPECT_NEAR(left->geometry().right() + 1, 100 - 2, 1);
    advance(1990ms);
    EXPECT_TRUE(left->isShown());
    // Unlike plain bubbles, edge bubbles leave by themselves: still there at 1990 ms, faded by
    // 2290 ms.
    advance(300ms);
    EXPECT_FALSE(left->isShown());
}

TEST_F(ToastAndTipsTest, RealSkinPicture) {
    // The shipped theme, for a look by eye with KQ_SCREENSHOT_DIR.
    Bundle::setResourcesPath(kq::test::sourceFile(__FILE__).parent_path() / ".." / ".." / "resources");
    // Drops images cached under the previous resources path, so the shipped ones are loaded.
    ImageUtils::clearImageCache();
    XQToastView::showToastView(QString("Order sent"), &m_host, true);
    XQToastView::showToastLoadingView(QString("Uploading voucher"), 0, &m_host, false,
                                      XQToastView::kBarStyle);
    // A second call is needed for a part-filled bar, as a new one starts at 0. It reuses the
    // toast, so with the plain one the count below is 2.
    XQToastView::showToastLoadingView(QString("Uploading voucher"), 0.4, &m_host, false,
                                      XQToastView::kBarStyle);
    XQTipsView::showRelativeToRect(QRectF(250, 120, 60, 24), &m_host, 3, QString("Step 0.010"),
                                   Fonts::systemFontOfSize(10));
    XQTipsView::showRelativeToRect(QRectF(20, 200, 40, 10), &m_host,
                                   QString("High 12.30 at 10:41, volume 1,200 lots"), 0, 400);
    EXPECT_EQ(toasts().size(), 2u);
    if (const char* dir = std::getenv("KQ_SCREENSHOT_DIR")) {
        m_host.grab().toImage().scaled(m_host.size() * 2).save(QString(dir) + "/toasts-tips.png");
    }
}

}  // namespace
}  // namespace kq
