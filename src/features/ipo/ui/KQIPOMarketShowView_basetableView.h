#pragma once

#include "features/ipo/core/IpoListColumns.h"
#include "features/ipo/ui/IpoListTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kq {

class KQIPOMarketShowView_basetableView;

class KQIPOMarketShowView_basetableViewDelegate {
public:
    virtual ~KQIPOMarketShowView_basetableViewDelegate() = default;
    virtual void tableVC(KQIPOMarketShowView_basetableView& table, int64_t row,
                         const ListedstocksModel& model) = 0;
};

// One of the Hong Kong IPO page's three tables: the columns of its mode, the permission gate on every cell
// but number, code and name, the grey-market sign on the code. A click tells the delegate.
class KQIPOMarketShowView_basetableView : public IpoListTable {
public:
    static constexpr uint64_t kEnglishLanguage = 3;

    using IpoListTable::IpoListTable;

    // Set before the view loads.
    void setDelegate(KQIPOMarketShowView_basetableViewDelegate* delegate) { m_delegate = delegate; }
    bool isHiddenLaftDay = false;
    bool isAleardDay = false;
    std::function<bool(const std::string& code)> hasChannelPermission;

    IpoListColumns::Cell cellAt(const std::string& identifier, int64_t row) const;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;
    // The tooltip of the cell or header at a point of the table's viewport or of its header: the offer
    // price's place in its range, and the offer-price column's header text.
    QString cellToolTip(const QPoint& viewportPoint);
    QString headerToolTip(const QPoint& headerPoint);

protected:
    void initialize() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KQIPOMarketShowView_basetableViewDelegate* m_delegate = nullptr;  // the panels, which own this table
};

}  // namespace kq
