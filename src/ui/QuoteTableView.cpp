#include "ui/QuoteTableView.h"

#include "ui/KQBaseView.h"
#include "ui/KQTableHeaderView.h"
#include "ui/PlainTexts.h"
#include "ui/QtOwnership.h"
#include "ui/TableHelpers.h"
#include "ui/ThemeColors.h"

#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <utility>

namespace kq {

class QuoteTableView::Model : public QAbstractTableModel {
public:
    explicit Model(QuoteTableView* view) : m_view(view) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_view->m_dataSource->numberOfRows());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_view->columns().size());
    }
    // The painted text in the font it is painted in, for assistive tools and tests, and a text cut at its end
    // whole as the tooltip the view shows; painting itself goes straight to the data source.
    QVariant data(const QModelIndex& index, int role) const override {
        if ((role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::FontRole) ||
            !index.isValid()) {
            return {};
        }
        KQTableCellViewLayer cell;
        cell.setFrame(QRectF(0, 0, m_view->columnWidth(index.column()), m_view->rowHeight(index.row())));
        m_view->m_dataSource->updateQuartzCellView(cell, m_view->columnIdentifier(index.column()),
                                                   index.row());
        if (role == Qt::FontRole) {
            return cell.font();
        }
        const QString shown = cell.shownString();
        if (role == Qt::ToolTipRole) {
            if (!cell.toolTip().isEmpty()) return plainToolTip(cell.toolTip());
            return shown == cell.string() ? QVariant() : QVariant(plainToolTip(cell.string()));
        }
        return shown;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        const TableColumn* column = section >= 0 && static_cast<size_t>(section) < m_view->columns().size()
                                        ? &m_view->columns()[section]
                                        : nullptr;
        return column ? QVariant(column->title) : QVariant();
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }

private:
    QuoteTableView* m_view;
};

class QuoteTableView::Delegate : public QAbstractItemDelegate {
public:
    explicit Delegate(QuoteTableView* view) : m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect rect = option.rect;
        const QColor flash = m_view->m_flashes.colorAt(index.row(), index.column(), KQBaseView::now());
        if (flash.isValid()) {
            painter->fillRect(rect, flash);
        }
        m_cell.reset();
        m_cell.setFrame(QRectF(0, 0, rect.width(), rect.height()));
        m_view->m_dataSource->updateQuartzCellView(m_cell, m_view->columnIdentifier(index.column()),
                                                   index.row());
        m_view->notePaintedCell(index.row(), index.column(), m_cell, rect, m_view->m_paintRegion);
        // The cell draws in its own coordinates; a translation there and back is cheaper than save/restore.
        painter->translate(rect.topLeft());
        m_cell.paint(*painter);
        painter->translate(-rect.topLeft());
        // The solid grid: each cell draws its right and bottom edge.
        painter->setPen(m_view->m_gridColor);
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), kRowHeight);
    }

private:
    QuoteTableView* m_view;
    mutable KQTableCellViewLayer m_cell;  // reused by every cell painted
};

QuoteTableView::QuoteTableView(QuoteTableDataSource* dataSource, QWidget* parent)
    : QTableView(parent), m_dataSource(dataSource) {
    m_header = adoptByParent(std::make_unique<KQTableHeaderView>(), this);
    setHorizontalHeader(m_header);
    m_model = adoptByParent(std::make_unique<Model>(this), this);
    setModel(m_model);
    m_delegate = adoptByParent(std::make_unique<Delegate>(this), this);
    setItemDelegate(m_delegate);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    applyTheme();

    connect(m_header, &QHeaderView::sectionClicked, this, [this](int logical) {
        if (onHeaderClicked) {
            onHeaderClicked(logical);
        }
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (onDoubleClick && index.isValid()) {
            onDoubleClick(index.row());
        }
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (onSelectionChanged) {
            onSelectionChanged(selectedRow());
        }
    });
}

QuoteTableView::~QuoteTableView() {
    MotionBeat::leave(m_frameTimer);
    OwnerTimers::cancelAll(this);
}

void QuoteTableView::applyTheme() {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, ThemeColors::colorWithName(kBackgroundKey));
    palette.setColor(QPalette::Window, ThemeColors::colorWithName(kBackgroundKey));
    setPalette(palette);
    viewport()->setAutoFillBackground(true);
    m_gridColor = ThemeColors::colorWithName(kGridKey);
    viewport()->update();
    m_header->viewport()->update();
}

