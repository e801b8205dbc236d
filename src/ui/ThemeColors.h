#pragma once

#include "foundation/ThemeColor.h"

#include <QColor>

#include <array>
#include <string_view>

class QPalette;
class QString;
class QWidget;

namespace kq {

// The theme's colours as Qt colours: the one place where a ThemeColor becomes a QColor. The rules (tables,
// skins, rise and fall) are ThemeColor's and Preferences'.
class ThemeColors {
public:
    static QColor toQColor(const ThemeColor& color);
    static ThemeColor fromQColor(const QColor& color);

    static QColor colorWithName(std::string_view key);
    static QColor colorWithName(std::string_view key, float alpha);
    static QColor colorWithValue(float value);
    static QColor colorWithValue(float value, const QColor& red, const QColor& green, const QColor& gray);
    static QColor colorTradeBuySellWithValue(int32_t side);
    static std::array<QColor, 2> controlAlternatingRowBackgroundColors();

    static QColor lightenColorByValue(const QColor& color, float amount);
    static QColor darkenColorByValue(const QColor& color, float amount);
    static bool isLightColor(const QColor& color);

    // Tables that draw alternating rows paint the first row and every second after it with "portfolio-alter"
    // and the others with "g-background1", in the current skin. Call again after a change of skin.
    static void applyAlternatingRowColors(QPalette& palette);
    static void applyAlternatingRowColors(QWidget* view);
    // For every item view of the application.
    static void installAlternatingRowColors();

    // The application palette in the current skin's colours. Plain Qt controls draw their titles, texts and
    // fields from the palette; left as the desktop's, a dark skin would show the desktop's dark text on its
    // own dark backgrounds. Call again after a change of skin, before installAlternatingRowColors(), which
    // starts from the item views' palette.
    static QPalette skinPalette();
    static void installSkinPalette();

    // The scroll bars in the skin's flat colours: a track in "g-background2", a knob in "g-appThirdColor"
    // ("g-appSecondColor" under the pointer and while dragged), no arrow buttons. Opaque flat fills keep a
    // bar's repaint on the raster engine's rectangle fill: the desktop style's gradients and outlines are
    // span fills, which Qt hands to its thread pool and waits for.
    static QString scrollBarStyleSheet();

    // Everything the application takes from the current skin beyond the colours its own views read: the
    // palette, the item views' alternating rows and the scroll bars' sheet. At start and after a change of
    // skin.
    static void installSkin();

    // The desktop's appearance is dark: its window colour is darker than its text.
    static bool isDarkAppearance();
    // Tells the settings what the desktop looks like now, so that a first start on a dark desktop chooses
    // dark mode. Main thread; the answer is taken now, since the settings may load on any thread.
    static void installDarkAppearanceProvider();
};

}  // namespace kq
