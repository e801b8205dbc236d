/*
 * Checks that the theme's colours reach the screen, by setting a skin, painting a real widget and
 * comparing single pixels with the same key read from the test skin. The first tests cover lookup
 * by name and by value; the later ones cover what is built from those colours: row colours, the
 * application palette and the scroll bar style sheet. Palette and sheet are made from the skin in
 * force at the time, so tests set the skin first and install them again after each change. Tests
 * that alter application-wide state put it back before they end.
 */
#include "ui/ThemeColors.h"

#include "ScreenTest.h"
#include "foundation/Preferences.h"
#include "foundation/ThemeColor.h"
#include "ui/KQMyScroller.h"
#include "ui/SkinScrollBars.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

namespace kq {
namespace {

// Paints three bands in colours it asks for at paint time, as a quote cell does.
class ValueBands : public QWidget {
public:
    ValueBands() { resize(90, 30); }

protected:
    // The colours are looked up anew at each paint, so a grab shows the skin and the rise and fall
    // setting in force at that moment. The bands are 30 wide, which puts their centres at x = 15,
    // 45 and 75.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, 30, 30, ThemeColors::colorWithValue(1.25f));
        painter.fillRect(30, 0, 30, 30, ThemeColors::colorWithValue(-0.5f));
        painter.fillRect(60, 0, 30, 30, ThemeColors::colorWithValue(0.0f));
    }
};

class ThemeColorsTest : public test::ScreenTest {};

TEST_F(ThemeColorsTest, TestSkinGivesEveryKeyItsOwnColourInEveryTable) {
    std::set<QRgb> seen;
    for (int64_t skin : {0, 1, 2}) {
        settings().setSkinType(skin);
        for (std::string_view key : ThemeColor::themeKeys()) {
            const QColor expected = skinColor(key, skin);
            ASSERT_TRUE(expected.isValid())
                << "the test skin lacks " << key << ": run fixtures/make_test_skin.py";
            EXPECT_EQ(ThemeColors::colorWithName(key).rgb(), expected.rgb()) << key << " in skin " << skin;
            seen.insert(expected.rgb());
        }
    }
    // The set drops duplicates, so its size equals three times the number of keys only if no
    // colour occurs twice. That is what gives the comparisons above their force: a lookup under
    // the wrong key or in the wrong skin cannot match by chance.
    EXPECT_EQ(seen.size(), 3 * ThemeColor::themeKeys().size());
}

TEST_F(ThemeColorsTest, PaintedRiseAndFallShowTheConventionsKeys) {
    for (int64_t skin : {0, 1, 2}) {
        for (bool greenUp : {false, true}) {
            settings().setSkinType(skin);
            settings().setGreenUP(greenUp);
            ValueBands bands;
            const QImage image = bands.grab().toImage();
            // The setting swaps the two keys and nothing else; the colour for zero is the same
            // under both conventions.
            const QColor rise = skinColor(greenUp ? "g-green" : "g-red", skin);
            const QColor fall = skinColor(greenUp ? "g-red" : "g-green", skin);
            EXPECT_EQ(image.pixelColor(15, 15).rgb(), rise.rgb())
                << "skin " << skin << ", green up " << greenUp;
            EXPECT_EQ(image.pixelColor(45, 15).rgb(), fall.rgb())
                << "skin " << skin << ", green up " << greenUp;
            EXPECT_EQ(image.pixelColor(75, 15).rgb(), skinColor("g-appColor", skin).rgb()) << "skin " << skin;
        }
    }
}

TEST_F(ThemeColorsTest, AlternatingRowsPaintPortfolioAlterFirst) {
    for (int64_t skin : {0, 2}) {
        settings().setSkinType(skin);
        QStandardItemModel model(4, 2);
        QTableView table;
        table.setModel(&model);
        table.setAlternatingRowColors(true);
        table.setShowGrid(false);
        table.resize(300, 200);
        ThemeColors::applyAlternatingRowColors(&table);
        // The viewport is grabbed rather than the table, so the picture has no headers or frame
        // and the row and column positions below apply to it directly.
        const QImage image = table.viewport()->grab().toImage();
        for (int row = 0; row < 4; ++row) {
            const int y = table.rowViewportPosition(row) + table.rowHeight(row) / 2;
            const QColor expected = skinColor(row % 2 == 0 ? "portfolio-alter" : "g-background1", skin);
            EXPECT_EQ(image.pixelColor(table.columnViewportPosition(1) + 10, y).rgb(), expected.rgb())
                << "row " << row << ", skin " << skin;
        }
    }
}

TEST_F(ThemeColorsTest, FixedAndDerivedColours) {
    EXPECT_EQ(ThemeColors::colorTradeBuySellWithValue(1), QColor(237, 78, 70));
    EXPECT_EQ(ThemeColors::colorTradeBuySellWithValue(2), QColor(48, 143, 255));
    // Only 1 and 2 have fixed colours; 0 falls back to the skin's text colour.
    EXPECT_EQ(ThemeColors::colorTradeBuySellWithValue(0).rgb(), skinColor("g-appColor", 0).rgb());
    EXPECT_EQ(ThemeColors::toQColor(Preferences::getColourWithInOutFlag(1, 500000, 20)),
              QColor(253, 156, 51));
    // QColor keeps alpha as a 16-bit integer, so 0.3 comes back slightly off and needs the
    // tolerance.
    EXPECT_NEAR(ThemeColors::colorWithName("g-red", 0.3f).alphaF(), 0.3, 1e-4);

    const QColor pressed = ThemeColors::darkenColorByValue(QColor(100, 150, 200, 128), 0.12f);
    // The value is taken off as a share of the full range: 100 / 255 is about 0.392, less 0.12
    // gives 0.272. The input's alpha of 128 is not kept; the result is opaque.
    EXPECT_NEAR(pressed.redF(), 100 / 255.0 - 0.12, 1e-3);
    EXPECT_EQ(pressed.alpha(), 255);
    // 250 plus a tenth of 255 would pass the top of the range, so red stops at 255.
    EXPECT_EQ(ThemeColors::lightenColorByValue(QColor(250, 10, 10), 0.1f).red(), 255);
    EXPECT_TRUE(ThemeColors::isLightColor(QColor(230, 230, 230)));
    // Red and green at their maximum are not enough to count as light when blue is as low as 60.
    EXPECT_FALSE(ThemeColors::isLightColor(QColor(255, 255, 60)));
}

// The pixel of the image farthest from the corner's colour: the darkest or lightest stroke of the title.
QColor farthestFromCorner(const QImage& image) {
    const QColor corner = image.pixelColor(0, 0);
    QColor farthest = corner;
    int best = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - corner.red()) + std::abs(pixel.green() - corner.green()) +
                                 std::abs(pixel.blue() - corner.blue());
            if (distance > best) {
                best = distance;
                farthest = pixel;
            }
        }
    }
    return farthest;
}

