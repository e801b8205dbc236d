#pragma once

#include "ui/quotes/KQBaseTableViewController.h"

#include <QColor>
#include <QMenu>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class SnapShotInternet_BlockIndex;

// What the block list tells its owner: the chosen block, and a header click as the server's sort id.
class KQPlate_BlokerViewControllerDelegate {
public:
    virtual ~KQPlate_BlokerViewControllerDelegate() = default;
    virtual void selectReturnBlockLayer(const std::shared_ptr<SnapShotInternet_BlockIndex>& row) = 0;
    virtual void returnSortWithTableColumnIdentifier_reloadData(int32_t sortID, bool asc) = 0;
};

// The blocks of one sector group: the block index's quote, its members' breadth, bid/ask totals and money
// flow. It asks for nothing: the rows come in whole, already in the server's order, and a header click asks
// the owner for a new order instead of sorting here. Every new list selects its first block. Main thread
// only.
class KQPlate_BlokerViewController : public KQBaseTableViewController {
public:
    using Rows = std::vector<std::shared_ptr<SnapShotInternet_BlockIndex>>;

    static constexpr double kElasticity = 30;
    static constexpr std::string_view kDefaultSortColumn = "column6";

    static constexpr std::string_view kMembersMenuTitle = "板块成份股";

    void setDelegate(KQPlate_BlokerViewControllerDelegate* delegate) { m_delegate = delegate; }
    // The row menu's one entry: the stocks of the block under the pointer, all in one table.
    std::function<void(const std::shared_ptr<SnapShotInternet_BlockIndex>& row)> onOpenMembers;
    // The menu a right click on `row` opens; null outside the rows.
    QMenu* menuForRow(int64_t row);
    void showDataWithArray(Rows rows);
    const Rows& rows() const { return m_rows; }

    struct CellText {
        QString text;
        int64_t alignment = 0;  // 0 left, 1 right, 2 centre
        QColor color;           // invalid: the cell's own colour
    };
    CellText cellText(const std::string& identifier, int64_t row) const;

protected:
    void initialize() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void sortWithTableColumnIdentifier(const std::string& identifier, bool asc) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

private:
    void initSort();
    void addRowMenu();

    KQPlate_BlokerViewControllerDelegate* m_delegate = nullptr;  // the owner, which outlives this table
    Rows m_rows;
    std::unique_ptr<QMenu> m_menu;
    int64_t m_menuRow = -1;
};

}  // namespace kq
