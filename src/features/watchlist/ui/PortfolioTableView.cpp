#include "features/watchlist/ui/PortfolioTableView.h"

#include "features/watchlist/ui/PortfolioTableAccessible.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <optional>

namespace kq {

PortfolioTableView::PortfolioTableView(QWidget* parent) : QAbstractScrollArea(parent) {
    PortfolioTableAccessible::install();
    verticalScrollBar()->setSingleStep(1);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

PortfolioTableView::~PortfolioTableView() {
    OwnerTimers::cancelAll(this);
}

bool PortfolioTableView::paintsWhole(const QRect& rect) const {
    const QRect shown = rect.intersected(viewport()->rect());
    if (shown.isEmpty()) return false;
    return std::any_of(m_paintRegion.begin(), m_paintRegion.end(),
                       [&](const QRect& painted) { return painted.contains(shown); });
}

void PortfolioTableView::setRowHeight(int height) {
    m_rowHeight = std::max(1, height);
    updateScrollBars();
    viewport()->update();
}

void PortfolioTableView::reload(int count) {
    m_rowCount = std::max(0, count);
    m_selected.assign(static_cast<size_t>(m_rowCount), 0);
    m_current = -1;
    m_anchor = -1;
    m_pressedRow = -1;
    OwnerTimers::cancel(m_pressScroll);
    m_pressScroll = 0;
    m_selectOnRelease = false;
    m_mayDrag = false;
    updateScrollBars();
    viewport()->update();
    PortfolioTableAccessible::notifyReload(*this);
}

// --- Selection

std::vector<int> PortfolioTableView::selectedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < m_rowCount; ++row) {
        if (m_selected[static_cast<size_t>(row)]) rows.push_back(row);
    }
    return rows;
}

bool PortfolioTableView::isRowSelected(int row) const {
    return row >= 0 && row < m_rowCount && m_selected[static_cast<size_t>(row)];
}

void PortfolioTableView::setSelection(std::vector<char> selection) {
    if (selection == m_selected) return;
    for (int row = 0; row < m_rowCount; ++row) {
        if (selection[static_cast<size_t>(row)] != m_selected[static_cast<size_t>(row)]) updateRow(row);
    }
    m_selected = std::move(selection);
    PortfolioTableAccessible::notifySelection(*this);
    if (onSelectionChanged) onSelectionChanged();
}

void PortfolioTableView::selectRange(int from, int to, bool clear) {
    std::vector<char> selection = clear ? std::vector<char>(m_selected.size(), 0) : m_selected;
    const int first = std::clamp(std::min(from, to), 0, std::max(0, m_rowCount - 1));
    const int last = std::clamp(std::max(from, to), 0, m_rowCount - 1);
    for (int row = first; row <= last; ++row) {
        selection[static_cast<size_t>(row)] = 1;
    }
    setSelection(std::move(selection));
}

void PortfolioTableView::selectRow(int row) {
    if (row < 0 || row >= m_rowCount) return;
    setCurrent(row, true);
    m_anchor = row;
    selectRange(row, row, true);
}

void PortfolioTableView::setRowSelected(int row, bool selected) {
    if (row < 0 || row >= m_rowCount) return;
    std::vector<char> selection = m_selected;
    selection[static_cast<size_t>(row)] = selected ? 1 : 0;
    setSelection(std::move(selection));
}

void PortfolioTableView::clearSelection() {
    setSelection(std::vector<char>(m_selected.size(), 0));
}

void PortfolioTableView::setCurrent(int row, bool bringIntoView) {
    const bool moved = row != m_current;
    m_current = row;
    if (moved) PortfolioTableAccessible::notifyCurrentRow(*this);
    // A view brings its current row into view, but not at a press: the row stays under the pointer.
    if (bringIntoView && isVisible()) scrollToRow(row, false);
}

// --- Geometry

QRect PortfolioTableView::rowRect(int row) const {
    if (row < 0 || row >= m_rowCount) return {};
    return {0, (row - verticalScrollBar()->value()) * m_rowHeight, viewport()->width(), m_rowHeight};
}

