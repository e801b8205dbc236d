// The tick chart keeps its price line, fill and sub-charts in the layer under the read-out: the pointer's
// frames draw over it, and new ticks in the window, a scroll or a resize draw it again. What the screen shows
// must be, pixel for pixel, what a fresh pass draws.
#include "ScreenTest.h"

#include "features/chart/core/KQKlineItemTick.h"
#include "features/chart/ui/KlineView.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <vector>

namespace kq {
namespace {

class KeptTickLayerTest : public test::ScreenTest {
public:
    void SetUp() override {
        test::ScreenTest::SetUp();
        for (int i = 0; i < 300; ++i) {
            addTick(20.0f + static_cast<float>(i % 17) * 0.01f - static_cast<float>(i % 5) * 0.015f);
        }
        m_item = std::make_shared<KQKlineItemTick>("E00700", KlineItem::kModeFull);
        m_item->setJszbType(KQKlineBaseJSZB::kSubChartVOL);
        m_item->setPrevClose(20);
        put(false);
        m_view = std::make_unique<KlineView>(KlineItem::kModeFull);
        m_view->resize(500, 320);
        m_view->setKlineItem(m_item);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_view->drawPasses() > 0; }));
    }

    void addTick(float price) {
        auto tick = std::make_shared<ItemTradeTick>();
        const int seconds = 9 * 3600 + 30 * 60 + 3 * static_cast<int>(m_ticks.size());
        tick->setDate(20240102);
        tick->setTime((seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60);
        tick->setPrice(price);
        tick->setShares(100 + 37 * (m_ticks.size() % 23));
        tick->setInOutFlag(static_cast<int16_t>(m_ticks.size() % 3) - 1);
        m_ticks.push_back(std::move(tick));
    }

    // Hands the ticks over as the tick screen does: a fresh list each time.
    void put(bool update) {
        m_item->setTickDataWithData(std::make_shared<const KQKlineItemTick::Ticks>(m_ticks), update);
    }

    void moveTo(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, m_view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(m_view.get(), &move);
    }

    // Repaints and waits for the paint.
    void repaint(const std::function<void()>& change) {
        const int passes = m_view->drawPasses();
        change();
        m_view->update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_view->drawPasses() > passes; }));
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

    // How many pixels of the screen differ from a fresh pass, the widgets over the chart left out.
    int differingPixels() const {
        const QImage shown = onScreen();
        const QImage fresh = freshPass();
        QRegion covered;
        const double scale = m_view->devicePixelRatioF();
        for (const QWidget* child : m_view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                covered += QRectF(QPointF(child->geometry().topLeft()) * scale, QSizeF(child->size()) * scale)
                               .toAlignedRect();
            }
        }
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

    std::vector<std::shared_ptr<const ItemTradeTick>> m_ticks;
    std::shared_ptr<KQKlineItemTick> m_item;
    std::unique_ptr<KlineView> m_view;
};

TEST_F(KeptTickLayerTest, PointerFramesKeepTheLayerNewTicksAndSizesRedrawIt) {
    EXPECT_EQ(differingPixels(), 0) << "first paint";
    ASSERT_GE(m_view->layerDraws(), 1);

    // The pointer's frames: the read-out moves, the layer stays.
    const int layers = m_view->layerDraws();
    for (const int x : {120, 200, 310}) {
        SCOPED_TRACE(x);
        repaint([&] { moveTo(QPoint(x, 100)); });
        EXPECT_EQ(m_view->layerDraws(), layers);
        EXPECT_EQ(differingPixels(), 0);
    }

    // A live update of the very records drawn (no tick came) keeps the layer; a list whose records are not
    // those before with ticks appended (one of them corrected) draws it again.
    repaint([&] { put(true); });
    EXPECT_EQ(m_view->layerDraws(), layers);
    EXPECT_EQ(differingPixels(), 0) << "the same records";
    auto corrected = std::make_shared<ItemTradeTick>(*m_ticks[150]);
    corrected->setPrice(corrected->price() + 0.01f);
    m_ticks[150] = std::move(corrected);
    repaint([&] { put(true); });
    EXPECT_EQ(m_view->layerDraws(), layers + 1);
    EXPECT_EQ(differingPixels(), 0) << "a record corrected";

    struct Case {
        const char* name;
        std::function<void(KeptTickLayerTest&)> change;
    };
    const std::vector<Case> cases = {
        {"a new tick higher",
         [](KeptTickLayerTest& t) {
             t.addTick(20.4f);
             t.put(true);
         }},
        {"a new tick with the day's largest volume",
         [](KeptTickLayerTest& t) {
             t.addTick(20.1f);
             auto large = std::make_shared<ItemTradeTick>(*t.m_ticks.back());
             large->setShares(1000000);
             t.m_ticks.back() = large;
             t.put(true);
         }},
        {"a few new ticks at once",
         [](KeptTickLayerTest& t) {
             for (const float price : {20.05f, 19.98f, 20.11f}) {
                 t.addTick(price);
             }
             t.put(true);
         }},
        {"zoomed in", [](KeptTickLayerTest& t) { EXPECT_TRUE(t.m_item->zoomIn()); }},
        {"scrolled back",
         [](KeptTickLayerTest& t) { EXPECT_TRUE(t.m_item->klineWindow()->scrollToLeft(10)); }},
        {"a larger view", [](KeptTickLayerTest& t) { t.m_view->resize(620, 380); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = m_view->layerDraws();
        repaint([&] { c.change(*this); });
        EXPECT_EQ(m_view->layerDraws(), before + 1);
        EXPECT_EQ(differingPixels(), 0);
    }
}

TEST_F(KeptTickLayerTest, ANewTickShowsItsPointAndScrolledBackTheLayerStays) {
    // The window holds 230 slots: 300 ticks fill it and a new tick moves it on.
    const int layers = m_view->layerDraws();
    repaint([&] {
        addTick(20.3f);
        put(true);
    });
    EXPECT_EQ(m_view->layerDraws(), layers + 1);
    EXPECT_EQ(differingPixels(), 0);
    const size_t last = m_item->currentCount() - 1;
    ASSERT_EQ(m_item->currentFirst() + last, m_ticks.size() - 1) << "the window follows the new tick";
    // The line climbs to the new point from the left, under the dashed now-price line through it.
    const QImage shown = onScreen();
    const int x = static_cast<int>(m_item->m_ux() + (static_cast<double>(last) + 0.5) * m_item->stepWidth());
    const int y = static_cast<int>(m_item->yOfPrice(20.3f));
    int blue = 0;
    for (int dx = -2; dx <= 0; ++dx) {
        for (int dy = 2; dy <= 8; ++dy) {
            const QColor pixel(shown.pixel(x + dx, y + dy));
            blue += pixel.blue() > pixel.red() + 60 ? 1 : 0;
        }
    }
    EXPECT_GT(blue, 0) << "the price line up to the new point";

    // Scrolled back, new ticks land past the window: the layer is kept, the screen still as a fresh pass.
    repaint([&] { EXPECT_TRUE(m_item->klineWindow()->scrollToLeft(40)); });
    const int scrolled = m_view->layerDraws();
    repaint([&] {
        addTick(20.02f);
        put(true);
    });
    EXPECT_EQ(m_view->layerDraws(), scrolled);
    EXPECT_EQ(differingPixels(), 0);
}

}  // namespace
}  // namespace kq
