#pragma once

#include "features/ipo/core/AShareIpoColumns.h"
#include "features/ipo/ui/IpoListTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kq {

class KQIPO_A_MarketShowView_basetableView;

class KQIPO_A_MarketShowView_basetableViewDelegate {
public:
    virtual ~KQIPO_A_MarketShowView_basetableViewDelegate() = default;
    virtual void returnSelectStock(const ListedstocksModel& model, int32_t tag) = 0;
};

// One of the A-share IPO page's five tables: the columns of its list kind. A click tells the delegate with
// the table's tag.
class KQIPO_A_MarketShowView_basetableView : public IpoListTable {
public:
    using IpoListTable::IpoListTable;

    // Set before the view loads.
    void setDelegate(KQIPO_A_MarketShowView_basetableViewDelegate* delegate) { m_delegate = delegate; }
    uint32_t modelType = 0;

    IpoListColumns::Cell cellAt(const std::string& identifier, int64_t row) const;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

protected:
    void initialize() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override;

private:
    KQIPO_A_MarketShowView_basetableViewDelegate* m_delegate = nullptr;  // the panels, which own this table
};

}  // namespace kq
