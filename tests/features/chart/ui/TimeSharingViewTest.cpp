#include "ScreenTest.h"
#include "support/QuietPort.h"

#include "features/chart/core/KlineItemMultipleFS.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/ScaleView.h"
#include "features/chart/ui/TimeSharingViewController.h"
#include "foundation/AppUser.h"
#include "platform/ManualClock.h"
#include "ui/OwnerTimers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <chrono>
#include <cmath>

namespace kq {
namespace {

DayBarDiao minute(int32_t time, float price, float avg, float volume) {
    DayBarDiao bar;
    bar.setTime(time);
    bar.setPrice(price);
    bar.setAvg(avg);
    bar.setVolume(volume);
    return bar;
}

// A morning of 150 minutes: the price flat at 10.4 for the first hour, then flat at 10.1; the average flat at
// 10.3; volume 1,000 a minute rising against the previous close, then falling.
TimeSharingViewController::Day morning(int minutes = 150) {
    TimeSharingViewController::Day day;
    day.sessions = {{93000, 120000}, {130000, 160000}};
    day.prevClose = 10;
    for (int m = 0; m < minutes; ++m) {
        const int32_t total = 9 * 60 + 30 + m;
        const int32_t time = (total / 60) * 10000 + (total % 60) * 100;
        day.minutes.push_back(minute(time, m < 60 ? 10.4f : 10.1f, 10.3f, 1000));
    }
    return day;
}

// Pixel probes of the time-sharing chart on the test skin.
class TimeSharingViewTest : public test::ScreenTest {
protected:
    // A price pane of 660 points: two points a minute, so every minute starts on a whole pixel.
    static constexpr int kWidth = 660 + 62 + 60;

    void SetUp() override {
        ScreenTest::SetUp();
        m_controller = std::make_unique<TimeSharingViewController>(test::quietPort(), AppUser::defaultUser());
        m_controller->klineView()->resize(kWidth, 500);
        show("SH600000");
    }

    // The port knows nothing: the day handed in is drawn once the screen's own empty read is in.
    void show(const std::string& code) {
        m_controller->setStock(code);
        ASSERT_TRUE(
            test::pumpEventsUntil([this] { return !m_controller->isReading(); }, std::chrono::seconds(30)));
    }

    QImage render() {
        QImage image(kWidth, 500, QImage::Format_RGB32);
        QPainter painter(&image);
        m_controller->klineView()->drawPass(painter, 1);
        return image;
    }

    const KlineItemFS& item() const { return *m_controller->item(); }
    double yOf(double price) const {
        return item().m_uy() +
               (item().maxValue() - price) / (item().maxValue() - item().minValue()) * item().m_uheight();
    }
    double xOf(int32_t time) const { return item().getXPositonByTime(time); }

    static int distance(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }

