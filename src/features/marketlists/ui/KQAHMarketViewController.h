#pragma once

#include "features/marketlists/core/AHPremiumList.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/QuoteTableView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class AppSetting;
class AppUser;
class KQCBlock_AHReader;
class MarketDataPort;
namespace lists {
class RemindUserInforView;
}  // namespace lists

// The A+H premium list: one row per pair of the pair table, H and A legs side by side with the premium, in
// the server's order a visible page at a time; the delayed-quote banner over it; the selected pair's H share
// announced, Return and double click opening it. Main thread.
class KQAHMarketViewController : public KQBaseViewController, public QuoteTableDataSource {
public:
    static constexpr int kBannerHeight = 20;
    static constexpr std::string_view kBannerTextKey = "HKDelayInfo";

    struct Hooks {
        // Return or a double click: the H share to open.
        std::function<void(const std::string& code)> openStock;
        std::function<std::string(const std::string& code)> stockName;
        // Whether the user sees the A share of a pair (else "--" in its price columns).
        std::function<bool(const std::string& code)> hasAShareRights;
    };

    // For `user` (the signed-in one) in the language of `setting`, both outliving the screen.
    KQAHMarketViewController(std::shared_ptr<MarketDataPort> port, const KQCBlock_AHReader* reader,
                             AppUser& user, const AppSetting& setting);
    ~KQAHMarketViewController() override;

    const std::shared_ptr<AHPremiumList>& list() const { return m_list; }
    Hooks& hooks() { return m_hooks; }
    QuoteTableView* tableView();
    lists::RemindUserInforView* mRemindUserView();
    bool isBannerShown() const { return m_bannerShown; }
    bool isTimerRunning() const { return m_timer != 0; }

    void authorityChanged();
    void SetCloseButtonClicked();
    void headerClicked(const std::string& identifier);

    void willResetSystem() override;
    void didResetSystem() override;
    void serverDidReLogin() override;
    void serverDidDisConnected() override {}

    // QuoteTableDataSource
    int64_t numberOfRows() const override;
    void updateQuartzCellView(KQTableCellViewLayer& cell, const std::string& identifier,
                              int64_t row) override;

protected:
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startTimer();
    void stopTimer();
    void scheduleSortRequest();
    void markSortColumn(const std::string& identifier, bool ascending);
    void selectionChanged(int64_t row);
    void open(int64_t row);

    std::shared_ptr<AHPremiumList> m_list;
    AppUser& m_user;
    const AppSetting& m_setting;
    Hooks m_hooks;
    QuoteTableView* m_table = nullptr;
    lists::RemindUserInforView* m_banner = nullptr;
    bool m_bannerShown = false;
    std::string m_sortColumn;
    OwnerTimers::Id m_timer = 0;
    OwnerTimers::Id m_sortRequest = 0;
    std::vector<ObserverToken> m_userObservers;
};

}  // namespace kq
