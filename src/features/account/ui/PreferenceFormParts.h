#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <string_view>

class QComboBox;
class QLabel;

namespace kq {

// The layout of `view`, which owns it.
template <typename Layout>
Layout* preferenceLayout(QWidget* view) {
    auto layout = std::make_unique<Layout>();
    Layout* installed = layout.get();
    view->setLayout(layout.release());
    return installed;
}

// Controls the preference panes and the quick setup share: a label in a theme colour and a pop-up whose
// item index is the stored value.
std::unique_ptr<QLabel> preferenceLabel(std::string_view key, std::string_view colorKey = "g-appColor");
std::unique_ptr<QComboBox> preferencePopUp(std::initializer_list<std::string_view> itemKeys);
void paintPreferenceLabel(QLabel* label, const QColor& color);
// Fills the view with "g-background1".
void paintPreferenceBackground(QWidget* view);

}  // namespace kq
