#pragma once

#include <QWidget>

#include <vector>

namespace kq {

// A form's row of groups of controls (a deposit's date and its time), each group a few cells (a pop-up and
// its unit): all in one row where the row's width holds them, else each group from a row of its own, its
// cells running on to the next row where even one group is too wide (the narrow pane of a 1024-point window
// beside its scroll bar). Main thread.
class FundsWrappingRow : public QWidget {
public:
    static constexpr int kSpacing = 6;

    FundsWrappingRow(std::vector<std::vector<QWidget*>> groups, QWidget* parent);

    // All in one row.
    QSize sizeHint() const override;
    // The widest cell, each on a row of its own.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    bool wraps() const { return width() < sizeHint().width(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight() const;
    // Places the cells in `width` (only counts the rows without `place`); the number of rows.
    int flow(int width, bool place) const;

    std::vector<std::vector<QWidget*>> m_groups;
};

}  // namespace kq
