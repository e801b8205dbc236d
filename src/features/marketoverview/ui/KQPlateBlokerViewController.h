#pragma once

#include "features/marketoverview/ui/KQPlate_BlokerViewController.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <memory>

namespace kq {

class KQStockIndustryViewController;
class MarketDataPort;

// Where a sort of the block list goes: the plates screen asks the server for the list in that order.
class KQPlateBlokerViewControllerDelegate {
public:
    virtual ~KQPlateBlokerViewControllerDelegate() = default;
    virtual void returnSortWithTableColumnIdentifier_reloadData(int32_t sortID, bool asc) = 0;
};

// The block list over the stocks of the chosen block. Main thread only.
class KQPlateBlokerViewController : public ViewController, public KQPlate_BlokerViewControllerDelegate {
public:
    static constexpr int kBlockListHeight = 300;

    // The stocks table asks through `port`.
    explicit KQPlateBlokerViewController(std::shared_ptr<MarketDataPort> port);
    ~KQPlateBlokerViewController() override;

    void setDelegate(KQPlateBlokerViewControllerDelegate* delegate) { m_delegate = delegate; }
    void showDataWithArray(KQPlate_BlokerViewController::Rows rows);
    void showmKQStockIndustryViewControllerData(const std::shared_ptr<SnapShotInternet_BlockIndex>& row);

    KQPlate_BlokerViewController* blockList();
    KQStockIndustryViewController* stocks();

    void selectReturnBlockLayer(const std::shared_ptr<SnapShotInternet_BlockIndex>& row) override;
    void returnSortWithTableColumnIdentifier_reloadData(int32_t sortID, bool asc) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<MarketDataPort> m_port;
    KQPlateBlokerViewControllerDelegate* m_delegate = nullptr;  // the screen, which owns this one
    KQPlate_BlokerViewController* m_blockList = nullptr;        // a child controller
    KQStockIndustryViewController* m_stocks = nullptr;          // a child controller
};

}  // namespace kq
