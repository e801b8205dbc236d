#pragma once

#include "features/mainpane/core/RecentlyViewedList.h"
#include "foundation/AppUser.h"
#include "ui/FlashTracker.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"

#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <memory>
#include <vector>

namespace kq {

class MarketDataPort;
class RecentlyViewedModel;

// The recently viewed tab of the left pane: the user's recently viewed
// securities, most recent first, with live quotes and a flash per price move. A
// row chosen by click or arrow key is shown after it has been still for
// kSelectDelay; after a scroll the rows in view are asked for once the scroll
// has been still for kScrollRequestDelay. The two pauses are separate: choosing
// a row never drops the pending request.
class PortfolioRecentlyViewController : public KQBaseViewController, public RecentlyViewedView {
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kTipsHeight = 18;
    static constexpr std::string_view kTipsKey = "HKDelayInfo";

    // `store` null: the signed-in user's. `port` is required.
    PortfolioRecentlyViewController(std::shared_ptr<RecentlyViewedStore> store,
                                    std::shared_ptr<MarketDataPort> port);
    ~PortfolioRecentlyViewController() override;

    const std::shared_ptr<RecentlyViewedList>& list() const { return m_list; }
    void setDelegate(PortfolioTabBarControllerDelegate* delegate) { m_list->setDelegate(delegate); }
    QTableView* tableView() const { return m_tableView; }
    QLabel* tipsTextFiled() const { return m_tipsTextFiled; }
    bool hasPendingShow() const { return OwnerTimers::isPending(m_showTimer); }
    bool hasPendingRequest() const { return OwnerTimers::isPending(m_requestTimer); }

    // --- RecentlyViewedView
    RowRange visibleRowRange() const override;
    bool isDisplayInScreen() const override;
    void reloadData() override;
    void reloadRow(int64_t row) override;
    void selectRow(int64_t row) override;
    void scrollRowToVisible(int64_t row) override;

    // --- KQBaseViewController
    void setBackgroundColor() override {}
    void addSubViews() override;
    void layoutSubViews() override;
    void initialize() override;
    void onUpdateCmd() override { m_list->requestFromServer(); }
    void openChannel() override { m_list->openChannel(); }
    void closeChannel() override { m_list->closeChannel(); }

    // A scroll step of the table: the rows in view are asked for once scrolling
    // has been still.
    void scrollViewDidScroll();
    // The table's selection moved to `row` (-1: none).
    void tableViewAction(int64_t row);

protected:
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void flashRow(int64_t row);
    void repaintWhileFlashing();
    // The US terms or package changing shows or withholds the US rows' figures at once.
    void observeQuoteRights();

    // The signed-in user, whose quote rights and data level the rows and the tip follow.
    AppUser& m_user = AppUser::defaultUser();
    std::shared_ptr<RecentlyViewedList> m_list;
    std::unique_ptr<RecentlyViewedModel> m_model;
    QPointer<QTableView> m_tableView;
    QPointer<QLabel> m_tipsTextFiled;
    QPointer<QTimer> m_flashTimer;
    FlashTracker m_flashes;
    OwnerTimers::Id m_showTimer = 0;
    OwnerTimers::Id m_requestTimer = 0;
    std::vector<ObserverToken> m_rightsObservers;
};

}  // namespace kq
