#pragma once

#include "features/ipo/core/AShareIpoColumns.h"
#include "features/ipo/core/ListedstocksModel.h"
#include "ui/quotes/KQBaseTableViewController.h"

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

// One of the A-share IPO page's five tables: the rows of one home list in the order given (no sorting), the
// columns of its list kind. A click tells the delegate with the table's tag; a double click opens the
// stock when `canSelect`. No request, no subscription of its own. Main thread only.
class KQIPO_A_MarketShowView_basetableView : public KQBaseTableViewController {
public:
    KQIPO_A_MarketShowView_basetableView() = default;

    // Set before the view loads.
    void setDelegate(KQIPO_A_MarketShowView_basetableViewDelegate* delegate) { m_delegate = delegate; }
    int32_t tag = 0;
    bool canSelect = false;
    uint32_t modelType = 0;
    std::function<void(const std::string& code)> openStock;

    void showData(const std::vector<ListedstocksModel>& rows);
    const ListedstocksModel* rowAt(int64_t row) const;
    IpoListColumns::Cell cellAt(const std::string& identifier, int64_t row) const;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;
    void tableViewDoubleActionAtRow(int64_t row) override;

protected:
    void initialize() override;
    QString tableColumnConfigWithIdentifier(const std::string& identifier, TableColumn& column) override;
    void tableViewSelectionDidChangeAtRow(int64_t row) override;

private:
    KQIPO_A_MarketShowView_basetableViewDelegate* m_delegate = nullptr;  // the panels, which own this table
};

}  // namespace kq
