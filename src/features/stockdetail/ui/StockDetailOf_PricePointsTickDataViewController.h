#pragma once

#include "features/stockdetail/core/TickListFeed.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"

#include <memory>
#include <string>

namespace kq {

class AppUser;
class MarketDataPort;
class StockDetailOf_PricePointsTickDataView;

// The tick card's second page: the volume traded at every price today, rebuilt from the day's per-price table
// after every today's-ticks reply and tick push of the security while the page shows. It asks for the day's
// ticks by the card data rules and opens no channel of its own.
class StockDetailOf_PricePointsTickDataViewController : public KQBaseViewController {
public:
    static constexpr double kDisappearDelaySeconds = 0.2;
    using ChannelPermission = TickListFeed::ChannelPermission;

    // For `user`, the signed-in one, which outlives the page.
    StockDetailOf_PricePointsTickDataViewController(std::shared_ptr<MarketDataPort> port,
                                                    const AppUser& user);
    ~StockDetailOf_PricePointsTickDataViewController() override;

    void onItemChangeWithStockCode(const std::string& code);
    void _viewWillAppear();
    void _viewWillDisappear();
    const std::string& mStockCode() const { return m_feed->stockCode(); }
    bool is_DisplayInScreen() const { return m_feed->is_DisplayInScreen(); }
    StockDetailOf_PricePointsTickDataView* listView() { return m_listView; }
    void setChannelPermission(ChannelPermission permission) { m_permission = std::move(permission); }

    void onUpdateCmd() override;
    void clean() override;
    void serverDidReLogin() override;
    void didResetSystem() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    bool permitted(const std::string& code) const;
    void getData();

    ChannelPermission m_permission;
    std::shared_ptr<TickListFeed> m_feed;
    StockDetailOf_PricePointsTickDataView* m_listView = nullptr;
    OwnerTimers::Id m_pendingDisappear = 0;
};

}  // namespace kq
