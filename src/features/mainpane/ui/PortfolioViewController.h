#pragma once

#include "features/mainpane/core/GroupedWatchlist.h"
#include "foundation/PortfolioNotifications.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/NSTrackingButton.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableView>

#include <functional>
#include <memory>

namespace kq {

class GroupedWatchlistModel;
class MarketDataPort;

// The grouped watchlist screen for the left pane's watchlist tab: the watchlist in market groups (Hong Kong,
// Shanghai/Shenzhen, US), each a foldable header over its stocks with live quotes; a chosen stock is shown
// in the rest of the container after kSelectDelay; the row menu views, deletes, sorts, brings to the top and
// synchronises the watchlist. The owner hands in the watchlist store (`facade`) and hosts the screen in the
// tab with PortfolioTabBarController::setPortfolioViewController(screen, &screen->watchlist()).
class PortfolioViewController : public KQBaseViewController, public GroupedWatchlistView {
public:
    static constexpr int kTableRowHeight = 40;
    static constexpr std::string_view kRecommendTitle = "看看热门推荐 >";

    // `sortID` the user's saved sort order; `onSortChanged` saves a new one.
    PortfolioViewController(
        GroupedWatchlistFacade* facade, std::shared_ptr<MarketDataPort> port, int16_t sortID,
        std::function<void(int16_t)> onSortChanged,
        GroupedWatchlist::Environment environment = GroupedWatchlist::defaultEnvironment());
    ~PortfolioViewController() override;

    GroupedWatchlist& watchlist() { return *m_watchlist; }
    QTableView* tableView() const { return m_tableView; }
    GroupedWatchlistModel* model() const { return m_model.get(); }
    QLabel* promptLabel() const { return m_promptLabel; }
    // The row menu for a right click on `row` (-1: below the rows); null when none opens.
    QMenu* menuForRow(int64_t row);
    void setDelegate(PortfolioTabBarControllerDelegate* delegate) { m_watchlist->setDelegate(delegate); }
    // Opens the recommendations beside the recommend button.
    void setShowRecommend(std::function<void(QWidget* button)> fn) { m_showRecommend = std::move(fn); }

    // --- GroupedWatchlistView
    RowRange visibleRowRange() const override;
    bool isDisplayInScreen() const override;
    int64_t selectedRow() const override;
    int64_t numberOfSelectedRows() const override;
    std::vector<int64_t> selectedRows() const override;
    void selectRow(int64_t row) override;
    void reloadRow(int64_t row) override;
    void scrollRowToVisible(int64_t row) override;
    void showPromptLabel(std::optional<std::string> text) override;
    void setLoading(bool loading) override;
    void showRecommendButton(bool show) override;
    void showError(const std::string& text, const std::optional<std::string>& title) override;
    bool confirm(const std::string& message, const std::string& title, const std::string& ok,
                 const std::string& cancel) override;
    void reloadTable() override;
    void forceSelectRow() override { m_watchlist->forceSelectRow(); }
    void showOrHideStockByGroupType(PortfolioGroupBean& group) override {
        m_watchlist->showOrHideStockByGroupType(group);
    }

    // --- KQBaseViewController
    void setBackgroundColor() override {}
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void addNotification() override;
    void onUpdateCmd() override { m_watchlist->requestFromServer(); }
    void openChannel() override { m_watchlist->openChannel(); }
    void closeChannel() override { m_watchlist->closeChannel(); }
    void clean() override { m_watchlist->clean(); }

    // A change by the user: one upload kUploadDelay after the last.
    void scheduleUpload(bool schedule);

protected:
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeSubviews();
    void spendFlash(const std::shared_ptr<PortfolioEntry>& bean);
    void selectionDidChange();
    void scrollViewDidScroll();

    std::shared_ptr<GroupedWatchlist> m_watchlist;
    std::unique_ptr<GroupedWatchlistModel> m_model;
    std::function<void(int16_t)> m_onSortChanged;
    std::function<void(QWidget*)> m_showRecommend;
    QPointer<QTableView> m_tableView;
    QPointer<QLabel> m_promptLabel;
    QPointer<QWidget> m_progressView;
    QPointer<NSTrackingButton> m_recommendButton;
    std::unique_ptr<QMenu> m_rightMenu;
    std::unique_ptr<QMenu> m_rightFailureMenu;
    int64_t m_rightMenuAtRow = -1;
    OwnerTimers::Id m_pickTimer = 0;
    OwnerTimers::Id m_requestTimer = 0;
    OwnerTimers::Id m_uploadTimer = 0;
    OwnerTimers::Id m_updatePortfolioTimer = 0;
};

}  // namespace kq
