#pragma once

#include "features/stockdetail/core/TickListFeed.h"
#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"

#include <memory>
#include <string>

namespace kq {

class JZVTickView;
class AppUser;
class MarketDataPort;

// The live tick list of the stock detail page: its view draws the newest ticks of the page's security, its
// data (TickListFeed) follows the security while the list is on screen. A hide reported by the platform is
// carried out 0.2 s later and cancelled by a show in between; one reported by the page at once. It stops on a
// lost link, and asks again after a re-login or a system reset while it shows.
class JZVTickViewController : public KQBaseViewController, public DetailPanel {
public:
    static constexpr double kHeight = 220;
    static constexpr double kDisappearDelaySeconds = 0.2;

    // Over the market-data port (required).
    // For `user`, the signed-in one, which outlives the list.
    JZVTickViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user);
    ~JZVTickViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return kHeight; }
    double height() const { return kHeight; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;

    const std::string& stockCode() const { return m_feed->stockCode(); }
    bool is_DisplayInScreen() const { return m_feed->is_DisplayInScreen(); }
    JZVTickView* tickView() { return m_tickView; }
    TickListFeed& feed() { return *m_feed; }
    // Opens the full-day tick window of the security as a modal panel; returns when it closes.
    void showAllTicjData();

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

    std::shared_ptr<MarketDataPort> m_port;
    const AppUser& m_user;
    std::shared_ptr<TickListFeed> m_feed;
    JZVTickView* m_tickView = nullptr;
    OwnerTimers::Id m_pendingDisappear = 0;
};

}  // namespace kq
