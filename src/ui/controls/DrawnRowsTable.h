#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVariant>

#include <functional>
#include <vector>

class QAbstractItemModel;
class QStyle;

namespace kq {

// One column of a drawn table: its header title and look, and its width.
struct DrawnColumn {
    QString title;
    int width = 100;
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    // Invalid: the header palette's button text.
    QColor titleColor;
    QIcon icon;

    bool operator==(const DrawnColumn& other) const {
        return title == other.title && width == other.width && titleAlignment == other.titleAlignment &&
               titleColor == other.titleColor && icon.cacheKey() == other.icon.cacheKey();
    }
};

// What one cell shows.
struct DrawnCell {
    QString text;
    // Invalid: the palette's text colour; the font: the table's.
    QColor color;
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor background;
};

// A table of rows under a header, drawn by itself from a column list and a row source: no item view, no
// header widget, no model or selection model. It draws what a plain table view with its rows selected
// whole draws in the same style and palette (the header sections, the alternating rows, the grid, the
// selected row, the elided texts) and scrolls by whole rows and columns as such a view does. The header
// and the scroll bars take `setPartsStyle` and `setPartsPalette`; the rows take the widget's own.
class DrawnRowsTable : public QAbstractScrollArea {
public:
    explicit DrawnRowsTable(QWidget* parent = nullptr);

    // An alignment as item models hand it: a flag value or a plain number.
    static Qt::Alignment alignmentOf(const QVariant& value);
    // A model's header titles and cells as a table view reads them: the display, foreground, font,
    // alignment, background and decoration roles.
    static std::vector<DrawnColumn> headerTitlesOf(const QAbstractItemModel& model, int columns);
    static DrawnCell cellOf(const QAbstractItemModel& model, int row, int column);

    // The rows: how many, and what a cell shows.
    std::function<int()> rowCountSource;
    std::function<DrawnCell(int row, int column)> cellSource;
    // Draws a cell's content over its background itself; false leaves it to the table.
    std::function<bool(QPainter& painter, const QStyleOptionViewItem& option, int row, int column)> paintCell;
    // A left-button release in a cell; true takes it (no row click follows).
    std::function<bool(int row, int column, const QPoint& atInViewport)> releaseInCell;
    std::function<void(int row)> onRowClicked;
    std::function<void(int row)> onRowDoubleClicked;
    std::function<void(int column)> onHeaderClicked;

    void setColumns(std::vector<DrawnColumn> columns);
    const std::vector<DrawnColumn>& columns() const { return m_columns; }
    // Titles, colours and icons again, the widths kept; the header is measured again only when a title or
    // icon changed.
    void setHeaderTitles(const std::vector<DrawnColumn>& columns);
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    // The width `column` takes to show each row's text on one line within a cell's margins.
    int widthOfCells(int column) const;
    // Widens `column` to widthOfCells() where it is narrower; never narrows it. For a column of names, which
    // a fixed width cuts.
    void widenColumnToCells(int column);
    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    // The header marks the sections of the selected row (all of them, rows being selected whole) as a
    // table view's header does when it highlights sections.
    void setHighlightSections(bool highlight);
    void setPartsStyle(QStyle* style);
    void setPartsPalette(const QPalette& palette);

    // The rows were read again: the selection is dropped, as a view's is when its model is reset.
    void reload();
    // Some rows' texts or colours changed.
    void updateRows();
    // The texts or colours of the cells from `firstColumn` to `lastColumn` in the rows from `firstRow` to
    // `lastRow` changed: only they are repainted.
    void updateCells(int firstRow, int firstColumn, int lastRow, int lastColumn);
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    DrawnCell cell(int row, int column) const;

    int selectedRow() const { return m_selected; }
    // The column of the cell last pressed.
    int currentColumn() const { return m_currentColumn; }
    // Out of range: no row selected.
    void selectRow(int row);
    void clearSelection() { selectRow(-1); }
    void scrollToRow(int row);

    int headerHeight() const { return m_headerHeight; }
    // In the viewport's coordinates, without the grid line: outside the viewport for a cell scrolled out of
    // view, empty for no such cell.
    QRect cellRect(int row, int column) const;
    // In the table's own coordinates.
    QRect headerSectionRect(int column) const;
    int rowAt(int viewportY) const;
    int columnAt(int viewportX) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintHeader(QPainter& painter, const QRect& dirty);
    void drawHeader(QPainter& painter, const QRect& header, const QRect& area);
    QString headerStripKey(const QPainter& painter, const QRect& header) const;
    QStyle::State sectionState(int column) const;
    void paintRows(QPainter& painter, const QStyleOptionViewItem& base, const QRect& area);
    void paintRow(QPainter& painter, const QStyleOptionViewItem& base, int row, int y, int left, int right);
    void measureHeader();
    void updateScrollBars();
    int columnX(int column) const;
    int contentRight() const;
    int headerSectionAt(const QPoint& atInTable) const;
    void headerPressEvent(QMouseEvent* event);
    void headerReleaseEvent(QMouseEvent* event);

    std::vector<DrawnColumn> m_columns;
    int m_rowCount = 0;
    int m_rowHeight = 24;
    int m_headerHeight = 0;
    int m_selected = -1;
    int m_pressedRow = -1;
    // The column of the cell last pressed: a focused table frames it in the selected row.
    int m_currentColumn = 0;
    int m_pressedSection = -1;
    bool m_releaseOfDoubleClick = false;
    bool m_highlightSections = false;
    QStyle* m_partsStyle = nullptr;
    QPalette m_partsPalette;
};

}  // namespace kq
