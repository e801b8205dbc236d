#pragma once

#include <QColor>

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The theme colours of the cells of one paint, by key. A page of cells names a handful of keys some 1,800
// times, and each look-up through the theme tables costs more than drawing the cell's text; the table
// forgets them at every paint, so a change of skin shows at the next one. Main thread.
class QuoteCellColors {
public:
    const QColor& colorWithName(std::string_view key);
    void clear() { m_colors.clear(); }

private:
    std::vector<std::pair<std::string, QColor>> m_colors;
};

}  // namespace kq
