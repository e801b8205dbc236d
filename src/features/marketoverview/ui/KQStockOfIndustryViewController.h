#pragma once

#include "features/marketoverview/ui/KQStockIndustryViewController.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kq {

class BlockLayer;
class KQTitleTabBarView;
struct StockBaseInfor;

// The sectors of the current stock, one tab each, over the stocks of the chosen sector. Main thread only.
class KQStockOfIndustryViewController : public ViewController {
public:
    static constexpr int kTabBarHeight = 20;

    // The stocks table asks through `port`.
    KQStockOfIndustryViewController(std::shared_ptr<MarketDataPort> port,
                                    KQStockIndustryViewController::Hooks hooks = {});
    ~KQStockOfIndustryViewController() override;

    // Shows the sectors of a stock; an entry without a code changes nothing.
    void changeStockItem(const std::shared_ptr<const StockBaseInfor>& stock);
    // Forgets the sectors and empties the table; the tabs stay.
    void clean();
    void tabViewAction();

    uint8_t m_cMarket() const { return m_market; }
    void setM_cMarket(uint8_t value) { m_market = value; }
    KQTitleTabBarView* tabView();
    KQStockIndustryViewController* stocks();
    const std::vector<std::shared_ptr<BlockLayer>>& mBlockArray() const { return m_blocks; }
    const std::shared_ptr<const StockBaseInfor>& mStockBaseIn() const { return m_stock; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<MarketDataPort> m_port;
    KQStockIndustryViewController::Hooks m_hooks;
    KQTitleTabBarView* m_tabView = nullptr;             // a child of the view
    KQStockIndustryViewController* m_stocks = nullptr;  // a child controller
    std::vector<std::shared_ptr<BlockLayer>> m_blocks;
    std::shared_ptr<const StockBaseInfor> m_stock;
    uint8_t m_market = 0;
};

}  // namespace kq