    // Whether a line of `color` passes within a row of (x, y): an antialiased line off the pixel grid shares
    // its colour with the row beside it, so a pixel only has to be a third of the way from the background
    // to the line's colour.
    static bool nearLine(const QImage& image, double x, double y, const QColor& color) {
        const QColor background = skinColor("g-background1", 0);
        const int px = static_cast<int>(std::lround(x)) + 1;
        for (int dy = -1; dy <= 1; ++dy) {
            const int py = static_cast<int>(std::lround(y)) + dy;
            if (py >= 0 && py < image.height()) {
                const QColor found = image.pixelColor(px, py);
                if (3 * distance(found, color) < 2 * distance(background, color)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::unique_ptr<TimeSharingViewController> m_controller;
};

TEST_F(TimeSharingViewTest, PriceAverageAndVolume) {
    m_controller->applyDay(morning());
    const QImage image = render();
    ASSERT_FALSE(item().isDirty());
    const QColor blue(48, 143, 255);
    const QColor orange(253, 156, 51);
    EXPECT_TRUE(nearLine(image, xOf(94000), yOf(10.4), blue)) << "price line in its first hour";
    EXPECT_TRUE(nearLine(image, xOf(110000), yOf(10.1), blue)) << "price line afterwards";
    EXPECT_TRUE(nearLine(image, xOf(100000), yOf(10.3), orange)) << "average line";
    EXPECT_FALSE(nearLine(image, xOf(140000), yOf(10.1), blue)) << "no line past the last minute";

    // The fill fades from the line down: bluish under the line, the background at the bottom.
    const QColor background = skinColor("g-background1", 0);
    const QColor under = image.pixelColor(static_cast<int>(xOf(94000)), static_cast<int>(yOf(10.4) + 6));
    EXPECT_FALSE(sameRgb(under, background, 2)) << "fill under the line";
    EXPECT_GT(under.blue() - under.red(), background.blue() - background.red());

    // The volume bars: rising against the close in the first minute, grey while the price holds, falling
    // where it drops.
    const double bottom = item().m_dmaxY() - 2;
    const QColor rise = skinColor(settings().isGreenUP() ? "g-green" : "g-red", 0);
    const QColor fall = skinColor(settings().isGreenUP() ? "g-red" : "g-green", 0);
    const QColor grey(102, 102, 102);
    EXPECT_TRUE(sameRgb(image.pixelColor(static_cast<int>(xOf(93000)), static_cast<int>(bottom)), rise));
    EXPECT_TRUE(sameRgb(image.pixelColor(static_cast<int>(xOf(93100)), static_cast<int>(bottom)), grey))
        << "unchanged from the minute before";
    EXPECT_TRUE(sameRgb(image.pixelColor(static_cast<int>(xOf(103000)), static_cast<int>(bottom)), fall));
    EXPECT_TRUE(
        sameRgb(image.pixelColor(static_cast<int>(xOf(141000)), static_cast<int>(bottom)), background))
        << "no bars past the last minute";
}

// A US stock while the US agreement is declined draws no price and says why; accepting it draws the day at
// the next pass, with no new stock.
TEST_F(TimeSharingViewTest, USStockWithAgreementDeclinedShowsCompliancePrompt) {
    AppUser::resetForTesting();
    AppUser& user = AppUser::defaultUser();
    user.setUSBMP(false);
    user.setUSCompliance(false);
    show("NAAPL");
    m_controller->applyDay(morning());
    const QColor blue(48, 143, 255);
    QImage image = render();
    QApplication::processEvents();
    EXPECT_EQ(m_controller->klineView()->promptKind(), KlinePrompt::Kind::USCompliance);
    EXPECT_FALSE(nearLine(image, xOf(94000), yOf(10.4), blue)) << "no price while withheld";

    user.setUSCompliance(true);
    image = render();
    EXPECT_TRUE(nearLine(image, xOf(94000), yOf(10.4), blue));
    AppUser::resetForTesting();
}

TEST_F(TimeSharingViewTest, ThePromptOfAWithheldStockGoesWithItsChart) {
    AppUser::resetForTesting();
    AppUser& user = AppUser::defaultUser();
    user.setUSBMP(false);
    user.setUSCompliance(false);
    show("NAAPL");
    m_controller->applyDay(morning());
    render();
    QApplication::processEvents();
    ASSERT_EQ(m_controller->klineView()->promptKind(), KlinePrompt::Kind::USCompliance);

    // A grey-market stock before its listing: no minutes, nothing drawn that would clear the prompt.
    show("E08017");
    render();
    QApplication::processEvents();
    EXPECT_FALSE(m_controller->item()->calculateData());
    EXPECT_EQ(m_controller->klineView()->promptKind(), KlinePrompt::Kind::None);

    show("NAAPL");
    m_controller->applyDay(morning());
    render();
    QApplication::processEvents();
    EXPECT_EQ(m_controller->klineView()->promptKind(), KlinePrompt::Kind::USCompliance)
        << "raised again for a withheld stock";
    AppUser::resetForTesting();
}

TEST_F(TimeSharingViewTest, LiveMinutesExtendTheLine) {
    m_controller->applyDay(morning(60));
    QImage image = render();
    const QColor blue(48, 143, 255);
    EXPECT_FALSE(nearLine(image, xOf(110000), yOf(10.1), blue));
    const auto day = morning();
    m_controller->applyDay(day);
    image = render();
    EXPECT_TRUE(nearLine(image, xOf(110000), yOf(10.1), blue));
    EXPECT_EQ(day.minutes[0].price(), 10.4f) << "the minutes handed in stay as they were";
}

TEST_F(TimeSharingViewTest, NoMinutesDrawsFrameAndGridOnly) {
    const QImage image = render();
    EXPECT_FALSE(m_controller->item()->calculateData());
    EXPECT_TRUE(sameRgb(image.pixelColor(300, 5), skinColor("kline-showdata", 0)));
    EXPECT_TRUE(sameRgb(image.pixelColor(62, 100), skinColor("kline-frameboard", 0)));
}

TEST_F(TimeSharingViewTest, ArrowKeysStepTheHoverOneMinute) {
    m_controller->applyDay(morning());
    KlineView* view = m_controller->klineView();
    (void)render();
    const double unit = item().m_uwidth() / 330;
    const QPoint start(static_cast<int>(xOf(100000)), 100);
    QMouseEvent move(QEvent::MouseMove, QPointF(start), view->mapToGlobal(QPointF(start)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    ASSERT_TRUE(item().mouseInside());
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_NEAR(item().mousePoint().x, start.x() - unit, 1e-9);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_NEAR(item().mousePoint().x, start.x() + unit, 1e-9);
    // The hover read-out draws its line in the accent colour at the pointer, across the strip between the
    // panes where nothing else is drawn.
    const QImage image = render();
    const QColor found = image.pixelColor(static_cast<int>(std::lround(item().mousePoint().x)),
                                          static_cast<int>(item().m_umaxY() + 6));
    EXPECT_LT(distance(found, QColor(48, 143, 255)), distance(found, skinColor("g-background1", 0)));
}

TEST_F(TimeSharingViewTest, ThreeDaysSideBySide) {
    m_controller->setDayCount(3);
    m_controller->setStock("SH600000");
    TimeSharingViewController::Day three;
    three.prevClose = 10;
    for (int32_t date : {20240102, 20240103, 20240104}) {
        auto day = morning(330).minutes;
        for (size_t m = 0; m < day.size(); ++m) {
            const int32_t total =
                m < 150 ? 9 * 60 + 30 + static_cast<int32_t>(m) : 13 * 60 + static_cast<int32_t>(m) - 150;
            day[m].setTime((total / 60) * 10000 + (total % 60) * 100);
            day[m].setDate(date);
        }
        three.days.push_back(day);
        three.sessionsOfDate[date] = {{93000, 120000}, {130000, 160000}};
    }
    m_controller->applyDay(three);
    const QImage image = render();
    const auto* several = dynamic_cast<const KlineItemMultipleFS*>(m_controller->item().get());
    ASSERT_TRUE(several);
    ASSERT_TRUE(m_controller->item()->calculateData());
    EXPECT_EQ(several->timeObjects().size(), 3u);
    const QColor blue(48, 143, 255);
    // The last day's first hour at 10.4, in the third slot.
    EXPECT_TRUE(nearLine(image, several->getXPositonByTime(100000, 2), yOf(10.4), blue));
    EXPECT_TRUE(nearLine(image, several->getXPositonByTime(140000, 2), yOf(10.1), blue));
}

// The marker on a manual clock: placed 0.1 s after new minutes, and once 0.3 s after a burst of resizes.
class TimeSharingMarkerTest : public TimeSharingViewTest {
protected:
    void SetUp() override {
        OwnerTimers::setClock(m_clock);
        TimeSharingViewTest::SetUp();
    }
    void TearDown() override {
        m_controller.reset();
        OwnerTimers::setClock(nullptr);
        TimeSharingViewTest::TearDown();
    }

    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
};

TEST_F(TimeSharingMarkerTest, PlacedAfterNewMinutes) {
    using namespace std::chrono_literals;
    KlineView* view = m_controller->klineView();
    auto day = morning(3);
    day.minutes[0].setPrice(10.0f);
    day.minutes[1].setPrice(10.1f);
    day.minutes[2].setPrice(9.9f);
    m_controller->applyDay(day);
    EXPECT_FALSE(view->priceScaleView());
    m_clock->advance(100ms);
    ASSERT_TRUE(view->priceScaleView());
    EXPECT_EQ(view->priceScaleView()->color(), KlineItem::fallColor()) << "9.9 against the first point";
    EXPECT_FALSE(view->priceScaleView()->isPulsing()) << "no market: resting";
    const QRectF frame = QRectF(view->priceScaleView()->geometry());
    EXPECT_EQ(frame.size(), QSizeF(20, 20));
    EXPECT_NEAR(frame.center().x(), xOf(93200), 1.0);
    EXPECT_NEAR(frame.center().y(), yOf(9.9), 1.0);

    m_controller->applyDay(morning(2));
    m_clock->advance(100ms);
    EXPECT_EQ(view->priceScaleView()->color(), KlineItemFS::markerGrey()) << "two points: no comparison";
}

// The live read each second mostly brings what is shown: it neither redraws the chart nor moves the marker.
TEST_F(TimeSharingMarkerTest, AReadThatChangesNothingRedrawsNothing) {
    using namespace std::chrono_literals;
    KlineView* view = m_controller->klineView();
    m_controller->applyDay(morning());
    m_clock->advance(100ms);
    const int placed = view->scaleViewPlacements();
    m_controller->applyDay(morning());
    m_clock->advance(100ms);
    EXPECT_EQ(view->scaleViewPlacements(), placed);
    auto moved = morning();
    moved.minutes.back().setPrice(10.2f);
    m_controller->applyDay(moved);
    m_clock->advance(100ms);
    EXPECT_EQ(view->scaleViewPlacements(), placed + 1) << "the last minute's price moved";
    m_controller->applyDay(morning(151));
    m_clock->advance(100ms);
    EXPECT_EQ(view->scaleViewPlacements(), placed + 2) << "a new minute";
}

// Counts the paint events of the object it watches.
class PaintCount : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The pulse repaints the marker alone: the chart under it is copied from the last pass, not drawn again nor
// even painted each frame; a change of the chart draws it whole again.
TEST_F(TimeSharingMarkerTest, PulseFramesDoNotDrawTheChartAgain) {
    using namespace std::chrono_literals;
    KlineView* view = m_controller->klineView();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    const int drawnBeforeTheDay = view->drawPasses();
    m_controller->applyDay(morning());
    m_clock->advance(100ms);
    ASSERT_TRUE(view->priceScaleView());
    // The day's own pass lands first: on a loaded machine it could come among the pulse's frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->drawPasses() > drawnBeforeTheDay; }, 30000));
    PaintCount frames;
    view->priceScaleView()->installEventFilter(&frames);
    view->priceScaleView()->startToPluse();
    PaintCount chartPaints;
    // The frames come on the screens' motion beat, which runs on the manual clock here.
    const auto frame = [&] {
        const int before = frames.paints;
        m_clock->advance(std::chrono::milliseconds(ScaleView::kFrameMs));
        return QTest::qWaitFor([&] { return frames.paints > before; }, 30000);
    };
    ASSERT_TRUE(frame());
    const int passes = view->drawPasses();
    view->installEventFilter(&chartPaints);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(frame());
    }
    view->removeEventFilter(&chartPaints);
    EXPECT_LE(view->drawPasses() - passes, 1) << "at most the backdrop, once";
    EXPECT_EQ(chartPaints.paints, 0) << "the opaque marker is repainted alone";
    // On screen, the corners of the marker's square (outside its round halo) show the chart as a full pass
    // draws it.
    const QRect square = view->priceScaleView()->geometry();
    const QImage shown = view->screen()->grabWindow(view->winId()).toImage();
    const QImage drawn = view->grab().toImage();
    for (const QPoint corner : {square.topLeft(), square.bottomRight()}) {
        EXPECT_EQ(shown.pixelColor(corner), drawn.pixelColor(corner)) << corner.x() << "," << corner.y();
    }

    view->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->drawPasses() > passes + 1; }, 30000));
}

TEST_F(TimeSharingMarkerTest, FiveResizesPlaceItOnce) {
    using namespace std::chrono_literals;
    KlineView* view = m_controller->klineView();
    view->show();
    m_controller->applyDay(morning());
    m_clock->advance(100ms);
    ASSERT_TRUE(view->priceScaleView());
    const int before = view->scaleViewPlacements();
    for (int i = 1; i <= 5; ++i) {
        view->resize(kWidth + 10 * i, 500);
        EXPECT_FALSE(view->priceScaleView()) << "gone while the size changes";
        m_clock->advance(40ms);
    }
    m_clock->advance(250ms);
    EXPECT_EQ(view->scaleViewPlacements(), before) << "0.29 s after the fifth";
    m_clock->advance(10ms);
    EXPECT_EQ(view->scaleViewPlacements(), before + 1);
    ASSERT_TRUE(view->priceScaleView());
    EXPECT_NEAR(QRectF(view->priceScaleView()->geometry()).center().x(), xOf(115900), 1.0)
        << "on the new size";
    m_clock->advance(1s);
    EXPECT_EQ(view->scaleViewPlacements(), before + 1);
}

TEST_F(TimeSharingMarkerTest, HiddenAtTheRightEdge) {
    using namespace std::chrono_literals;
    KlineView* view = m_controller->klineView();
    m_controller->applyDay(morning());
    m_clock->advance(100ms);
    ASSERT_TRUE(view->priceScaleView());
    auto day = morning();
    day.minutes.push_back(minute(160000, 10.2f, 10.3f, 1000));  // the close: the pane's right edge
    m_controller->applyDay(day);
    m_clock->advance(100ms);
    EXPECT_FALSE(view->priceScaleView());
}

// While the market is open the halo pulses for a new price and then rests: a chart whose price stands still
// holds no frame timer, and the next move starts the pulse again.
TEST_F(TimeSharingMarkerTest, HaloPulsesForANewPriceAndThenRests) {
    using namespace std::chrono_literals;
    KlineView* view = m_controller->klineView();
    view->setMarketOpenHandler([] { return true; });
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    m_controller->applyDay(morning());
    m_clock->advance(100ms);
    ScaleView* marker = view->priceScaleView();
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->isPulsing());
    EXPECT_TRUE(marker->isDrawingFrames());
    const auto pulse = std::chrono::milliseconds(ScaleView::kPulseCycles * ScaleView::kPulseMs);
    m_clock->advance(pulse - std::chrono::milliseconds(ScaleView::kFrameMs));
    EXPECT_TRUE(marker->isDrawingFrames()) << "within its cycles";
    m_controller->applyDay(morning());  // the same minutes read again
    m_clock->advance(std::chrono::milliseconds(2 * ScaleView::kFrameMs));
    EXPECT_FALSE(marker->isPulsing()) << "the price stood still for the pulse's cycles";
    EXPECT_FALSE(marker->isDrawingFrames());
    EXPECT_FALSE(MotionBeat::isRunning()) << "nothing left to wake the main thread";
    m_clock->advance(10s);
    EXPECT_FALSE(MotionBeat::isRunning());

    auto moved = morning();
    moved.minutes.back().setPrice(10.2f);
    m_controller->applyDay(moved);
    m_clock->advance(100ms);
    ASSERT_EQ(view->priceScaleView(), marker);
    EXPECT_TRUE(marker->isPulsing()) << "a new price";
    EXPECT_TRUE(marker->isDrawingFrames());
    m_clock->advance(pulse);
    EXPECT_FALSE(marker->isDrawingFrames());
}

TEST(ScaleViewTest, DotRestsUntilThePulseStarts) {
    ScaleView marker(QRect(0, 0, 20, 20), ThemeColor::fromRGB(48, 143, 255));
    EXPECT_TRUE(marker.pluse());
    EXPECT_FALSE(marker.isPulsing());
    marker.startToPluse();
    marker.startToPluse();
    EXPECT_TRUE(marker.isPulsing());
    marker.setColor(ThemeColor::fromRGB(160, 160, 160));
    EXPECT_TRUE(marker.isPulsing()) << "recolouring keeps the pulse";
    marker.stopPluse();
    EXPECT_FALSE(marker.isPulsing());
    EXPECT_FALSE(marker.pluse());
}

// Counts the marker's paints.
class CountedMarker : public ScaleView {
public:
    using ScaleView::ScaleView;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        ScaleView::paintEvent(event);
    }
};

// A marker pulsing at `frame` on `chart`, shown 100 × 100; null when the chart was not shown.
template <class Marker>
Marker* pulsingOnAChart(QWidget& chart, const QRect& frame) {
    chart.resize(100, 100);
    auto* marker = new Marker(frame, ThemeColor::fromRGB(48, 143, 255), &chart);
    chart.show();
    if (!QTest::qWaitForWindowExposed(&chart)) {
        return nullptr;
    }
    marker->startToPluse();
    return marker;
}

// Each frame repaints the chart under the marker too: the halo is drawn at its own pace, not the display's.
TEST(ScaleViewTest, PulseDrawsAtMostFiveFramesASecond) {
    QWidget chart;
    auto* marker = pulsingOnAChart<CountedMarker>(chart, QRect(40, 40, 20, 20));
    ASSERT_TRUE(marker);
    QElapsedTimer elapsed;
    elapsed.start();
    const int first = marker->paints;
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker->paints >= first + 4; }, 30000));
    EXPECT_GE(elapsed.elapsed(), 3 * ScaleView::kFrameMs - 20) << "four frames take three intervals at least";
}

