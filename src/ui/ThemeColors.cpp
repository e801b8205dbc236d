/*
 * Converts between ThemeColor and QColor and puts the current skin's colours into Qt's
 * application-wide palettes and style sheet. The colour methods hand the work to ThemeColor and
 * convert only at the edges. installSkin applies the application palette first, then the item
 * views' row colours on top of it, then the scroll bars. The colours are read at the moment of
 * each call and copied into the palettes, so a later change of skin shows only after installing
 * again. The dark appearance check reads the same application palette that installSkinPalette
 * replaces.
 */
#include "ui/ThemeColors.h"

#include "foundation/AppSetting.h"
#include "ui/SkinScrollBars.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace kq {

QColor ThemeColors::toQColor(const ThemeColor& color) {
    return QColor::fromRgbF(static_cast<float>(color.red()), static_cast<float>(color.green()),
                            static_cast<float>(color.blue()), static_cast<float>(color.alpha()));
}

ThemeColor ThemeColors::fromQColor(const QColor& color) {
    // A QColor may hold another model such as HSV; it is brought to RGB first so that the four
    // components read below belong to one model.
    const QColor rgb = color.toRgb();
    return ThemeColor(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

QColor ThemeColors::colorWithName(std::string_view key) {
    return toQColor(ThemeColor::colorWithName(key));
}

QColor ThemeColors::colorWithName(std::string_view key, float alpha) {
    return toQColor(ThemeColor::colorWithName(key, alpha));
}

QColor ThemeColors::colorWithValue(float value) {
    return toQColor(ThemeColor::colorWithValue(value));
}

// The three given colours make a round trip through ThemeColor, so that the choice among them for
// a value stays in one place.
QColor ThemeColors::colorWithValue(float value, const QColor& red, const QColor& green, const QColor& gray) {
    return toQColor(ThemeColor::colorWithValue(value, fromQColor(red), fromQColor(green), fromQColor(gray)));
}

QColor ThemeColors::colorTradeBuySellWithValue(int32_t side) {
    return toQColor(ThemeColor::colorTradeBuySellWithValue(side));
}

std::array<QColor, 2> ThemeColors::controlAlternatingRowBackgroundColors() {
    const auto colors = ThemeColor::controlAlternatingRowBackgroundColors();
    return {toQColor(colors[0]), toQColor(colors[1])};
}

QColor ThemeColors::lightenColorByValue(const QColor& color, float amount) {
    return toQColor(fromQColor(color).lightenColorByValue(amount));
}

QColor ThemeColors::darkenColorByValue(const QColor& color, float amount) {
    return toQColor(fromQColor(color).darkenColorByValue(amount));
}

bool ThemeColors::isLightColor(const QColor& color) {
    return fromQColor(color).isLightColor();
}

void ThemeColors::applyAlternatingRowColors(QPalette& palette) {
    // Qt paints even rows (the first is row 0) with Base and odd rows with AlternateBase.
    const auto colors = controlAlternatingRowBackgroundColors();
    // All three groups are set, so the stripes stay the same when the window loses focus or the
    // view is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colors[0]);
        palette.setColor(group, QPalette::AlternateBase, colors[1]);
    }
}

void ThemeColors::applyAlternatingRowColors(QWidget* view) {
    if (!view) {
        return;
    }
    // palette() gives the view's current colours, so the roles other than the two row colours are
    // carried over unchanged.
    QPalette palette = view->palette();
    applyAlternatingRowColors(palette);
    view->setPalette(palette);
}

void ThemeColors::installAlternatingRowColors() {
    // Only for item views: text fields paint Base too and keep the desktop's.
    QPalette palette = QApplication::palette("QAbstractItemView");
    applyAlternatingRowColors(palette);
    QApplication::setPalette(palette, "QAbstractItemView");
}

QPalette ThemeColors::skinPalette() {
    const QColor text = colorWithName("g-appColor");
    const QColor window = colorWithName("g-background1");
    const QColor field = colorWithName("g-background2");
    const QColor raised = colorWithName("g-background3");
    // This constructor fills all the groups from a button and a window colour, which leaves no
    // role without a colour; the loop then replaces the roles the skin names.
    QPalette palette(colorWithName("g-background2"), window);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::Base, field);
        palette.setColor(group, QPalette::AlternateBase, raised);
        palette.setColor(group, QPalette::Button, field);
        palette.setColor(group, QPalette::ToolTipBase, raised);
        palette.setColor(group, QPalette::ToolTipText, text);
        palette.setColor(group, QPalette::PlaceholderText, colorWithName("g-appSecondColor"));
        // The quote lists' selection: their coloured figures stay readable on it.
        palette.setColor(group, QPalette::Highlight, colorWithName("market-selectionFillColor"));
        palette.setColor(group, QPalette::HighlightedText, text);
        palette.setColor(group, QPalette::Link, colorWithName("g-blue"));
        // The style's bevels and frames.
        palette.setColor(group, QPalette::Light, lightenColorByValue(raised, 0.08f));
        palette.setColor(group, QPalette::Midlight, raised);
        palette.setColor(group, QPalette::Mid, colorWithName("g-seperator"));
        // Both shades start from the window colour, with Shadow darkened by 0.2 against 0.08 for
        // Dark, while Light above starts from the raised colour.
        palette.setColor(group, QPalette::Dark, darkenColorByValue(window, 0.08f));
        palette.setColor(group, QPalette::Shadow, darkenColorByValue(window, 0.2f));
        // Only the three text roles below are dimmed in the disabled group; tool tip and
        // highlighted text keep the full text colour there.
        const QColor groupText = group == QPalette::Disabled ? colorWithName("g-appThirdColor") : text;
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(group, role, groupText);
        }
    }
    return palette;
}

void ThemeColors::installSkinPalette() {
    QApplication::setPalette(skinPalette());
}

// name() writes a colour as #rrggbb without its alpha, which is what makes the fills opaque. The
// colours become part of the returned string, so a sheet built under one skin keeps that skin's
// colours and has to be built again for another.
QString ThemeColors::scrollBarStyleSheet() {
    // As thick as the desktop style's bars, so that no layout moves; the knob no shorter than a row.
    return QStringLiteral(
               "QScrollBar { background: %1; border: none; margin: 0; }"
               "QScrollBar:vertical { width: 14px; }"
               "QScrollBar:horizontal { height: 14px; }"
               "QScrollBar::handle { background: %2; border: none; }"
               "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %3; }"
               "QScrollBar::handle:vertical { min-height: 20px; }"
               "QScrollBar::handle:horizontal { min-width: 20px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { border: none; background: none; "
               "width: 0; height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(colorWithName("g-background2").name(), colorWithName("g-appThirdColor").name(),
             colorWithName("g-appSecondColor").name());
}

void ThemeColors::installSkin() {
    installSkinPalette();
    // Has to follow the application palette: setting a palette without a class name overrides
    // those set for single classes, so in the other order the item views would lose their row
    // colours.
    installAlternatingRowColors();
    SkinScrollBars::install();
}

bool ThemeColors::isDarkAppearance() {
    const QPalette palette = QGuiApplication::palette();
    // Lightness runs from 0 to 255: a window at 30 with text at 220 is dark, the reverse is light,
    // and equal values count as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void ThemeColors::installDarkAppearanceProvider() {
    // Take this before installSkinPalette(): afterwards the application palette holds the skin's
    // colours, and the answer would describe the skin instead of the desktop.
    const bool dark = isDarkAppearance();
    AppSetting::setDarkAppearanceProvider([dark] { return dark; });
}

}  // namespace kq