void QuoteTableView::setColumns(std::vector<TableColumn> columns) {
    m_header->setColumns(std::move(columns));
    m_flashes.clear();
    m_painted.clear();
    m_refreshedRows.clear();
    m_comparedRows.clear();
    m_model->reset();
    for (size_t i = 0; i < m_header->columns().size(); ++i) {
        m_header->resizeSection(static_cast<int>(i),
                                static_cast<int>(std::lround(m_header->columns()[i].width)));
    }
}

const std::vector<TableColumn>& QuoteTableView::columns() const {
    return m_header->columns();
}

TableColumn* QuoteTableView::column(std::string_view identifier) {
    const int index = columnIndex(identifier);
    return index < 0 ? nullptr : m_header->column(index);
}

int QuoteTableView::columnIndex(std::string_view identifier) const {
    const auto& held = columns();
    for (size_t i = 0; i < held.size(); ++i) {
        if (held[i].identifier == identifier) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& QuoteTableView::columnIdentifier(int logicalIndex) const {
    static const std::string kNone;
    const auto& held = columns();
    return logicalIndex >= 0 && static_cast<size_t>(logicalIndex) < held.size()
               ? held[logicalIndex].identifier
               : kNone;
}

void QuoteTableView::reloadData() {
    // Flashes stay: a push usually reloads and then flashes, and a burst of pushes must not wipe the flashes
    // it started. A screen whose rows moved calls clearFlashes(). The whole viewport repaints: nothing is
    // left to compare.
    m_painted.clear();
    m_refreshedRows.clear();
    m_comparedRows.clear();
    m_model->reset();
}

void QuoteTableView::clearFlashes() {
    m_flashes.clear();
    viewport()->update();
}

void QuoteTableView::reloadDataKeepingSelection() {
    const int64_t row = selectedRow();
    reloadData();
    if (row >= 0) {
        TableHelpers::selectRow(this, row);
    }
}

void QuoteTableView::refreshCells() {
    viewport()->update();
}

namespace {
// Posted to the table itself by a refresh, to compare once the rows refreshed again in the same pass of the
// event loop; it comes before the pass's repaint, whose request is posted at a lower priority.
const QEvent::Type kCompareRefreshedRows = static_cast<QEvent::Type>(QEvent::registerEventType());
}  // namespace

void QuoteTableView::refreshRows(int64_t first, int64_t count) {
    if (m_repaintsWholeViewport) {
        viewport()->update();
        return;
    }
    const int64_t end = std::min(first + count, static_cast<int64_t>(m_model->rowCount()));
    for (int64_t row = std::max<int64_t>(first, 0); row < end; ++row) {
        const int top = rowViewportPosition(static_cast<int>(row));
        if (top + rowHeight(static_cast<int>(row)) <= 0 || top >= viewport()->height()) {
            continue;
        }
        // A burst of pushes to one row compares it twice a pass, not once per push.
        if (m_comparedRows.insert(row).second) {
            compareRow(row);
        } else {
            m_refreshedRows.push_back(row);
        }
    }
    // Refreshes with no pass of the event loop among them are compared along the way rather than kept.
    constexpr size_t kMostRowsKept = 4096;
    if (m_refreshedRows.size() >= kMostRowsKept) {
        compareRefreshedRows();
    }
    if (!m_comparedRows.empty() && !m_comparePosted) {
        m_comparePosted = true;
        QCoreApplication::postEvent(this, new QEvent(kCompareRefreshedRows));
    }
}

void QuoteTableView::compareRow(int64_t row) {
    // Each cell of the row is filled again and compared with what it shows: a push that moved one price
    // repaints that price's cell, not its row.
    const int rowHeight = this->rowHeight(static_cast<int>(row));
    const int columns = m_header->count();
    m_dataSource->willFillRow(row);
    for (int column = 0; column < columns; ++column) {
        const QRect rect = cellRect(row, column);
        if (rect.isEmpty()) {
            continue;
        }
        m_refill.reset();
        m_refill.setFrame(QRectF(0, 0, columnWidth(column), rowHeight));
        m_dataSource->updateQuartzCellView(m_refill, columnIdentifier(column), row);
        if (m_painted.differs(row, column, m_refill)) {
            viewport()->update(rect);
        }
    }
    m_dataSource->didFillRow();
}

void QuoteTableView::compareRefreshedRows() {
    m_comparePosted = false;
    m_comparedRows.clear();
    std::vector<int64_t> rows = std::exchange(m_refreshedRows, {});
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (const int64_t row : rows) {
        if (row < m_model->rowCount()) {
            compareRow(row);
        }
    }
}

bool QuoteTableView::event(QEvent* event) {
    if (event->type() == kCompareRefreshedRows) {
        compareRefreshedRows();
        return true;
    }
    return QTableView::event(event);
}

void QuoteTableView::notePaintedCell(int64_t row, int column, const KQTableCellViewLayer& cell,
                                     const QRect& rect, const QRegion& region) {
    const QRect shown = rect.intersected(viewport()->rect());
    if (shown.isEmpty() || !region.intersects(shown)) {
        return;  // not painted at all: it shows what it showed
    }
    const bool whole = region.rectCount() == 1
                           ? region.boundingRect().contains(shown)
                           : std::any_of(region.begin(), region.end(),
                                         [&](const QRect& painted) { return painted.contains(shown); });
    if (whole) {
        m_painted.record(row, column, cell);
    } else {
        m_painted.forget(row, column);
    }
}

void QuoteTableView::keepPaintedCellsInView() {
    // Only the cells in view are worth keeping: the rest are painted afresh when they scroll in.
    const RowRange visible = rowsInVisibleRect();
    const size_t inView = static_cast<size_t>(std::max<int64_t>(visible.length, 1)) *
                          static_cast<size_t>(std::max(m_header->count(), 1));
    if (m_painted.size() > 2 * inView) {
        m_painted.keepRows(visible.location, visible.length);
    }
}

void QuoteTableView::paintEvent(QPaintEvent* event) {
    m_paintRegion = event->region();
    QTableView::paintEvent(event);
    m_paintRegion = QRegion();
    keepPaintedCellsInView();
}

QRect QuoteTableView::cellRect(int64_t row, int column) const {
    if (row < 0 || row >= m_model->rowCount() || column < 0 || isColumnHidden(column)) {
        return {};
    }
    const QRect rect(columnViewportPosition(column), rowViewportPosition(static_cast<int>(row)),
                     columnWidth(column), rowHeight(static_cast<int>(row)));
    return rect.intersected(viewport()->rect());
}

void QuoteTableView::flashCell(int64_t row, std::string_view identifier, const QColor& color) {
    const int column = columnIndex(identifier);
    if (column < 0 || row < 0 || row >= m_dataSource->numberOfRows()) {
        return;
    }
    m_flashes.flash(row, column, color, KQBaseView::now());
    viewport()->update(cellRect(row, column));
    keepRepaintingFlashes();
}

void QuoteTableView::keepRepaintingFlashes() {
    if (m_frameTimer != 0) {
        return;
    }
    m_lastFlashFrame = KQBaseView::now();
    // The frames come on the beat every flashing view shares: the table's flashes and those of the views
    // beside it change in one pass, one window repaint and one wake-up a frame.
    m_frameTimer = MotionBeat::join(
        this, 1,
        [this] {
            const auto now = KQBaseView::now();
            // A frame repaints the cells whose flash runs, and those whose flash ended since the last frame,
            // once more without it; the rest of the viewport is left alone.
            if (m_repaintsWholeViewport) {
                viewport()->update();
            } else {
                QRegion damage;
                m_flashes.forEachRunningSince(m_lastFlashFrame, [&](int64_t row, int64_t column) {
                    damage += cellRect(row, static_cast<int>(column));
                });
                if (!damage.isEmpty()) {
                    viewport()->update(damage);
                }
            }
            m_lastFlashFrame = now;
            if (now >= m_flashes.lastEnd()) {
                MotionBeat::leave(m_frameTimer);
                m_frameTimer = 0;
            }
        },
        KQBaseView::kFrameInterval);
}

QuoteTableView::RowRange QuoteTableView::rowsInVisibleRect() const {
    const int rows = m_model->rowCount();
    if (rows == 0 || !viewport()->isVisible() || viewport()->height() <= 0) {
        return {kNotFound, 0};
    }
    const int first = rowAt(0);
    if (first < 0) {
        return {kNotFound, 0};
    }
    int last = rowAt(viewport()->height() - 1);
    if (last < 0) {
        last = rows - 1;
    }
    return {first, last - first + 1};
}

int64_t QuoteTableView::selectedRow() const {
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QItemSelectionModel::SelectionFlags QuoteTableView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent* event) const {
    // Only the user's own selection (a click, a key) asks the screen: a selection the screen makes itself,
    // such as the first row after a reload, does not, or the look-ahead it answers with would ask the server
    // again after every reply.
    if (event && index.isValid() && shouldSelectRow && !shouldSelectRow(index.row())) {
        return QItemSelectionModel::NoUpdate;
    }
    return QTableView::selectionCommand(index, event);
}

void QuoteTableView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (onReturnKey) {
            onReturnKey(selectedRow());
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace kq