TEST_F(ThemeColorsTest, PlainButtonsTakeTheSkinsTextAndBackground) {
    // The palette belongs to the whole application, so the desktop's is kept here and put back at
    // the end for the tests that run later.
    const QPalette desktop = QApplication::palette();
    for (int64_t skin : {0, 1, 2}) {
        settings().setSkinType(skin);
        ThemeColors::installSkinPalette();
        const QPalette palette = QApplication::palette();
        EXPECT_EQ(palette.color(QPalette::Window).rgb(), skinColor("g-background1", skin).rgb()) << skin;
        EXPECT_EQ(palette.color(QPalette::Base).rgb(), skinColor("g-background2", skin).rgb()) << skin;
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText).rgb(),
                  skinColor("g-appThirdColor", skin).rgb())
            << skin;

        // A flat button, as the screens' tab rows make them: its title is the skin's text colour, on the
        // skin's background.
        QPushButton button(QStringLiteral("\u65e5K \u2588"));
        button.setFlat(true);
        button.resize(80, 24);
        const QImage image = button.grab().toImage();
        EXPECT_EQ(image.pixelColor(0, 0).rgb(), skinColor("g-background1", skin).rgb()) << skin;
        EXPECT_EQ(farthestFromCorner(image).rgb(), skinColor("g-appColor", skin).rgb()) << skin;
    }
    QApplication::setPalette(desktop);
}

TEST_F(ThemeColorsTest, SkinScrollBarsShowTrackAndKnobAndStillScroll) {
    SkinScrollBars bars;
    for (int64_t skin : {0, 1, 2}) {
        settings().setSkinType(skin);
        // The sheet is text built from the current skin's colours, so it is made again after every
        // change of skin. The bar below is created afterwards and never given a sheet by hand.
        bars.setSheet(ThemeColors::scrollBarStyleSheet());
        // A knob a quarter of the track long, at the top.
        QScrollBar bar(Qt::Vertical);
        // The knob's length is 200 * 100 / (300 + 100) = 50, so rows 2 and 45 are on it and rows
        // 60 and 197 on the track. Columns 0 and 13 are the outermost of the 14, so knob and track
        // are also checked at the sides.
        bar.setRange(0, 300);
        bar.setPageStep(100);
        bar.setGeometry(300, 300, 14, 200);  // away from the pointer: the knob under it is lit
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        const QImage image = bar.grab().toImage();
        EXPECT_EQ(image.pixelColor(7, 2).rgb(), skinColor("g-appThirdColor", skin).rgb()) << skin;
        EXPECT_EQ(image.pixelColor(0, 45).rgb(), skinColor("g-appThirdColor", skin).rgb()) << skin;
        EXPECT_EQ(image.pixelColor(7, 60).rgb(), skinColor("g-background2", skin).rgb()) << skin;
        EXPECT_EQ(image.pixelColor(13, 197).rgb(), skinColor("g-background2", skin).rgb()) << skin;

        // The knob drags: half the free track is half the range. Held, it is lit.
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(7, 25));
        EXPECT_EQ(bar.grab().toImage().pixelColor(7, 2).rgb(), skinColor("g-appSecondColor", skin).rgb())
            << skin;
        // The knob can travel 200 - 50 = 150 pixels. Moving it 100 - 25 = 75 of them gives half of
        // the range, 150.
        QTest::mouseMove(&bar, QPoint(7, 100));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(7, 100));
        EXPECT_EQ(bar.value(), 150) << skin;
        // A click on the track below the knob pages down.
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(7, 190));
        EXPECT_EQ(bar.value(), 250) << skin;
    }
}

