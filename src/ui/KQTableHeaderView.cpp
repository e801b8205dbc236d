/*
 * Keeps one column description per logical index and uses it to paint header sections, answer
 * tooltips and limit widths. Qt's resize signal leads to the width check, which may resize the
 * section again, so a flag shared between the two passes stops the recursion. A section with no
 * description is left unpainted, has no tooltip of its own and is not limited.
 */
#include "ui/KQTableHeaderView.h"

#include "ui/KQMyHeaderCell.h"
#include "ui/ToolTipAnswer.h"

#include <QHelpEvent>

#include <QPainter>

#include <cmath>

namespace kq {

KQTableHeaderView::KQTableHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    // Kept tiny so that each column's own minimum decides, not Qt's style-dependent one.
    setMinimumSectionSize(1);
    setFixedHeight(kHeight);
    connect(this, &QHeaderView::sectionResized, this,
            [this](int logical, int oldSize, int newSize) { keepWithinLimits(logical, oldSize, newSize); });
}

void KQTableHeaderView::setColumns(std::vector<TableColumn> columns) {
    // Replacing the vector invalidates pointers handed out by column(). Widths stay as they are:
    // the new limits apply from the next resize.
    m_columns = std::move(columns);
    viewport()->update();
}

TableColumn* KQTableHeaderView::column(int logicalIndex) {
    return logicalIndex >= 0 && static_cast<size_t>(logicalIndex) < m_columns.size()
               ? &m_columns[logicalIndex]
               : nullptr;
}

const TableColumn* KQTableHeaderView::column(int logicalIndex) const {
    return const_cast<KQTableHeaderView*>(this)->column(logicalIndex);
}

void KQTableHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const TableColumn* held = column(logicalIndex);
    if (!held || !rect.isValid()) {
        return;
    }
    painter->save();
    KQMyHeaderCell::drawWithFrame(*painter, rect, *held, const_cast<KQTableHeaderView*>(this));
    painter->restore();
}

bool KQTableHeaderView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QHeaderView::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    // Yields -1 beyond the last section, which column() turns into null.
    const int logical = logicalIndexAt(help->pos());
    const TableColumn* held = column(logical);
    if (!held) return answerToolTip(help, QString(), viewport());
    const QRect section(sectionViewportPosition(logical), 0, sectionSize(logical), viewport()->height());
    const bool cut = KQMyHeaderCell::shownTitle(section, *held) != held->title;
    return answerToolTip(help, cut ? held->title : QString(), viewport(), section);
}

QSize KQTableHeaderView::sizeHint() const {
    return QSize(QHeaderView::sizeHint().width(), kHeight);
}

void KQTableHeaderView::keepWithinLimits(int logicalIndex, int /*oldSize*/, int newSize) {
    const TableColumn* held = column(logicalIndex);
    if (!held || m_clamping) {
        return;
    }
    const int minimum = static_cast<int>(std::lround(held->minWidth));
    // std::clamp needs its lower bound no greater than its upper, so the minimum wins a conflict:
    // limits of 60 and 40 fix the column at 60.
    const int maximum = std::max(minimum, static_cast<int>(std::lround(held->maxWidth)));
    const int allowed = std::clamp(newSize, minimum, maximum);
    if (allowed != newSize) {
        // resizeSection emits sectionResized before it returns, re-entering this method; the flag
        // makes that inner call leave at once.
        m_clamping = true;
        resizeSection(logicalIndex, allowed);
        m_clamping = false;
    }
}

}  // namespace kq