int PortfolioTableView::rowAt(int viewportY) const {
    // Measured from the first row, as a view's header does: above the viewport are the rows scrolled out.
    const int y = viewportY + verticalScrollBar()->value() * m_rowHeight;
    if (y < 0) return -1;
    const int row = y / m_rowHeight;
    return row < m_rowCount ? row : -1;
}

void PortfolioTableView::scrollToTop() {
    verticalScrollBar()->setValue(0);
}

void PortfolioTableView::scrollToRow(int row, bool atTop) {
    if (row < 0 || row >= m_rowCount) return;
    QScrollBar* bar = verticalScrollBar();
    if (atTop) {
        bar->setValue(row);
        return;
    }
    const int shown = std::max(1, bar->pageStep());
    if (row < bar->value()) {
        bar->setValue(row);
    } else if (row >= bar->value() + shown) {
        bar->setValue(row - shown + 1);
    }
}

void PortfolioTableView::updateRow(int row) {
    const QRect rect = rowRect(row);
    if (rect.intersects(viewport()->rect())) viewport()->update(rect);
}

void PortfolioTableView::updateScrollBars() {
    // By whole rows, as a table view scrolls: the range counts the rows that do not fit when the last ones
    // are on show.
    const int height = viewport()->height();
    const int fit = std::min(m_rowCount, height / m_rowHeight);
    verticalScrollBar()->setPageStep(std::max(1, fit));
    verticalScrollBar()->setRange(0, m_rowCount - fit);
}

void PortfolioTableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PortfolioTableView::scrollContentsBy(int, int) {
    viewport()->update();
}

// --- Painting

void PortfolioTableView::paintEvent(QPaintEvent* event) {
    m_paintRegion = event->region();
    QPainter painter(viewport());
    // The options a table view hands its cells: the view's palette and font, active only while focused.
    QStyleOptionViewItem base;
    base.initFrom(this);
    base.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (!hasFocus()) base.state &= ~QStyle::State_Active;
    base.font = font();
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    base.decorationSize = QSize(icon, icon);
    base.decorationPosition = QStyleOptionViewItem::Left;
    base.decorationAlignment = Qt::AlignCenter;
    base.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    base.textElideMode = Qt::ElideRight;
    base.showDecorationSelected = true;
    base.features = QStyleOptionViewItem::WrapText;
    base.locale = locale();
    base.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    base.widget = this;

    const QRect dirty = event->rect();
    const int first = verticalScrollBar()->value();
    const int top = first + std::max(0, dirty.top()) / m_rowHeight;
    const int end = std::min(m_rowCount - 1, first + dirty.bottom() / m_rowHeight);
    for (int row = top; row <= end; ++row) {
        QStyleOptionViewItem option = base;
        option.rect = rowRect(row);
        if (row & 1) option.features |= QStyleOptionViewItem::Alternate;
        if (isRowSelected(row)) option.state |= QStyle::State_Selected;
        if (option.state & QStyle::State_Enabled) option.palette.setCurrentColorGroup(QPalette::Normal);
        if (row == m_current && hasFocus()) option.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
        if (paintRow) paintRow(painter, option, row);
    }
    PortfolioTableAccessible::notifyRowsPainted(*this, top, end);
    if (m_dragOver && !m_dropIndicator.isNull()) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = m_dropIndicator;
        style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, this);
    }
    m_paintRegion = QRegion();
}

// --- Mouse

void PortfolioTableView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    if (m_extendDelegate && !m_extendDelegate->shouldClickedRow(this, row)) {
        event->accept();
        return;
    }
    // As a table view selecting whole rows with extended selection.
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool right = event->button() == Qt::RightButton;
    m_pressedRow = row;
    m_pressedAt = at;
    m_mayDrag = false;
    m_sweeping = false;
    // A press on an empty place or on a selected row selects at the release (the former clears).
    m_selectOnRelease = row < 0 || (!shift && !control && isRowSelected(row));
    if (row >= 0) {
        setCurrent(row, false);
        m_mayDrag = true;
        if ((shift || control) && right) {
            // Leaves the selection alone.
        } else if (!shift && !control && isRowSelected(row)) {
            // Selected alone at the release, unless the press starts a drag of the selection.
        } else if (shift) {
            selectRange(m_anchor >= 0 && m_anchor < m_rowCount ? m_anchor : row, row, true);
        } else if (control) {
            m_anchor = row;
            setRowSelected(row, !isRowSelected(row));
        } else {
            m_anchor = row;
            selectRange(row, row, true);
        }
    }
    if (row >= 0) {
        // A row pressed half in view comes into view a moment later, once it is no double click's first
        // press.
        OwnerTimers::cancel(m_pressScroll);
        const double delay = (QApplication::doubleClickInterval() + 100) / 1000.0;
        m_pressScroll = OwnerTimers::after(delay, this, [this, row] {
            m_pressScroll = 0;
            if (row == m_pressedRow && row == m_current) scrollToRow(row, false);
        });
    }
    if (m_extendDelegate) m_extendDelegate->didClickedRow(this, row);
}

