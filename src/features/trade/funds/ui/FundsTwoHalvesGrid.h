#pragma once

#include <Qt>

#include <vector>

class QGridLayout;
class QWidget;

namespace kq {

// A form's grid of two halves side by side, the left in columns 0 to 2 and the right in 4 to 6, over a last
// row of buttons. Where the pane is narrower than the halves side by side (the trading window at 1024
// points), the right half's rows go under the left half's, in its columns, and the buttons under them.
// Main thread.
class FundsTwoHalvesGrid {
public:
    static constexpr int kRightColumn = 4;

    explicit FundsTwoHalvesGrid(QGridLayout* grid) : m_grid(grid) {}

    // A control at its place in the two halves side by side; the buttons' row is the last of all.
    void add(QWidget* widget, int row, int column, int rowSpan = 1, int columnSpan = 1,
             Qt::Alignment align = {});
    // Lays the controls out side by side or stacked; the row the buttons took.
    int arrange(bool stacked);
    bool isStacked() const { return m_stacked; }

private:
    struct Cell {
        QWidget* widget;
        int row;
        int column;
        int rowSpan;
        int columnSpan;
        Qt::Alignment align;
    };

    QGridLayout* m_grid;
    std::vector<Cell> m_cells;
    bool m_stacked = false;
};

}  // namespace kq
