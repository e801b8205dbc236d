/*
 * Shows a list of strings in a one-column QListWidget and passes the user's picks on to a
 * delegate. m_dataSource holds the same strings in the same order as the rows, so a row number
 * indexes both. Refilling and selecting from code raise m_selectingItself, which keeps the
 * resulting row changes from reaching didSelected.
 */
#include "ui/controls/KQMyPopUpButtonTableView.h"

#include "ui/QtOwnership.h"
#include "ui/ViewHelpers.h"

#include <QListWidget>

#include <memory>

namespace kq {

KQMyPopUpButtonTableView::KQMyPopUpButtonTableView(QWidget* parent) : QWidget(parent) {
    m_tableView = adoptByParent(std::make_unique<QListWidget>(), this);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setUniformItemSizes(true);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    ViewHelpers::addFullSubview(this, m_tableView);
    connect(m_tableView, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_selectingItself || !m_delegate || row < 0 || row >= m_dataSource.size()) {
            return;
        }
        m_delegate->didSelected(m_dataSource.at(row), row);
    });
    // Also fires for a click on the row already selected, where currentRowChanged stays silent.
    connect(m_tableView, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_delegate) {
            m_delegate->clickAtRow(m_tableView->row(item), m_tableView->currentRow());
        }
    });
}

void KQMyPopUpButtonTableView::addItems(const QStringList& items) {
    m_dataSource = items;
    // clear() can change the current row, and the flag keeps that from being reported as a choice.
    m_selectingItself = true;
    m_tableView->clear();
    for (const QString& title : items) {
        auto item = std::make_unique<QListWidgetItem>(title);
        item->setSizeHint(QSize(0, kRowHeight));
        m_tableView->addItem(item.release());  // the list owns its rows
    }
    m_selectingItself = false;
}

void KQMyPopUpButtonTableView::selectItem(const QString& title) {
    // indexOf gives -1 for an unknown title, which the range check rejects; with duplicates the
    // first match wins.
    selectItemAtIndex(m_dataSource.indexOf(title));
}

void KQMyPopUpButtonTableView::selectItemAtIndex(int64_t index) {
    if (index < 0 || index >= m_dataSource.size()) {
        return;
    }
    m_selectingItself = true;
    m_tableView->setCurrentRow(static_cast<int>(index));
    m_tableView->scrollToItem(m_tableView->item(static_cast<int>(index)));
    m_selectingItself = false;
}

void KQMyPopUpButtonTableView::focus() {
    // NoFocus bars focus by click or Tab, but an explicit setFocus still works.
    m_tableView->setFocus();
}

}  // namespace kq
