#pragma once

#include "features/ipo/ui/IpoListedPageTable.h"

#include <string>

namespace kq {

class StockBaseInfroManager;
class KQIPO_US_MarketShowViewControllerDelegate {
public:
    virtual ~KQIPO_US_MarketShowViewControllerDelegate() = default;
    virtual void returnSelectStock_U(const std::string& code, bool hiddenStockDetail) = 0;
};

// The US tab of the IPO centre: the listed US new stocks in pages of 30. Choosing the tab loads page 1 and
// selects its first row; 0.3 seconds after each selection the centre is told the row's code, so its stock
// pane follows. Main thread only.
class KQIPO_US_MarketShowViewController : public IpoListedPageTable {
public:
    static constexpr double kSelectionDelay = 0.3;

    explicit KQIPO_US_MarketShowViewController(const StockBaseInfroManager& securities);

    void setDelegate(KQIPO_US_MarketShowViewControllerDelegate* delegate) { m_delegate = delegate; }
    void getNewStockCode(const std::string& code);

protected:
    void tableViewSelectionDidChangeAtRow(int64_t row) override;
    void didLoadFirstPage(size_t rows) override;

private:
    KQIPO_US_MarketShowViewControllerDelegate* m_delegate = nullptr;  // the centre, which owns this list
};

}  // namespace kq
