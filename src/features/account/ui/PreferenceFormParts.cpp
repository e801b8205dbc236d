/*
 * Makes themed labels and filled pop-ups for the preference forms and recolours existing widgets.
 * The makers return unique_ptr, so the caller must hand each control to a parent.
 */
#include "features/account/ui/PreferenceFormParts.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QComboBox>
#include <QLabel>

namespace kq {

std::unique_ptr<QLabel> preferenceLabel(std::string_view key, std::string_view colorKey) {
    auto label = std::make_unique<QLabel>(localizedText(key));
    paintPreferenceLabel(label.get(), ThemeColors::colorWithName(colorKey));
    return label;
}

std::unique_ptr<QComboBox> preferencePopUp(std::initializer_list<std::string_view> itemKeys) {
    auto popUp = std::make_unique<QComboBox>();
    for (const std::string_view key : itemKeys)
        popUp->addItem(localizedText(key));
    popUp->setMinimumWidth(140);
    return popUp;
}

void paintPreferenceLabel(QLabel* label, const QColor& color) {
    // Works on a copy of the label's palette, so its other colours are kept.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void paintPreferenceBackground(QWidget* view) {
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    view->setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the palette change
    // would not show.
    view->setAutoFillBackground(true);
}

}  // namespace kq
