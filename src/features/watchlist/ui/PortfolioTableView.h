#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QStyleOptionViewItem>

#include <cstdint>
#include <functional>
#include <vector>

class QMimeData;

namespace kq {

class PortfolioTableView;

// May refuse a click before the table handles it, and hears which row an
// accepted click was on.
class ExtendedTableViewDelegate {
public:
    virtual ~ExtendedTableViewDelegate() = default;
    // `row` -1: the click is on no row.
    virtual bool shouldClickedRow(PortfolioTableView* /*tableView*/, int64_t /*row*/) { return true; }
    virtual void didClickedRow(PortfolioTableView* /*tableView*/, int64_t /*row*/) {}
};

// A list of rows of one height drawn by itself: no item view, model, header or selection model. It
// behaves as a header-less one-column table view with its rows selected whole and extended selection:
// the alternating row panels in the style and palette, a press, Shift and Ctrl clicks, the arrow and
// page keys and Ctrl+A select as there, a press on an empty place clears, a selected row dragged
// carries `dragData` and drops land between rows; it scrolls by whole rows. An extended delegate may
// refuse a mouse click before it reaches the table (no selection change, no drag), and hears the row of
// every click that went through.
class PortfolioTableView : public QAbstractScrollArea {
public:
    // A drag this close to the top or bottom edge scrolls the rows, a step every so often.
    static constexpr int kAutoScrollMargin = 16;
    static constexpr double kAutoScrollSeconds = 0.15;

    explicit PortfolioTableView(QWidget* parent = nullptr);
    ~PortfolioTableView() override;

    // Draws a row over its panel (the alternating colour), in the option's rectangle and state.
    std::function<void(QPainter& painter, const QStyleOptionViewItem& option, int row)> paintRow;
    // The selected rows changed (not at a reload, which drops them silently).
    std::function<void()> onSelectionChanged;
    // What a drag of `rows` (ascending) carries; null: no drag starts.
    std::function<QMimeData*(const std::vector<int>& rows)> dragData;
    // Whether `data` may land before `row` (0 to the count), -1 outside the rows; and the drop itself.
    std::function<bool(const QMimeData* data, int row)> canDrop;
    std::function<bool(const QMimeData* data, int row)> drop;
    // The types a drag must carry to be looked at.
    QStringList dropTypes;
    // A row's text, for the keyboard search and a copy.
    std::function<QString(int row)> rowText;
    // What a row says to assistive tools: all it shows; the row's text when unset.
    std::function<QString(int row)> spokenText;
    QString spokenTextOf(int row) const {
        return spokenText ? spokenText(row) : rowText ? rowText(row) : QString();
    }
    bool speaks() const { return spokenText || rowText; }

    ExtendedTableViewDelegate* extendDelegate() const { return m_extendDelegate; }
    void setExtendDelegate(ExtendedTableViewDelegate* delegate) { m_extendDelegate = delegate; }
    // Whether the paint under way covers all of `rect` (viewport coordinates); false outside a paint.
    bool paintsWhole(const QRect& rect) const;

    void setRowHeight(int height);
    int rowHeight() const { return m_rowHeight; }
    // The rows were read again, `count` of them: the selection and the current row are dropped without
    // a notice, as a view's are when its model is reset.
    void reload(int count);
    int rowCount() const { return m_rowCount; }

    // Ascending.
    std::vector<int> selectedRows() const;
    bool isRowSelected(int row) const;
    // Selects `row` alone and makes it current, bringing it into view; out of range: nothing.
    void selectRow(int row);
    // Adds `row` to the selection or takes it out.
    void setRowSelected(int row, bool selected);
    void clearSelection();
    int currentRow() const { return m_current; }

    // In the viewport's coordinates, also for a row out of view; empty for no row.
    QRect rowRect(int row) const;
    // -1 below the rows or above the first.
    int rowAt(int viewportY) const;
    void scrollToTop();
    // The row into view: at the top, or only as far as it takes.
    void scrollToRow(int row, bool atTop);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Selects `from` to `to` (either order) and nothing else when `clear`, else adds them.
    void selectRange(int from, int to, bool clear);
    void setSelection(std::vector<char> selection);
    void setCurrent(int row, bool bringIntoView);
    void updateRow(int row);
    void updateScrollBars();
    void keyboardSearch(const QString& text);
    void startDrag();
    // Where a drop at `at` lands: before which row, -1 outside the rows; and the indicator's line.
    int dropRowAt(const QPoint& at, QRect* indicator) const;
    bool mayDrop(const QMimeData* data) const;
    void endDragOver();
    bool nearAnEdge(const QPoint& at) const;
    void autoScroll();
    void stopAutoScroll();

    ExtendedTableViewDelegate* m_extendDelegate = nullptr;
    QRegion m_paintRegion;  // of the paint under way
    int m_rowCount = 0;
    int m_rowHeight = 30;
    std::vector<char> m_selected;
    int m_current = -1;
    // Where a Shift selection reaches from.
    int m_anchor = -1;
    int m_pressedRow = -1;
    QPoint m_pressedAt;
    uint64_t m_pressScroll = 0;
    // A press on a selected row without modifiers selects it alone at the release, so that a drag can
    // carry the whole selection.
    bool m_selectOnRelease = false;
    bool m_mayDrag = false;
    // A left press on an empty place sweeping over rows, and the selection it found.
    bool m_sweeping = false;
    std::vector<char> m_sweepBase;
    QString m_typed;
    QElapsedTimer m_typedAt;
    bool m_dragOver = false;
    QRect m_dropIndicator;
    QPoint m_dragAt;
    uint64_t m_autoScroll = 0;
    int m_autoScrollStep = 0;
};

}  // namespace kq
