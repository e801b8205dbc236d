/*
 * Shows texts in a list and keeps its own marked index beside the widget's selection. A click goes
 * to clickRow, which compares the row with that index, then to selectRowAtIndex and the callback;
 * a selection made in code skips the callback.
 */
#include "features/tradelogin/ui/KQlistViewController.h"

#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace kq {

KQlistViewController::KQlistViewController(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QListWidget(this);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setFont(Fonts::systemFontOfSize(13));
    m_table->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; color: %2; } QListWidget::item { height: %3px; }"
                       "QListWidget::item:selected { background: %4; color: white; }")
            .arg(ThemeColors::colorWithName("g-background2").name(),
                 ThemeColors::colorWithName("g-appColor").name())
            .arg(kRowHeight)
            .arg(ThemeColors::colorWithName("g-blue").name()));
    layout->addWidget(m_table);
    connect(m_table, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { clickRow(m_table->row(item)); });
}

void KQlistViewController::setListDatas(const QStringList& items) {
    m_items = items;
    m_table->clear();
    m_table->addItems(items);
    // The mark goes with the old rows, so a click on row 0 of the new list is reported even if row
    // 0 was marked before.
    m_selectIndex = -1;
}

void KQlistViewController::selectRowAtIndex(int row) {
    if (row < 0 || row >= m_items.size()) {
        return;
    }
    m_selectIndex = row;
    m_table->setCurrentRow(row);
}

void KQlistViewController::clickRow(int row) {
    if (row < 0 || row >= m_items.size()) {
        return;
    }
    if (row == m_selectIndex) {
        m_table->setCurrentRow(row);
        return;
    }
    // The mark moves before the callback runs, so a callback that reads selectIndex() gets the new
    // row.
    selectRowAtIndex(row);
    if (m_didSelectItem) {
        m_didSelectItem(m_items.at(row));
    }
}

}  // namespace kq