void PortfolioTableView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) return;
    const QPoint at = event->position().toPoint();
    if (m_mayDrag && m_pressedRow >= 0) {
        if ((at - m_pressedAt).manhattanLength() > QApplication::startDragDistance()) {
            m_mayDrag = false;
            m_selectOnRelease = false;
            startDrag();
        }
        return;
    }
    // From an empty place the left button adds the rows it sweeps over to the selection it found.
    if (m_pressedRow < 0 && m_selectOnRelease && event->buttons().testFlag(Qt::LeftButton) &&
        m_rowCount > 0) {
        if (!m_sweeping) {
            m_sweeping = true;
            m_sweepBase = m_selected;
        }
        const int top = std::max(0, std::min(m_pressedAt.y(), at.y()));
        const int bottom = std::max(m_pressedAt.y(), at.y());
        std::vector<char> selection = m_sweepBase;
        const int first = rowAt(top);
        if (first >= 0) {
            const int lastSwept = rowAt(bottom);
            const int last = lastSwept < 0 ? m_rowCount - 1 : lastSwept;
            for (int row = first; row <= last; ++row) {
                selection[static_cast<size_t>(row)] = 1;
            }
        }
        setSelection(std::move(selection));
    }
}

void PortfolioTableView::mouseReleaseEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint().y());
    const bool modifiers =
        event->modifiers().testFlag(Qt::ShiftModifier) || event->modifiers().testFlag(Qt::ControlModifier);
    const bool select = m_selectOnRelease && !m_sweeping;
    m_selectOnRelease = false;
    m_mayDrag = false;
    m_sweeping = false;
    if (!select || modifiers) return;
    if (row < 0) {
        clearSelection();
    } else if (row == m_pressedRow && isRowSelected(row) && event->button() != Qt::RightButton) {
        m_anchor = row;
        selectRange(row, row, true);
    }
}

void PortfolioTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click on the row pressed first does nothing more; anywhere else it is a
    // press.
    const int row = rowAt(event->position().toPoint().y());
    if (row < 0 || row != m_pressedRow) mousePressEvent(event);
}

// --- Keys

