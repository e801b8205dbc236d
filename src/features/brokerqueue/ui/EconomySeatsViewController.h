#pragma once

#include "features/brokerqueue/ui/EconomySeatsView.h"
#include "features/brokerqueue/ui/KQBrokerSeatSetting2ViewController.h"
#include "features/brokerqueue/ui/KQBrokerSeatSettingViewController.h"
#include "platform/NotificationCenter.h"
#include "ui/KQBaseViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class BrokerQueueFeed;
class MarketDataPort;

// The broker-seats tab of the stock page: the live broker queue of the page's security. While on screen it
// holds the broker-queue and level-0 channels of the security open, asks for the broker list and the quote
// and feeds what comes for that security to its queue view; users with delayed Hong Kong data see the
// view's sample under its covers (except for a security in today's grey market), and a change of the
// user's data level takes the security up again.
class EconomySeatsViewController : public KQBaseViewController {
public:
    // The level at which the user is given no Hong Kong queue at all.
    static constexpr int64_t kHkAuthorityWithheld = 1;

    struct Hooks {
        std::function<void(const EconomySeatsClicks::Jump&)> openTracking;
        std::function<void()> openLV2;
        // The view's surroundings (menus, stores); defaults when empty, the tab's user and settings unless
        // set.
        EconomySeatsView::Environment view;
    };

    // For `user`, whose data level the tab follows, in `setting`; both outlive the tab.
    EconomySeatsViewController(std::shared_ptr<MarketDataPort> port, AppUser& user, const AppSetting& setting,
                               Hooks hooks);
    ~EconomySeatsViewController() override;

    void changeStockItem(const std::string& code);
    void clean() override;
    const std::string& stockCode() const { return m_stockCode; }
    EconomySeatsView* economySeatsView();

    // The settings forms' saved list: applied to the view, then stored and saved.
    void applyFilters(const EconomySeatFilters::Filters& filters);
    // Opens the seat settings panel (made once, then shown again as the user left it), centred on the main
    // window; its compact form comes from the panel's title menu.
    void settingButtonAction();
    KQBrokerSeatSetting2ViewController* panel() const { return m_panel.get(); }
    KQBrokerSeatSettingViewController* compactPanel() const { return m_compactPanel.get(); }
    void authorityChanged();

    void onUpdateCmd() override;
    void openChannel() override;
    void closeChannel() override;
    void didResetSystem() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void setBackgroundColor() override {}
    void addSubViews() override;
    void layoutSubViews() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void onReceiveBrokerList(const std::string& code, const EconomySeatsArrangement::SideList& bid,
                             const EconomySeatsArrangement::SideList& ask);
    void onReceiveQuote(const std::string& code, const QuoteSnapshot* quote, bool full);
    void isAnPan();
    void applyMask();
    bool isOnScreen() const { return m_appeared; }
    int64_t hkAuthority() const;

    AppUser& m_user;
    std::shared_ptr<BrokerQueueFeed> m_feed;
    Hooks m_hooks;
    EconomySeatsView* m_view = nullptr;
    std::string m_stockCode;
    // The security the tab was last handed, taken up again when the data level changes.
    std::string m_stockItemCode;
    int64_t m_stockAuthority = -1;  // the Hong Kong level m_stockCode was taken up at
    bool m_appeared = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    ObserverToken m_authorityObserver;
    // Windows of their own, kept for later opens.
    std::unique_ptr<KQBrokerSeatSetting2ViewController> m_panel;
    std::unique_ptr<KQBrokerSeatSettingViewController> m_compactPanel;
};

}  // namespace kq
