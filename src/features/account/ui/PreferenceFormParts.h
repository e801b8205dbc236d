#pragma once

#include <QColor>
#include <QString>

#include <initializer_list>
#include <memory>
#include <string_view>

class QComboBox;
class QLabel;
class QWidget;

namespace kq {

// Controls the preference panes and the quick setup share: a label in a theme colour and a pop-up whose
// item index is the stored value.
std::unique_ptr<QLabel> preferenceLabel(std::string_view key, std::string_view colorKey = "g-appColor");
std::unique_ptr<QComboBox> preferencePopUp(std::initializer_list<std::string_view> itemKeys);
void paintPreferenceLabel(QLabel* label, const QColor& color);
// Fills the view with "g-background1".
void paintPreferenceBackground(QWidget* view);

}  // namespace kq