void PortfolioTableView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::SelectAll) {
        if (m_rowCount > 0) selectRange(0, m_rowCount - 1, true);
        return;
    }
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    std::optional<int> next;
    const int last = m_rowCount - 1;
    const int from = m_current;
    switch (event->key()) {
    case Qt::Key_Up:
        next = from < 0 ? 0 : std::max(0, from - 1);
        break;
    case Qt::Key_Down:
        next = from < 0 ? 0 : std::min(last, from + 1);
        break;
    case Qt::Key_PageUp: {
        // As a view pages: the row a viewport's height above the current row's top.
        const int y = from * m_rowHeight - viewport()->height();
        next = from < 0 ? 0 : std::max(0, y / m_rowHeight);
        break;
    }
    case Qt::Key_PageDown: {
        const int y = from * m_rowHeight + m_rowHeight - 1 + viewport()->height();
        next = from < 0 ? 0 : std::min(last, y / m_rowHeight);
        break;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        // One column: the row stays, but with Control they reach the first and the last row.
        next = control ? (event->key() == Qt::Key_Home ? 0 : last) : (from < 0 ? 0 : from);
        break;
    case Qt::Key_Space:
        if (from >= 0) {
            if (control) {
                setRowSelected(from, !isRowSelected(from));
            } else {
                setRowSelected(from, true);
            }
        }
        // A space is also typed text, as in a view's search.
        keyboardSearch(event->text());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->ignore();
        return;
    default:
        if (event == QKeySequence::Copy) {
            if (rowText && from >= 0 && from <= last) QGuiApplication::clipboard()->setText(rowText(from));
            return;
        }
        if (!event->text().isEmpty() && !control) {
            keyboardSearch(event->text());
            return;
        }
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (m_rowCount == 0 || !next || *next == from) {
        event->ignore();
        return;
    }
    // Control moves the current row without selecting, where the style lets it.
    const bool keepSelection = control;
    if (keepSelection &&
        !style()->styleHint(QStyle::SH_ItemView_MovementWithoutUpdatingSelection, nullptr, this)) {
        return;
    }
    const int anchor = m_anchor >= 0 && m_anchor < m_rowCount ? m_anchor : (from >= 0 ? from : *next);
    setCurrent(*next, true);
    if (keepSelection) return;
    if (shift) {
        m_anchor = anchor;
        selectRange(anchor, *next, true);
    } else {
        m_anchor = *next;
        selectRange(*next, *next, true);
    }
}

bool PortfolioTableView::focusNextPrevChild(bool next) {
    // Tab and Backtab step through the rows, wrapping at either end, as in a table view.
    if (m_rowCount == 0 || !isEnabled()) return QAbstractScrollArea::focusNextPrevChild(next);
    const int row = m_current < 0 ? 0 : (m_current + (next ? 1 : m_rowCount - 1)) % m_rowCount;
    selectRow(row);
    return true;
}

void PortfolioTableView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Focus from the keyboard or a program starts at the first row, selecting nothing.
    if (m_current < 0 && m_rowCount > 0 && event->reason() != Qt::MouseFocusReason) m_current = 0;
}

void PortfolioTableView::keyboardSearch(const QString& text) {
    // The typed letters find the next row whose text starts with them, as a view's keyboard search: keys
    // typed within the input interval add up; a new search, or one of a single key repeated, starts below
    // the current row.
    const bool fresh = !m_typedAt.isValid() || m_typedAt.restart() > QApplication::keyboardInputInterval();
    if (!m_typedAt.isValid()) m_typedAt.start();
    bool skip = false;
    if (fresh) {
        m_typed = text;
        skip = m_current >= 0;
    } else {
        m_typed += text;
    }
    if (m_typed.size() > 1 && m_typed.count(m_typed.back()) == m_typed.size()) skip = true;
    if (!rowText || m_rowCount == 0) return;
    int start = m_current >= 0 ? m_current : 0;
    if (skip) start = start < m_rowCount - 1 ? start + 1 : 0;
    for (int i = 0; i < m_rowCount; ++i) {
        const int row = (start + i) % m_rowCount;
        if (rowText(row).startsWith(m_typed, Qt::CaseInsensitive)) {
            selectRow(row);
            return;
        }
    }
}

// --- Drag and drop

void PortfolioTableView::startDrag() {
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !dragData) return;
    QMimeData* data = dragData(rows);
    if (!data) return;
    // The picture: the dragged rows in view, drawn as they show.
    QRect shown;
    for (const int row : rows) {
        shown |= rowRect(row).intersected(viewport()->rect());
    }
    // Qt deletes the drag once it ends.
    QDrag* drag = adoptByParent(std::make_unique<QDrag>(this), this);
    drag->setMimeData(data);
    if (!shown.isEmpty()) {
        const qreal ratio = devicePixelRatioF();
        QPixmap picture(shown.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.translate(-shown.topLeft());
        QStyleOptionViewItem option;
        option.initFrom(this);
        option.state |= QStyle::State_Selected;
        for (const int row : rows) {
            option.rect = rowRect(row);
            if (paintRow && option.rect.intersects(shown)) paintRow(painter, option, row);
        }
        painter.end();
        drag->setPixmap(picture);
        drag->setHotSpot(m_pressedAt - shown.topLeft());
    }
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    endDragOver();
}

