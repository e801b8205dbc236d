/*
 * Keeps a bounded run of alerts and paints the rows in view through one shared cell. A new alert
 * goes in with insertNewest first and is then reported with alertInserted, which moves the
 * selection, the scroll range and the drawn pixels down by one row. Painting takes each row's cut
 * texts from m_rows or works them out, and a change of width or language empties that store. Mouse
 * and tooltip events find their row through rowAt, which shares the scroll offset with visualRect.
 */
#include "features/radar/ui/RadarAlertListView.h"

#include "marketdata/model/records/ItemTradeTick.h"
#include "ui/MarketTableRowView.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace kq {

std::shared_ptr<ItemTradeTick> RadarAlertList::alertAt(int row) const {
    return row >= 0 && static_cast<size_t>(row) < m_alerts.size() ? m_alerts[static_cast<size_t>(row)]
                                                                  : nullptr;
}

// Room is made before the push, so the list never holds more than `limit` alerts afterwards. With
// a limit of 3 and 3 alerts, one goes, the new one enters and true comes back. A limit of 0
// inserts nothing and leaves the stripe count as it was.
bool RadarAlertList::insertNewest(std::shared_ptr<ItemTradeTick> tick, size_t limit) {
    if (limit == 0) {
        return false;
    }
    bool trimmed = false;
    while (m_alerts.size() >= limit) {
        m_alerts.pop_back();
        trimmed = true;
    }
    m_alerts.push_front(std::move(tick));
    ++m_inserted;
    return trimmed;
}

// The list and the cell are held by reference and must outlive the view. The viewport fills its
// own background because paintEvent fills only the rows, not the space below them.
RadarAlertListView::RadarAlertListView(const RadarAlertList& alerts, KQStockAbnormalNoticeViewCell& cell,
                                       QWidget* parent)
    : QAbstractScrollArea(parent), m_alerts(alerts), m_cell(cell) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(kRowHeight);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    palette.setColor(QPalette::Base, ThemeColors::colorWithName("g-background1"));
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
}

// Call it after the insertion, since it reads the new row count. With 3 rows, row 2 selected and
// the oldest trimmed, the selection becomes 3, which is past the end, so it is cleared along with
// its alert.
void RadarAlertListView::alertInserted(bool trimmed) {
    if (m_selected >= 0) {
        ++m_selected;
        if (m_selected >= m_alerts.rowCount()) {
            m_selected = -1;
        }
    }
    updateScrollRange();
    // The rows drawn move down with their alerts; Qt moves their pixels and asks for the row opened at the
    // top alone.
    viewport()->scroll(0, kRowHeight);
    // The oldest row went: where it had been pushed to below the last row shows the background again.
    if (trimmed) {
        viewport()->update(visualRect(m_alerts.rowCount()));
    }
}

// Fifty rows make 1000 points; in a viewport 300 high the bar runs from 0 to 700. Rows that all
// fit give the range 0 to 0.
void RadarAlertListView::updateScrollRange() {
    const int content = m_alerts.rowCount() * kRowHeight;
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, std::max(0, content - page));
}

int RadarAlertListView::rowAt(int y) const {
    // Integer division rounds toward zero, so without this check a y of -5 in an unscrolled list
    // would count as row 0.
    if (y < 0) {
        return -1;
    }
    // Scrolled by 30, a y of 5 gives 35 / 20, which is row 1.
    const int row = (y + verticalScrollBar()->value()) / kRowHeight;
    return row < m_alerts.rowCount() ? row : -1;
}

// The row is not checked against the list: alertInserted asks for the place just past the last
// row.
QRect RadarAlertListView::visualRect(int row) const {
    return {0, row * kRowHeight - verticalScrollBar()->value(), viewport()->width(), kRowHeight};
}

void RadarAlertListView::selectRow(int row) {
    m_selected = row >= 0 && row < m_alerts.rowCount() ? row : -1;
    viewport()->update();
}

