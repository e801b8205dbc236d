/*
 * Paints a table of equally high rows by hand and answers clicks, the wheel and tooltips on it,
 * pulling rows and cells from the data source callbacks on demand. The scroll bar's value, in
 * pixels, is the one scroll position: painting, hit testing and rowsInRect() all derive rows from
 * it by dividing by the row height. Code that changes the data has to call reloadData(), which
 * drops a selection past the end and refits the scroll range; a resize refits the range alone.
 * Column edges are running sums of widths cut to int, so drawing and hit testing must truncate
 * alike.
 */
#include "features/stockdetail/ui/DetailCardTable.h"

#include "ui/Fonts.h"
#include "ui/KQMyHeaderCell.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ToolTipAnswer.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace kq {

DetailCardTable::DetailCardTable(int rowHeight, const AppSetting& setting, QWidget* parent)
    : QWidget(parent), m_rowHeight(rowHeight), m_setting(setting) {
    m_scroller = adoptByParent(std::make_unique<QScrollBar>(Qt::Vertical), this);
    m_scroller->hide();
    connect(m_scroller, &QScrollBar::valueChanged, this, [this] { update(); });
}

// The two vectors run in parallel: paintEvent() indexes the alignments by column number, so pass
// one alignment for each column.
void DetailCardTable::setColumns(std::vector<TableColumn> columns,
                                 std::vector<Qt::Alignment> cellAlignments) {
    m_columns = std::move(columns);
    m_alignments = std::move(cellAlignments);
    update();
}

void DetailCardTable::reloadData() {
    const int rows = m_source.rowCount ? m_source.rowCount() : 0;
    // The selection is a row number, not a record: after a reload it stays on the same position,
    // whatever data now stands there.
    if (m_selected >= rows) {
        m_selected = -1;
    }
    updateScroller();
    update();
}

void DetailCardTable::updateScroller() {
    const int rows = m_source.rowCount ? m_source.rowCount() : 0;
    const int body = std::max(0, height() - kHeaderHeight);
    // The range is in pixels. With 20 rows of 20 and a body of 300 it runs from 0 to 100, and at
    // 100 the last row ends exactly at the bottom edge.
    const int overflow = std::max(0, rows * m_rowHeight - body);
    m_scroller->setRange(0, overflow);
    m_scroller->setPageStep(body);
    m_scroller->setSingleStep(m_rowHeight);
    m_scroller->setGeometry(width() - kScrollerWidth, kHeaderHeight, kScrollerWidth, body);
    m_scroller->setVisible(overflow > 0);
}

std::pair<int64_t, int64_t> DetailCardTable::rowsInRect() const {
    const int rows = m_source.rowCount ? m_source.rowCount() : 0;
    const int body = height() - kHeaderHeight;
    if (!isVisible() || body <= 0 || rows == 0) {
        return {-1, 0};
    }
    const int top = m_scroller->value();
    const int first = top / m_rowHeight;
    // The -1 picks the last visible pixel, so a row that starts just below the body is not
    // counted. With a row height of 20, a body of 100 and a value of 30, the first row is 1 and
    // the last 129 / 20 = 6: six rows, the cut ones included.
    const int last = std::min(rows - 1, (top + body - 1) / m_rowHeight);
    return {first, std::max(0, last - first + 1)};
}

void DetailCardTable::resizeEvent(QResizeEvent* /*event*/) {
    updateScroller();
}

int DetailCardTable::columnAt(int x) const {
    int left = 0;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const int width = static_cast<int>(m_columns[i].width);
        // A column owns its left edge but not its right one, so neighbours never both match; an x
        // past the last column falls through to -1.
        if (x >= left && x < left + width) {
            return static_cast<int>(i);
        }
        left += width;
    }
    return -1;
}

QRect DetailCardTable::columnFrame(int column) const {
    int left = 0;
    for (int i = 0; i < column; ++i)
        left += static_cast<int>(m_columns[static_cast<size_t>(i)].width);
    return QRect(left, 0, static_cast<int>(m_columns[static_cast<size_t>(column)].width), height());
}

QRect DetailCardTable::textRect(const QRect& frame) {
    return frame.adjusted(2, 0, -2, 0);
}