bool PortfolioTableView::mayDrop(const QMimeData* data) const {
    return data && std::any_of(dropTypes.begin(), dropTypes.end(),
                               [&](const QString& type) { return data->hasFormat(type); });
}

int PortfolioTableView::dropRowAt(const QPoint& at, QRect* indicator) const {
    // Above or below the row under the pointer by its half, as a view puts a drop on a row that takes none.
    const int row = viewport()->rect().contains(at) ? rowAt(at.y()) : -1;
    if (row < 0) {
        if (indicator) *indicator = QRect();
        return -1;
    }
    const QRect rect = rowRect(row);
    const int margin = std::clamp(qRound(qreal(rect.height()) / 5.5), 2, 12);
    bool above = at.y() - rect.top() < margin;
    if (!above && rect.bottom() - at.y() >= margin) above = at.y() < rect.center().y();
    if (indicator) {
        *indicator = above ? QRect(rect.left(), rect.top(), rect.width(), 0)
                           : QRect(rect.left(), rect.bottom(), rect.width(), 0);
    }
    return above ? row : row + 1;
}

void PortfolioTableView::dragEnterEvent(QDragEnterEvent* event) {
    if (mayDrop(event->mimeData()) && (event->dropAction() & Qt::MoveAction)) {
        event->accept();
        m_dragOver = true;
        return;
    }
    event->ignore();
}

void PortfolioTableView::dragMoveEvent(QDragMoveEvent* event) {
    event->ignore();
    const QPoint at = event->position().toPoint();
    QRect indicator;
    const int row = dropRowAt(at, &indicator);
    // A drag of this table over one of its dragged rows lands nowhere.
    const bool ontoItself = event->source() == this && isRowSelected(rowAt(at.y()));
    if (!ontoItself && mayDrop(event->mimeData()) && canDrop && canDrop(event->mimeData(), row)) {
        event->acceptProposedAction();
    } else {
        indicator = QRect();
    }
    if (indicator != m_dropIndicator) {
        m_dropIndicator = indicator;
        viewport()->update();
    }
    m_dragAt = at;
    if (m_autoScroll == 0 && nearAnEdge(at)) {
        m_autoScrollStep = 0;
        m_autoScroll = OwnerTimers::every(kAutoScrollSeconds, this, [this] { autoScroll(); });
    }
}

bool PortfolioTableView::nearAnEdge(const QPoint& at) const {
    return at.y() < kAutoScrollMargin || viewport()->height() - 1 - at.y() < kAutoScrollMargin;
}

void PortfolioTableView::autoScroll() {
    // A drag held near the top or bottom edge scrolls, a row more at each step up to a page, as a view's
    // does; where it can go no further, or the pointer left the edge, it stops.
    QScrollBar* bar = verticalScrollBar();
    m_autoScrollStep = std::min(m_autoScrollStep + 1, std::max(1, bar->pageStep()));
    const int before = bar->value();
    if (m_dragAt.y() < kAutoScrollMargin) {
        bar->setValue(before - m_autoScrollStep);
    } else if (viewport()->height() - 1 - m_dragAt.y() < kAutoScrollMargin) {
        bar->setValue(before + m_autoScrollStep);
    }
    if (bar->value() == before) {
        stopAutoScroll();
        return;
    }
    m_dropIndicator = QRect();
    viewport()->update();
}

void PortfolioTableView::stopAutoScroll() {
    OwnerTimers::cancel(m_autoScroll);
    m_autoScroll = 0;
}

void PortfolioTableView::dragLeaveEvent(QDragLeaveEvent*) {
    endDragOver();
}

void PortfolioTableView::dropEvent(QDropEvent* event) {
    const int row = dropRowAt(event->position().toPoint(), nullptr);
    if (mayDrop(event->mimeData()) && canDrop && canDrop(event->mimeData(), row) && drop &&
        drop(event->mimeData(), row)) {
        event->acceptProposedAction();
    }
    endDragOver();
}

void PortfolioTableView::endDragOver() {
    stopAutoScroll();
    const bool shown = m_dragOver && !m_dropIndicator.isNull();
    m_dragOver = false;
    m_dropIndicator = QRect();
    if (shown) viewport()->update();
}

}  // namespace kq
