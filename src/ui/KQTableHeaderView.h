#pragma once

#include "ui/TableColumn.h"

#include <QHeaderView>

#include <vector>

namespace kq {

// The header of the self-drawn tables: one KQMyHeaderCell per column, each column held between its own
// minimum and maximum width when the user drags it; a title cut at its end shows whole as a tooltip.
// Horizontal only. Main thread only.
class KQTableHeaderView : public QHeaderView {
public:
    static constexpr int kHeight = 24;

    explicit KQTableHeaderView(QWidget* parent = nullptr);

    // Columns by logical index.
    void setColumns(std::vector<TableColumn> columns);
    const std::vector<TableColumn>& columns() const { return m_columns; }
    std::vector<TableColumn>& mutableColumns() { return m_columns; }
    TableColumn* column(int logicalIndex);
    const TableColumn* column(int logicalIndex) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // A title cut to fit its column shows whole as the column's tooltip.
    bool viewportEvent(QEvent* event) override;
    QSize sizeHint() const override;

private:
    void keepWithinLimits(int logicalIndex, int oldSize, int newSize);

    std::vector<TableColumn> m_columns;
    bool m_clamping = false;
};

}  // namespace kq
