#pragma once

#include "features/moneyflow/ui/KQMoneyFlow_InsturyViewController.h"
#include "ui/ViewController.h"
#include "ui/quotes/BlockStocksTable.h"

#include <QPointer>

#include <memory>
#include <string>

namespace kq {

class ReferencePort;

// The industry tab: the industry ranking on the left, 560 wide, and the stocks of the selected industry on
// the right in the stocks-of-block table its owner hands the maker of, which takes what is left. Without one
// the right stays empty. Main thread only.
class KQMoneyFlow_InsturyWithStockViewController : public ViewController,
                                                   public KQMoneyFlow_InsturyViewControllerDelegate {
public:
    static constexpr int kIndustryWidth = 560;
    static constexpr int kIndustryRows = 40;
    static constexpr int64_t kStockPageRows = 27;

    // The industries are looked up in the sector tree of `reference` (required).
    explicit KQMoneyFlow_InsturyWithStockViewController(std::shared_ptr<const ReferencePort> reference,
                                                        BlockStocksTableMaker blockStocks = {});
    ~KQMoneyFlow_InsturyWithStockViewController() override;

    KQMoneyFlow_InsturyViewController* mInstury();
    // Null without a table.
    BlockStocksTable* mKQStockIndustryViewController();

    void returnInstyryCode(const std::string& code) override;

protected:
    void viewDidLoad() override;

private:
    void addSubView();

    std::shared_ptr<const ReferencePort> m_reference;
    KQMoneyFlow_InsturyViewController* m_industries = nullptr;  // a child controller
    BlockStocksTableMaker m_blockStocks;
    std::unique_ptr<BlockStocksTable> m_stocks;
};

}  // namespace kq
