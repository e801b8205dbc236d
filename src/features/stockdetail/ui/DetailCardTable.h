#pragma once

#include "features/stockdetail/ui/StockDetailOfContributionView_TableRowView.h"
#include "ui/TableColumn.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QScrollBar;

namespace kq {

class AppSetting;

// The self-drawn table of the stock page's small cards: a header of KQMyHeaderCell sections, fixed-height
// rows on "g-background1" with "g-seperator" grid lines, the shared row view's selection, and a vertical
// scroller that shows only while rows overflow. A click on a row selects it; nothing else happens.
class DetailCardTable : public QWidget {
public:
    static constexpr int kHeaderHeight = 23;
    static constexpr int kScrollerWidth = 10;

    struct Cell {
        QString text;
        std::string colorKey = "g-appColor";
    };
    struct DataSource {
        std::function<int()> rowCount;
        std::function<Cell(int row, const std::string& identifier)> cell;
    };

    // Selects in the skin of `setting`, which outlives the table.
    DetailCardTable(int rowHeight, const AppSetting& setting, QWidget* parent = nullptr);

    void setColumns(std::vector<TableColumn> columns, std::vector<Qt::Alignment> cellAlignments);
    std::vector<TableColumn>& columns() { return m_columns; }
    void setDataSource(DataSource source) { m_source = std::move(source); }
    void setHeaderClicked(std::function<void(const std::string& identifier)> action) {
        m_headerClicked = std::move(action);
    }
    void reloadData();

    int rowHeight() const { return m_rowHeight; }
    int selectedRow() const { return m_selected; }
    // The rows that intersect the visible part: first row and count (location -1: none, before layout).
    std::pair<int64_t, int64_t> rowsInRect() const;
    QScrollBar* verticalScroller() const { return m_scroller; }
    // The whole text of a cell or header title cut at `point`, which a pointer resting there shows; empty
    // where the text shows whole.
    QString toolTipAt(const QPoint& point) const;
    // Wheel steps outside a drag of the scroller.
    void setWheelScrolled(std::function<void()> action) { m_wheelScrolled = std::move(action); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int columnAt(int x) const;
    QRect columnFrame(int column) const;
    // Where a cell's text is drawn in `frame` of its column and row.
    static QRect textRect(const QRect& frame);
    void updateScroller();

    int m_rowHeight;
    const AppSetting& m_setting;
    std::vector<TableColumn> m_columns;
    std::vector<Qt::Alignment> m_alignments;
    DataSource m_source;
    std::function<void(const std::string&)> m_headerClicked;
    std::function<void()> m_wheelScrolled;
    StockDetailOfContributionView_TableRowView m_rowView;
    QScrollBar* m_scroller = nullptr;
    int m_selected = -1;
};

}  // namespace kq