void RadarAlertListView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int offset = verticalScrollBar()->value();
    const int first = offset / kRowHeight;
    // Scrolled by 30 in a viewport 100 high, rows 1 to 6 are in view, the partly visible ones
    // included. An empty list gives -1, so the loop does not run.
    const int last = std::min(m_alerts.rowCount() - 1, (offset + viewport()->height()) / kRowHeight);
    const auto colors = ThemeColors::controlAlternatingRowBackgroundColors();
    std::unordered_map<const ItemTradeTick*, KeptRow> inView;
    for (int row = first; row <= last; ++row) {
        std::shared_ptr<ItemTradeTick> alert = m_alerts.alertAt(row);
        if (!alert) {
            continue;
        }
        const ItemTradeTick* key = alert.get();
        // The entry moves from the old map to the new one, so its texts are neither copied nor
        // worked out again.
        auto kept = m_rows.extract(key);
        if (kept.empty()) {
            ++m_rowsWorkedOut;
            // The key stays valid after the alert is moved, because the kept row now holds the
            // object it points to.
            inView.emplace(
                key, KeptRow{std::move(alert), m_cell.cutToColumns(KQStockAbnormalNoticeViewCell::rowTextsOf(
                                                   *key, m_cell.securities()))});
        } else {
            inView.insert(std::move(kept));
        }
        const QRect rect = visualRect(row);
        // This test comes after the texts are kept: a row in view but outside the region to
        // repaint would otherwise lose them when the maps are swapped.
        if (!event->region().intersects(rect)) {
            continue;
        }
        painter.fillRect(rect, colors[static_cast<size_t>(m_alerts.stripeAt(row))]);
        // The selection goes over the stripe and under the texts.
        if (row == m_selected) {
            MarketTableRowView selection;
            selection.setIsOther(true);
            selection.drawSelectionInRect(painter, QRectF(rect));
        }
        painter.save();
        painter.setClipRect(rect);
        m_cell.drawRow(painter, rect.topLeft(), inView.at(key).texts, m_layouts);
        painter.restore();
    }
    // What is left in the old map has gone out of view and is dropped here, so the store never
    // outgrows the rows in view.
    m_rows = std::move(inView);
}

void RadarAlertListView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // The kinds' texts are in the interface language.
    if (event->type() == QEvent::LanguageChange) {
        m_rows.clear();
    }
}

void RadarAlertListView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    fitCellToViewport();
}

void RadarAlertListView::fitCellToViewport() {
    // The rows' texts are cut to the columns the list's width leaves them.
    if (m_cell.width() != viewport()->width()) {
        m_cell.resize(viewport()->width(), m_cell.height());
        // The cell is never shown, so it hears of its new width only when told.
        m_cell.layoutCell();
        m_rows.clear();
    }
}

bool RadarAlertListView::viewportEvent(QEvent* event) {
    // The scroll bar that comes with the rows narrows the viewport, not the list: the rows then end before
    // it.
    if (event->type() == QEvent::Resize) {
        fitCellToViewport();
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        const bool over = event->type() == QEvent::Enter;
        // The handler hears only of changes, not of a repeated enter or leave.
        if (over != m_pointerOver) {
            m_pointerOver = over;
            if (m_pointerOverChanged) m_pointerOverChanged(over);
        }
    }
    if (event->type() != QEvent::ToolTip) {
        return QAbstractScrollArea::viewportEvent(event);
    }
    // A text cut at its column's end shows whole as the tip.
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos().y());
    const auto alert = row >= 0 ? m_alerts.alertAt(row) : nullptr;
    // The kept texts are already cut, so the whole ones are worked out again from the alert.
    const auto whole =
        alert ? m_cell.cutTextAt(KQStockAbnormalNoticeViewCell::rowTextsOf(*alert, m_cell.securities()),
                                 help->pos().x())
              : std::nullopt;
    if (whole) {
        QToolTip::showText(help->globalPos(), plainToolTip(*whole), viewport(), visualRect(row));
    } else {
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

void RadarAlertListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A click below the rows leaves no row selected.
    selectRow(rowAt(event->position().toPoint().y()));
    if (m_clicked) {
        m_clicked();
    }
}

// Qt sends a press before the double click, so the row is already selected when the handler runs.
void RadarAlertListView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (m_doubleClicked) {
        m_doubleClicked();
    }
}

// Each row's place depends on the scroll bar's value, so any scroll repaints the whole viewport.
void RadarAlertListView::scrollContentsBy(int, int) {
    viewport()->update();
}

}  // namespace kq
