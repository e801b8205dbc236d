// The time-sharing chart keeps the layer under its plot and redraws only what a push changed (its columns,
// and the labels a new scale moves): what the screen shows after each push and after a resize must be, pixel
// for pixel, what a fresh pass draws.
#include "ScreenTest.h"

#include "../core/MinuteWalk.h"
#include "features/chart/core/KlineItemFS.h"
#include "features/chart/ui/KlineView.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace kq {
namespace {

constexpr int32_t kOpenMinute = 9 * 60 + 30;

class KeptChartLayerTest : public test::ScreenTest {
protected:
    void SetUp() override {
        test::ScreenTest::SetUp();
        m_points = test::minuteWalk(20240102, kOpenMinute, 120, 11u);
        m_item = std::make_shared<KlineItemFS>("E00700", KlineItem::kModeSmall);
        m_item->setJszbType(KlineItemFS::kJszbVolume);
        m_item->setOpenCloseTime({{93000, 120000}, {130000, 160000}});
        m_item->setPrevClose(20);
        put();
        m_view = std::make_unique<KlineView>(KlineItem::kModeSmall);
        m_view->resize(400, 250);
        m_view->setKlineItem(m_item);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->drawPasses() > 0; }));
    }

    // Hands the points to the item as a read of the day does: a fresh list each time.
    void put() {
        m_item->setFsData(std::make_shared<KlineItemFS::Points>(m_points));
        m_item->setDirty(true);
    }

    QImage onScreen() const {
        return m_view->screen()->grabWindow(m_view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    QImage freshPass() const {
        const double scale = m_view->devicePixelRatioF();
        QImage image((QSizeF(m_view->size()) * scale).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(m_view->palette().window().color());
        QPainter painter(&image);
        m_view->drawPass(painter, scale);
        return image;
    }

    // The widgets over the chart (the last price's marker shows 0.3 s after a resize settles), in pixels: a
    // pass does not draw them, so the comparison leaves them out.
    QRegion overlays() const {
        QRegion covered;
        const double scale = m_view->devicePixelRatioF();
        for (const QWidget* child : m_view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                const QRectF area(QPointF(child->geometry().topLeft()) * scale,
                                  QSizeF(child->size()) * scale);
                covered += area.toAlignedRect();
            }
        }
        return covered;
    }

    // How many pixels of the screen differ from a fresh pass.
    int differingPixels() const {
        const QImage shown = onScreen();
        const QImage fresh = freshPass();
        const QRegion covered = overlays();
        EXPECT_EQ(shown.size(), fresh.size());
        if (shown.size() != fresh.size()) {
            return -1;
        }
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                differing +=
                    shown.pixel(x, y) != fresh.pixel(x, y) && !covered.contains(QPoint(x, y)) ? 1 : 0;
            }
        }
        return differing;
    }

public:
    struct Case {
        const char* name;
        std::function<void(KeptChartLayerTest&)> change;
        bool partial;  // only the changed area is redrawn
    };

    // Each change pushed in turn: the screen after its repaint is what a fresh pass draws.
    void runCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.change(*this);
            put();
            const int passes = m_view->drawPasses();
            const int partial = m_view->partialRedraws();
            m_view->redrawChanged();
            EXPECT_EQ(m_view->partialRedraws() - partial, c.partial ? 1 : 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->drawPasses() > passes; }));
            EXPECT_EQ(differingPixels(), 0);
        }
    }

    VQMinutesData& last() { return m_points.back(); }
    KlineItemFS::Points m_points;
    std::shared_ptr<KlineItemFS> m_item;

protected:
    std::unique_ptr<KlineView> m_view;
};

