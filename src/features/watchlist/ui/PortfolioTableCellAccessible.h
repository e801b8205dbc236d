#pragma once

#include "features/watchlist/ui/PortfolioTableView.h"

#include <QAccessible>
#include <QPointer>

namespace kq {

// One row of the watchlist's drawn list for assistive tools, as the one cell of a table view's row: the
// row's text, its rectangle on the screen, its place and whether it is selected.
class PortfolioTableCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    PortfolioTableCellAccessible(PortfolioTableView* list, int row);

    const PortfolioTableView* list() const { return m_list; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<PortfolioTableView> m_list;
    int m_row;
};

}  // namespace kq
