#include "ui/QuoteCellColors.h"

#include "ui/ThemeColors.h"

namespace kq {

const QColor& QuoteCellColors::colorWithName(std::string_view key) {
    // A few keys: a linear search beats hashing them.
    for (const auto& [name, color] : m_colors) {
        if (name == key) {
            return color;
        }
    }
    m_colors.emplace_back(std::string(key), ThemeColors::colorWithName(key));
    return m_colors.back().second;
}

}  // namespace kq
