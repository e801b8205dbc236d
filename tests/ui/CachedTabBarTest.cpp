#include "ui/CachedTabBar.h"

#include "ScreenTest.h"

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kq::test {
namespace {

class CachedTabBarTest : public ScreenTest {};

// The application's style, counting the tabs it draws.
class TabCountingStyle : public QProxyStyle {
public:
    TabCountingStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override {
        if (element == CE_TabBarTab) ++drawn;
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable int drawn = 0;
};

QImage pixelsOf(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// A strip in a panel's background, filling itself with it as the lower tabs' strip does.
void setUp(QTabBar& bar, QWidget& panel, QStyle& style) {
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(31, 35, 48));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    panel.resize(300, 40);
    bar.setParent(&panel);
    bar.setStyle(&style);
    bar.setDrawBase(false);
    bar.setExpanding(false);
    bar.setBackgroundRole(QPalette::Window);
    bar.setAutoFillBackground(true);
    for (const char* title : {"持仓", "资金流水 Flow", "Third"})
        bar.addTab(QString::fromUtf8(title));
    bar.setGeometry(0, 0, 290, bar.sizeHint().height());
}

// The kept picture has the pixels of the strip drawn by QTabBar, first and from the cache, and after each
// change of what it shows; from the cache no tab is drawn.
TEST_F(CachedTabBarTest, ThePictureIsTheStripsOwnAndIsDrawnOnce) {
    // Before the strips, which draw with it until they go.
    TabCountingStyle counting;
    const std::vector<std::function<void(QTabBar&)>> changes = {
        [](QTabBar&) {},
        [](QTabBar& bar) { bar.setCurrentIndex(1); },
        [](QTabBar& bar) { bar.setCurrentIndex(2); },
        [](QTabBar& bar) { bar.setTabText(1, QStringLiteral("出金 Out")); },
        [](QTabBar& bar) { bar.setTabTextColor(0, QColor(220, 60, 60)); },
        [](QTabBar& bar) { bar.setTabEnabled(2, false); },
        [](QTabBar& bar) { bar.setEnabled(false); },
        [](QTabBar& bar) {
            QFont font = bar.font();
            font.setPixelSize(17);
            bar.setFont(font);
            bar.resize(bar.sizeHint().width(), bar.sizeHint().height());
        },
        [](QTabBar& bar) { bar.resize(200, bar.height()); },
    };
    QWidget plainPanel;
    QTabBar plain;
    setUp(plain, plainPanel, counting);
    QWidget cachedPanel;
    CachedTabBar cached;
    setUp(cached, cachedPanel, counting);
    for (size_t change = 0; change < changes.size(); ++change) {
        changes[change](plain);
        changes[change](cached);
        const QImage expected = pixelsOf(plainPanel);
        EXPECT_EQ(pixelsOf(cachedPanel), expected) << "drawn, change " << change;
        const int before = counting.drawn;
        EXPECT_EQ(pixelsOf(cachedPanel), expected) << "from the cache, change " << change;
        EXPECT_EQ(counting.drawn, before) << "change " << change;
    }
    // A strip made again with the same tabs, as in a window opened again, is drawn from the cache.
    {
        QWidget againPanel;
        CachedTabBar again;
        setUp(again, againPanel, counting);
        QWidget firstPanel;
        QTabBar first;
        setUp(first, firstPanel, counting);
        const QImage expected = pixelsOf(firstPanel);
        const int before = counting.drawn;
        EXPECT_EQ(pixelsOf(againPanel), expected);
        EXPECT_EQ(counting.drawn, before);
    }
    // Without a fill of its own the strip is drawn in place at every paint.
    cached.setAutoFillBackground(false);
    plain.setAutoFillBackground(false);
    const QImage expected = pixelsOf(plainPanel);
    const int before = counting.drawn;
    EXPECT_EQ(pixelsOf(cachedPanel), expected);
    EXPECT_GT(counting.drawn, before);
}

}  // namespace
}  // namespace kq::test
