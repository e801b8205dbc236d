/*
 * Lays out broker names in groups, each a header above a grid of checkable cells, beside a strip
 * of group keys that scroll to their headers. setItems regroups the names and has rebuild replace
 * all the widgets. A click goes through pick, which moves the check mark to the new name and
 * reports it; selectItem takes the same path silently. Both find cells by name in m_cells, so that
 * map must always match the widgets now shown.
 */
#include "features/brokerqueue/ui/KQBrokerPickerGridView.h"

#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kq {

KQBrokerPickerGridView::KQBrokerPickerGridView(QWidget* parent) : QWidget(parent) {
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_strip = new QWidget(this);
    m_stripLayout = new QVBoxLayout(m_strip);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    m_stripLayout->setSpacing(0);
    m_stripLayout->setAlignment(Qt::AlignTop);
    rebuild();
}

void KQBrokerPickerGridView::setItems(const std::vector<std::string>& names,
                                      const std::vector<std::string>& priority) {
    m_groups = BrokerPickerGroups::groupsOf(names, priority);
    // Reset directly, without pick: the old cells are about to go, and m_changed is not called for
    // a new list.
    m_selected.clear();
    rebuild();
}

void KQBrokerPickerGridView::rebuild() {
    // These hold plain pointers to children of the old content, so they are emptied before it
    // goes. The letters belong to the strip instead and have to be deleted one by one.
    m_cells.clear();
    m_headers.clear();
    for (auto* letter : m_letters)
        letter->deleteLater();
    m_letters.clear();
    if (m_content) m_content->deleteLater();
    m_content = new QWidget();
    auto* column = new QVBoxLayout(m_content);
    column->setAlignment(Qt::AlignTop);
    const int cellWidth = m_english ? kEnglishCellWidth : kCellWidth;
    // The 4 is the grid spacing set below. With a viewport of 410 and cells of, say, 96, a row
    // takes 400 / 100 = 4 cells. A viewport too narrow for one cell would give 0, and the minimum
    // of 1 keeps the division below valid.
    const int perRow = std::max(1, (m_scroll->viewport()->width() - 10) / (cellWidth + 4));
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const auto& group = m_groups[g];
        auto* header = new QLabel(QString::fromStdString(group.key), m_content);
        QPalette palette = header->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appSecondColor"));
        header->setPalette(palette);
        column->addWidget(header);
        m_headers.push_back(header);
        auto* cells = new QGridLayout();
        cells->setSpacing(4);
        cells->setAlignment(Qt::AlignLeft);
        for (size_t i = 0; i < group.names.size(); ++i) {
            const std::string name = group.names[i];
            auto* cell = new QPushButton(m_content);
            cell->setCheckable(true);
            cell->setFlat(true);
            cell->setFixedSize(cellWidth, kCellHeight);
            // A button centres a longer title and cuts it at both ends: a name wider than its cell ends in
            // an ellipsis instead, whole in the tooltip.
            const QString whole = QString::fromStdString(name);
            cell->setText(cell->fontMetrics().elidedText(whole, Qt::ElideRight, cellWidth - 2 * kCellInset));
            cell->setToolTip(plainToolTip(whole));
            QObject::connect(cell, &QPushButton::clicked, this, [this, name] { pick(name, true); });
            // With 4 cells to a row, the name at index 5 lands in row 1, column 1.
            cells->addWidget(cell, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow);
            // Cells under the priority key stay out of the map, so cellOf finds a name's cell in
            // the other groups only.
            if (group.key != BrokerPickerGroups::kPriorityKey) m_cells[name] = cell;
        }
        column->addLayout(cells);
        auto* letter = new QToolButton(m_strip);
        letter->setText(QString::fromStdString(group.key));
        letter->setAutoRaise(true);
        letter->setFixedWidth(kStripWidth);
        // The index stands for the header, as m_headers grows by one per group in the same order.
        // The scroll bar limits the value to its range, so a header near the end may stop below
        // the top edge.
        QObject::connect(letter, &QToolButton::clicked, this, [this, g] {
            // The first key goes to the very top; another puts its header at the top edge.
            m_scroll->verticalScrollBar()->setValue(g == 0 ? 0 : m_headers[g]->y());
        });
        m_stripLayout->addWidget(letter);
        letter->show();
        m_letters.push_back(letter);
    }
    // Handed over last, with its layout filled; the scroll area then owns it.
    m_scroll->setWidget(m_content);
}

QPushButton* KQBrokerPickerGridView::cellOf(const std::string& name) const {
    const auto found = m_cells.find(name);
    return found == m_cells.end() ? nullptr : found->second;
}

void KQBrokerPickerGridView::pick(const std::string& name, bool report) {
    // Unchecking comes first so that picking the selected name again leaves it checked: the click
    // has already toggled that cell off, and the second call turns it back on.
    if (QPushButton* previous = cellOf(m_selected)) previous->setChecked(false);
    m_selected = name;
    if (QPushButton* cell = cellOf(name)) cell->setChecked(true);
    if (report && m_changed) m_changed(name);
}

void KQBrokerPickerGridView::selectItem(const std::string& name) {
    QPushButton* cell = cellOf(name);
    // An empty or unknown name leaves the present selection as it is.
    if (name.empty() || !cell) return;
    pick(name, false);
    m_scroll->ensureWidgetVisible(cell);
}

void KQBrokerPickerGridView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The view has no layout of its own, so both children are placed by hand: the strip at the
    // right edge, the scroll area in the rest.
    m_strip->setGeometry(width() - kStripWidth, 0, kStripWidth, height());
    m_scroll->setGeometry(0, 0, width() - kStripWidth, height());
}

}  // namespace kq