QString DetailCardTable::toolTipAt(const QPoint& point) const {
    const int column = columnAt(point.x());
    if (column < 0) return {};
    const QRect frame = columnFrame(column);
    const TableColumn& shown = m_columns[static_cast<size_t>(column)];
    if (point.y() < kHeaderHeight) {
        const QRect header(frame.left(), 0, frame.width(), kHeaderHeight);
        // The header cell itself says what it would draw in this rectangle; a title that comes
        // back unchanged is not cut and needs no tooltip.
        return KQMyHeaderCell::shownTitle(header, shown) == shown.title ? QString() : shown.title;
    }
    // Undoes the offset that paintEvent() applies: at y 63 with a value of 30 and a row height of
    // 20, (63 - 23 + 30) / 20 gives row 3.
    const int row = (point.y() - kHeaderHeight + m_scroller->value()) / m_rowHeight;
    const int rows = m_source.rowCount ? m_source.rowCount() : 0;
    if (row < 0 || row >= rows || !m_source.cell) return {};
    const QString text = m_source.cell(row, shown.identifier).text;
    const QFontMetrics metrics(Fonts::systemFontOfSize(12));
    // Font size and text rectangle must stay those of paintEvent(), or tooltips would appear for
    // whole texts and be absent for cut ones.
    return metrics.horizontalAdvance(text) > textRect(frame).width() ? text : QString();
}

bool DetailCardTable::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    return answerToolTip(help, toolTipAt(help->pos()), this);
}

void DetailCardTable::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (at.y() < kHeaderHeight) {
        const int column = columnAt(at.x());
        if (column >= 0 && m_headerClicked) {
            m_headerClicked(m_columns[static_cast<size_t>(column)].identifier);
        }
        // A header click ends here, so sorting or the like leaves the selected row number as it
        // is.
        return;
    }
    const int row = (at.y() - kHeaderHeight + m_scroller->value()) / m_rowHeight;
    const int rows = m_source.rowCount ? m_source.rowCount() : 0;
    // A click below the last row clears the selection.
    m_selected = row < rows ? row : -1;
    update();
}

void DetailCardTable::wheelEvent(QWheelEvent* event) {
    if (!m_scroller->isVisible()) {
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    // Qt reports 120 for a usual wheel notch, positive away from the user, hence the minus: one
    // notch up with a row height of 20 takes 60 off. setValue() clamps to the range.
    m_scroller->setValue(m_scroller->value() - steps * m_rowHeight * 3);
    // Told after the value has moved, so a callback that asks rowsInRect() gets the new rows.
    if (m_wheelScrolled) {
        m_wheelScrolled();
    }
    event->accept();
}

void DetailCardTable::paintEvent(QPaintEvent* /*event*/) {
    QPainter p(this);
    const QColor background = ThemeColors::colorWithName("g-background1");
    const QColor grid = ThemeColors::colorWithName("g-seperator");
    p.fillRect(rect(), background);
    const int rows = m_source.rowCount ? m_source.rowCount() : 0;
    const int offset = m_scroller->value();
    const QFont font = Fonts::systemFontOfSize(12);
    p.setFont(font);
    const QFontMetrics metrics(font);
    p.save();
    // The first row may start above the body. With an offset of 30 and a row height of 20, row 1
    // has its top at 13, ten pixels inside the header, and this clip cuts that part off.
    p.setClipRect(QRect(0, kHeaderHeight, width(), height() - kHeaderHeight));
    const int first = offset / m_rowHeight;
    for (int row = first; row < rows; ++row) {
        const QRect frame(0, kHeaderHeight + row * m_rowHeight - offset, width(), m_rowHeight);
        // Stopping here keeps the data source from being asked for cells below the visible part.
        if (frame.top() >= height()) {
            break;
        }
        m_rowView.drawBackgroundInRect(p, frame, background, row == m_selected);
        if (row == m_selected) {
            m_rowView.drawSelectionInRect(p, frame, m_setting);
        }
        int left = 0;
        for (size_t c = 0; c < m_columns.size(); ++c) {
            const int w = static_cast<int>(m_columns[c].width);
            const Cell cell = m_source.cell(row, m_columns[c].identifier);
            const QRect text = textRect(QRect(left, frame.top(), w, m_rowHeight));
            p.setPen(ThemeColors::colorWithName(cell.colorKey));
            p.drawText(text, static_cast<int>(m_alignments[c] | Qt::AlignVCenter),
                       metrics.elidedText(cell.text, Qt::ElideRight, text.width()));
            left += w;
        }
        p.setPen(grid);
        p.drawLine(0, frame.bottom(), width(), frame.bottom());
    }
    // Vertical grid lines down the filled rows.
    const int bottom = std::min(height(), kHeaderHeight + rows * m_rowHeight - offset);
    int left = 0;
    p.setPen(grid);
    for (const auto& column : m_columns) {
        left += static_cast<int>(column.width);
        // The line takes the last pixel of its column, not the first of the next.
        p.drawLine(left - 1, kHeaderHeight, left - 1, bottom);
    }
    // Lifts the body clip, without which the header sections below would not show.
    p.restore();
    left = 0;
    for (const auto& column : m_columns) {
        const int w = static_cast<int>(column.width);
        KQMyHeaderCell::drawWithFrame(p, QRect(left, 0, w, kHeaderHeight), column, this);
        left += w;
    }
}

}  // namespace kq