// The pulse's frames are drawn once and kept: a new colour or size draws them again.
TEST(ScaleViewTest, KeptPulseFramesFollowTheColourAndTheSize) {
    QWidget chart;
    auto* marker = pulsingOnAChart<ScaleView>(chart, QRect(10, 10, 20, 20));
    ASSERT_TRUE(marker);
    const auto dotAtCentre = [&] {
        const QImage shot = marker->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2).rgb();
    };
    EXPECT_EQ(dotAtCentre(), QColor(48, 143, 255).rgb());
    marker->setColor(ThemeColor::fromRGB(160, 160, 160));
    EXPECT_EQ(dotAtCentre(), QColor(160, 160, 160).rgb()) << "recoloured";
    marker->setGeometry(QRect(10, 10, 40, 40));
    const QImage shot = marker->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(40, 40) * marker->devicePixelRatioF());
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2).rgb(), QColor(160, 160, 160).rgb());
    EXPECT_EQ(shot.pixelColor(shot.width() / 2 + shot.width() / 8 + 2, shot.height() / 2).alpha(),
              shot.pixelColor(shot.width() / 2 - shot.width() / 8 - 2, shot.height() / 2).alpha())
        << "the halo round the centre of the larger square";
}

// Over a chart that stands still the frames are kept with the chart's square under them: a chart drawn
// again, into a new image or into the same one, shows under the next frames, and a new colour in the dot.
TEST(ScaleViewTest, FramesOverTheUnderlayFollowTheChartDrawnAgain) {
    QImage under(QSize(20, 20), QImage::Format_RGB32);
    ScaleView marker(QRect(0, 0, 20, 20), ThemeColor::fromRGB(48, 143, 255));
    marker.setUnderlay([&]() -> const QImage& { return under; });
    marker.startToPluse();
    // Frames for more than two rounds of the phases: drawn over the chart, then from kept frames.
    const auto frames = [&](QColor chart, QColor dot) {
        for (int i = 0; i < 2 * ScaleView::kCyclePhases + 2; ++i) {
            const QImage shot = marker.grab().toImage().convertToFormat(QImage::Format_RGB32);
            if (shot.pixelColor(0, 0).rgb() != chart.rgb() || shot.pixelColor(10, 10).rgb() != dot.rgb()) {
                ADD_FAILURE() << "frame " << i << ": corner " << shot.pixelColor(0, 0).name().toStdString()
                              << ", dot " << shot.pixelColor(10, 10).name().toStdString();
                return;
            }
        }
    };
    const QColor blue(48, 143, 255);
    under.fill(QColor(200, 30, 30));
    frames(QColor(200, 30, 30), blue);
    under.fill(QColor(30, 200, 30));  // the same image drawn again
    frames(QColor(30, 200, 30), blue);
    {
        QPainter painter(&under);
        painter.fillRect(under.rect(), QColor(30, 30, 200));
    }
    frames(QColor(30, 30, 200), blue);
    under = QImage(QSize(20, 20), QImage::Format_RGB32);  // a new image
    under.fill(QColor(90, 90, 90));
    frames(QColor(90, 90, 90), blue);
    marker.setColor(ThemeColor::fromRGB(160, 160, 160));
    frames(QColor(90, 90, 90), QColor(160, 160, 160));
}

TEST(ScaleViewTest, HiddenMarkerDrawsNoFramesAndPulsesOnOnceShown) {
    QWidget chart;
    auto* marker = new ScaleView(QRect(0, 0, 20, 20), ThemeColor::fromRGB(48, 143, 255), &chart);
    marker->startToPluse();
    EXPECT_TRUE(marker->isPulsing());
    EXPECT_FALSE(marker->isDrawingFrames()) << "never shown";
    chart.show();
    EXPECT_TRUE(marker->isDrawingFrames());
    chart.hide();
    EXPECT_TRUE(marker->isPulsing());
    EXPECT_FALSE(marker->isDrawingFrames()) << "the chart hidden";
    chart.show();
    EXPECT_TRUE(marker->isDrawingFrames());
    marker->stopPluse();
    EXPECT_FALSE(marker->isDrawingFrames());
    chart.hide();
    chart.show();
    EXPECT_FALSE(marker->isDrawingFrames()) << "a resting marker stays still when shown again";
}

}  // namespace
}  // namespace kq
