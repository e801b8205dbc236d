#pragma once

#include "ui/FlashTracker.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/MotionBeat.h"
#include "ui/OwnerTimers.h"
#include "ui/PaintedCells.h"
#include "ui/TableColumn.h"

#include <QRegion>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kq {

class KQTableHeaderView;

// Where a quote table's rows come from: a count, and each cell filled on demand when it is painted.
class QuoteTableDataSource {
public:
    virtual ~QuoteTableDataSource() = default;
    virtual int64_t numberOfRows() const = 0;
    // Fills `cell` (a fresh one, laid out for the cell's size) for the column and row.
    virtual void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                                      int64_t row) = 0;
    // Around the filling of every cell of one row: what is the same for all of them may be worked out once
    // in between.
    virtual void willFillRow(int64_t /*row*/) {}
    virtual void didFillRow() {}
};

// The self-drawn quote table: columns named by identifier, cells painted straight from the data source
// through KQTableCellViewLayer (no item objects, no per-cell widgets), a solid grid, flashes behind changed
// cells and the themed header. Rows are 24 points high; the selection is drawn by nobody but the screens.
// Main thread only.
class QuoteTableView : public QTableView {
public:
    static constexpr int kRowHeight = 24;
    static constexpr std::string_view kBackgroundKey = "market-background0";
    static constexpr std::string_view kGridKey = "kline-frameboard";
    // The platform's not-found index, for row ranges that hold no row.
    static constexpr int64_t kNotFound = INT64_MAX;

    struct RowRange {
        int64_t location = 0;
        int64_t length = 0;
        bool operator==(const RowRange&) const = default;
    };

    explicit QuoteTableView(QuoteTableDataSource* dataSource, QWidget* parent = nullptr);
    ~QuoteTableView() override;

    KQTableHeaderView* headerView() const { return m_header; }
    void setColumns(std::vector<TableColumn> columns);
    const std::vector<TableColumn>& columns() const;
    TableColumn* column(std::string_view identifier);
    // The column's logical index; -1 when there is none.
    int columnIndex(std::string_view identifier) const;
    const std::string& columnIdentifier(int logicalIndex) const;

    // Reads the row count afresh and repaints.
    void reloadData();
    // The same, selecting the same row index again afterwards.
    void reloadDataKeepingSelection();
    // Repaints the cells without asking for the row count (values changed, rows did not).
    void refreshCells();
    // Repaints, of the rows [first, first + count) that are in view, the cells whose text, colour or mark
    // now differs from what they show (their values changed); the rest of the rows is left alone. A row is
    // compared at once the first time in a pass of the event loop, and once more before that pass paints
    // however often it was refreshed again.
    void refreshRows(int64_t first, int64_t count);
    // The yardstick of the repaint benchmarks: every change and every flash frame repaints the whole
    // viewport, as the table did before it repainted only what changed. Off by default.
    void setRepaintsWholeViewport(bool whole) { m_repaintsWholeViewport = whole; }

    // Flashes the cell behind its value in `color`; the table repaints until the flash is over.
    void flashCell(int64_t row, std::string_view identifier, const QColor& color);
    const FlashTracker& flashes() const { return m_flashes; }
    // Forgets every flash: the rows moved (a sort), so their positions mean nothing any more.
    void clearFlashes();

    // The rows of the visible rectangle: location kNotFound and length 0 while none is laid out.
    RowRange rowsInVisibleRect() const;
    // The selected row, -1 for none.
    int64_t selectedRow() const;
    // Takes the theme's colours again (after a change of skin).
    void applyTheme();

    // What the controller hears.
    std::function<void(int logicalIndex)> onHeaderClicked;
    std::function<bool(int64_t row)> shouldSelectRow;
    std::function<void(int64_t row)> onSelectionChanged;
    std::function<void(int64_t row)> onDoubleClick;
    std::function<void(int64_t row)> onReturnKey;

    QuoteTableDataSource* dataSource() const { return m_dataSource; }
    const QColor& gridColor() const { return m_gridColor; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // For a table that paints its cells itself: notes what the cell at `rect` (viewport coordinates) showed,
    // painted under `region`, so that a reload of its row repaints it only when that changes.
    void notePaintedCell(int64_t row, int column, const KQTableCellViewLayer& cell, const QRect& rect,
                         const QRegion& region);
    // After a paint: keeps the notes of the rows in view only.
    void keepPaintedCellsInView();

private:
    class Model;
    class Delegate;

    void keepRepaintingFlashes();
    // Asks for the cells of the row that differ from what they show to be repainted.
    void compareRow(int64_t row);
    // The rows refreshed again in this pass, compared now; the next refresh of a row compares it at once.
    void compareRefreshedRows();
    // The viewport rectangle of a cell, empty when it is not in view.
    QRect cellRect(int64_t row, int column) const;

    QuoteTableDataSource* m_dataSource;  // the controller, which owns this table
    KQTableHeaderView* m_header;         // owned as a child
    Model* m_model;                      // owned as a child
    Delegate* m_delegate;                // owned as a child
    FlashTracker m_flashes;
    PaintedCells m_painted;
    KQTableCellViewLayer m_refill;               // reused by every cell a row reload compares
    std::unordered_set<int64_t> m_comparedRows;  // in this pass of the event loop
    std::vector<int64_t> m_refreshedRows;        // refreshed again since, to compare before the pass paints
    bool m_comparePosted = false;
    QRegion m_paintRegion;  // of the paint under way through the item view's cell pass
    QColor m_gridColor;
    MotionBeat::Id m_frameTimer = 0;      // on the views' shared flash beat while a flash runs
    Clock::TimePoint m_lastFlashFrame{};  // the flashes running then are repainted at the next frame
    bool m_repaintsWholeViewport = false;
};

}  // namespace kq