TEST_F(KeptChartLayerTest, PushesAndResizesShowWhatAFreshPassDraws) {
    EXPECT_EQ(differingPixels(), 0) << "first paint";
    const std::vector<Case> cases = {
        {"the last minute trades higher",
         [](KeptChartLayerTest& t) {
             t.last().setPrice(t.last().price() * 1.0005f);
             t.last().setVolume(t.last().volume() + 100);
         },
         true},
        {"a new minute starts",
         [](KeptChartLayerTest& t) {
             VQMinutesData next = t.last();
             const int32_t minute = kOpenMinute + static_cast<int32_t>(t.m_points.size());
             next.setTime((minute / 60) * 10000 + (minute % 60) * 100);
             next.setVolume(100);
             next.setPrice(next.price() * 0.9995f);
             t.m_points.push_back(next);
         },
         true},
        {"the last minute trades lower and its average moves",
         [](KeptChartLayerTest& t) {
             t.last().setPrice(t.last().price() * 0.999f);
             t.last().setAvg(t.last().avg() * 0.9999f);
         },
         true},
        {"a new high rescales the chart and its price labels",
         [](KeptChartLayerTest& t) { t.last().setPrice(t.last().price() * 1.05f); }, true},
        {"the last minute's volume is the day's largest and relabels the volume pane",
         [](KeptChartLayerTest& t) {
             double largest = 0;
             for (const auto& point : t.m_points) {
                 largest = std::max(largest, static_cast<double>(point.volume()));
             }
             t.last().setVolume(static_cast<decltype(t.last().volume())>(largest * 2));
         },
         true},
        {"an earlier minute corrected",
         [](KeptChartLayerTest& t) {
             auto& earlier = t.m_points[t.m_points.size() - 30];
             earlier.setPrice(earlier.price() * 1.0002f);
         },
         true},
    };
    runCases(cases);

    // The same points again ask for nothing.
    put();
    const int partial = m_view->partialRedraws();
    m_view->redrawChanged();
    EXPECT_EQ(m_view->partialRedraws(), partial);

    // A resize draws the layer again at the new size; pushes after it redraw their columns over that one.
    const int layers = m_view->layerDraws();
    const int passes = m_view->drawPasses();
    m_view->resize(520, 300);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_view->drawPasses() > passes && m_view->layerDraws() > layers; }));
    EXPECT_EQ(differingPixels(), 0) << "after the resize";
    last().setPrice(last().price() * 1.0003f);
    put();
    const int afterResize = m_view->drawPasses();
    m_view->redrawChanged();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->drawPasses() > afterResize; }));
    EXPECT_EQ(differingPixels(), 0) << "a push after the resize";
}

// In the first minute of a day the range is the last price and the average: each trade moves the average and
// so the scale, the price labels and the volume labels, and the repaint covers what they covered and cover.
TEST_F(KeptChartLayerTest, TheFirstMinuteRescalesWithItsAverage) {
    const std::vector<Case> cases = {
        {"the day starts over at its first minute",
         [](KeptChartLayerTest& t) {
             VQMinutesData first = t.m_points.front();
             first.setAvg(first.price() * 1.004f);
             first.setVolume(62000);
             t.m_points = {first};
         },
         false},
        {"a trade pulls the average towards the price",
         [](KeptChartLayerTest& t) {
             t.last().setAvg(t.last().avg() * 0.9995f);
             t.last().setVolume(t.last().volume() + 14000);
         },
         true},
        {"another trade, at a new price",
         [](KeptChartLayerTest& t) {
             t.last().setPrice(t.last().price() * 1.001f);
             t.last().setAvg(t.last().avg() * 1.0002f);
             t.last().setVolume(t.last().volume() + 8000);
         },
         true},
        {"the previous close comes into the range with its line and label",
         [](KeptChartLayerTest& t) { t.m_item->setPrevClose((t.last().price() + t.last().avg()) / 2); },
         true},
        {"the previous close's line moves off its old row",
         [](KeptChartLayerTest& t) {
             t.m_item->setPrevClose(t.m_item->prevClose() * 0.5f + t.last().avg() * 0.5f);
         },
         true},
    };
    runCases(cases);
}

// On a fine screen the pass is shifted by half a point: the layer a new scale redraws where its labels fall
// is still what a fresh pass draws.
TEST_F(KeptChartLayerTest, ARescaledLayerOnAFineScreenIsAFreshPass) {
    constexpr double kFine = 2;
    const auto draw = [this](bool overLayer) {
        QImage image((QSizeF(m_view->size()) * kFine).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kFine);
        image.fill(Qt::black);
        QPainter painter(&image);
        if (overLayer) {
            m_view->drawFrame(painter, kFine);
        } else {
            m_view->drawPass(painter, kFine);
        }
        return image;
    };
    draw(true);
    const int layers = m_view->layerDraws();
    for (const float move : {1.05f, 0.9f}) {
        last().setPrice(last().price() * move);
        last().setAvg(last().avg() * (move + 1) / 2);
        put();
        EXPECT_EQ(draw(true), draw(false)) << move;
    }
    EXPECT_EQ(m_view->layerDraws(), layers + 2);
}

// Within the scale the layer under the plot is drawn once, however many pushes come.
TEST_F(KeptChartLayerTest, PushesWithinTheScaleKeepTheLayer) {
    const int layers = m_view->layerDraws();
    for (int i = 0; i < 5; ++i) {
        last().setPrice(last().price() * (i % 2 == 0 ? 1.0002f : 0.9998f));
        put();
        const int passes = m_view->drawPasses();
        m_view->redrawChanged();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->drawPasses() > passes; }));
    }
    EXPECT_EQ(m_view->layerDraws(), layers);
    EXPECT_EQ(differingPixels(), 0);
}

}  // namespace
}  // namespace kq
