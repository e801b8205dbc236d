#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "foundation/TickRefreshThrottle.h"
#include "marketdata/model/records/CStock.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class MarketDataPort;
class StockDetailOfTickDataView;
class TickListFeed;

// The older tick list card: the newest trade ticks of one security in the older tick list, asked for once
// on showing and followed through the ten-level channel where the security's data rule allows pushes. Tick
// pushes redraw at most once per tick-refresh interval; replies always. The previous close and the
// grey-market flag follow the security's report. It keeps the card protocol of the detail page, so a card
// list can host it. Main thread.
class StockDetailOf_TickDataViewController : public KQBaseViewController, public DetailPanel {
public:
    static constexpr double kDisappearDelaySeconds = 0.2;
    // Ten rows of 20 points.
    static constexpr double kHeight = 200;

    // Over the market-data port (required), for `user` (the signed-in one) with the skin of `setting`; both
    // outlive the card.
    StockDetailOf_TickDataViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                         const AppSetting& setting);
    ~StockDetailOf_TickDataViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return kHeight; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;

    StockDetailOfTickDataView* mStockDetailOfTickDataView();
    TickListFeed& feed() { return *m_feed; }
    const std::string& mStockCode() const;
    bool isShowData() const { return m_isShowData; }
    bool is_DisplayInScreen() const;
    bool isAnpan() const;
    float preClose() const;
    void setPreClose(float preClose);
    void showAllTicjData();
    void removeDataSource();
    void showitemTradeTick(const std::optional<CStock::TickList>& ticks);
    // Seconds on the throttle's clock; the timers' clock unless set.
    void setNow(std::function<double()> now) { m_now = std::move(now); }

    void onUpdateCmd() override;
    void openChannel() override;
    void closeChannel() override;
    void clean() override;
    void serverDidReLogin() override;
    void didResetSystem() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void appear();
    void disappear();
    void onFeedReload();

    const AppUser& m_user;
    const AppSetting& m_setting;
    std::shared_ptr<TickListFeed> m_feed;
    QPointer<StockDetailOfTickDataView> m_view;
    TickRefreshThrottle m_timeThrottle;
    std::function<double()> m_now;
    bool m_isShowData = false;
    OwnerTimers::Id m_pendingDisappear = 0;
};

}  // namespace kq