TEST_F(ThemeColorsTest, SkinScrollBarsFollowAChangeOfSkinAndKeepOwnSheets) {
    SkinScrollBars bars;
    settings().setSkinType(0);
    bars.setSheet(ThemeColors::scrollBarStyleSheet());
    QScrollBar shown(Qt::Vertical);
    shown.setGeometry(300, 300, 14, 200);
    shown.show();
    QScrollBar hidden(Qt::Vertical);
    hidden.setGeometry(320, 300, 14, 200);
    hidden.show();
    hidden.hide();
    QScrollBar own(Qt::Vertical);
    own.setStyleSheet(QStringLiteral("QScrollBar { background: #102030; }"));
    own.setGeometry(340, 300, 14, 200);
    own.show();
    // Not shown until the skin has changed, so it tests a bar first shown after the new sheet was
    // set. The others were shown before: one still visible, one hidden during the change and one
    // with its own sheet.
    QScrollBar later(Qt::Vertical);
    later.setGeometry(360, 300, 14, 200);

    settings().setSkinType(1);
    bars.setSheet(ThemeColors::scrollBarStyleSheet());
    later.show();
    hidden.show();
    for (QScrollBar* bar : {&shown, &hidden, &later}) {
        EXPECT_EQ(bar->styleSheet(), ThemeColors::scrollBarStyleSheet());
        EXPECT_EQ(bar->grab().toImage().pixelColor(7, 197).rgb(), skinColor("g-background2", 1).rgb());
    }
    // A bar that brings its own style sheet must not have it replaced, so its own background is
    // still painted after the change.
    EXPECT_EQ(own.grab().toImage().pixelColor(7, 197).rgb(), QColor(0x10, 0x20, 0x30).rgb());
}

TEST_F(ThemeColorsTest, DarkSkinsThinKnobKeepsItsTrackUnpaintedUnderTheSheet) {
    settings().setSkinType(1);
    SkinScrollBars bars;
    bars.setSheet(ThemeColors::scrollBarStyleSheet());
    // A strong red set as the view's background shows wherever the scroll bar leaves pixels
    // unpainted.
    const QColor behind(200, 0, 0);
    QWidget view;
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, behind);
    view.setPalette(palette);
    view.setAutoFillBackground(true);
    view.resize(40, 200);
    auto* bar = new KQMyScroller(Qt::Vertical, &view);  // the view owns it
    bar->setRange(0, 300);
    bar->setPageStep(100);
    bar->setGeometry(0, 0, 14, 200);
    view.setGeometry(300, 300, 40, 200);
    view.show();
    // Makes sure the skin's sheet did reach this bar; otherwise the pixel checks would say nothing
    // about how the two work together.
    ASSERT_FALSE(bar->styleSheet().isEmpty());
    const QImage image = view.grab().toImage();
    // Range and page step give a knob 50 long at the top, so row 25 crosses its middle and row 190
    // is track.
    EXPECT_EQ(image.pixelColor(7, 190).rgb(), behind.rgb());  // the track
    EXPECT_EQ(image.pixelColor(1, 25).rgb(), behind.rgb());   // beside the thin knob
    EXPECT_NE(image.pixelColor(7, 25).rgb(), behind.rgb());   // the knob
}

TEST_F(ThemeColorsTest, DarkDesktopMakesDarkModeTheFirstSkin) {
    const QPalette desktop = QGuiApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QGuiApplication::setPalette(dark);
    EXPECT_TRUE(ThemeColors::isDarkAppearance());
    ThemeColors::installDarkAppearanceProvider();
    // The desktop's palette is back before any setting is read, so on a light desktop the dark
    // answer has to be the one found when the provider was installed.
    QGuiApplication::setPalette(desktop);

    // Starts from a settings file of its own, so no skin chosen earlier can stand in for the first
    // default.
    UserDefaults fresh(m_dir / "fresh.plist");
    AppSetting::resetForTesting(&fresh);
    EXPECT_EQ(settings().skinType(), AppSetting::kSkinDarkMode);
    // The provider is cleared first, so the fixture's settings are set up without it. AppSetting
    // must be moved off the local defaults before they go out of scope here.
    AppSetting::setDarkAppearanceProvider({});
    AppSetting::resetForTesting(m_defaults.get());
}

}  // namespace
}  // namespace kq
