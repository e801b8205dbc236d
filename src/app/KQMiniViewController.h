#pragma once

#include "features/mainpane/core/PortfolioTabBarControllerDelegate.h"
#include "features/statusbar/ui/KQSimpleReportView.h"
#include "ui/KQBaseViewController.h"
#include "ui/KQWindowFrameView.h"
#include "ui/OwnerTimers.h"
#include "ui/controls/XQButton.h"

#include <QLineEdit>
#include <QPointer>

#include <memory>
#include <string>

namespace kq {

class KQRDSDataManager;
class MarketDataPort;
class PortfolioTabBarController;
class RecentlyViewedStore;

// The content of the mini window: a title strip with its search, play/pause and main-window buttons, the
// quote strip of one security, and the watchlist and recently viewed lists under it. Once the first security
// is shown the window rotates through the showing list on its own, one row every 4 seconds, until paused
// (the button or the space bar). While the view is hidden nothing rotates. Main thread only.
class KQMiniViewController : public KQBaseViewController, public PortfolioTabBarControllerDelegate {
public:
    static constexpr double kRotationSeconds = 4.0;
    static constexpr double kDelayedStartSeconds = 4.0;
    static constexpr int kTitleHeight = 22;
    static constexpr int kSearchHeight = 22;
    static constexpr int kSearchGap = 1;
    static constexpr int kSearchGrowth = 23;
    static constexpr int kReportHeight = 60;
    static constexpr int kButtonSide = 16;
    static constexpr int kMainButtonRightMargin = 13;
    static constexpr int kButtonGap = 10;
    static constexpr int kAddButtonSide = 16;
    static constexpr int kAddButtonRightMargin = 6;
    static constexpr int kAddButtonBottomMargin = 3;

    // `manager` feeds the recently viewed list; `store` null: the signed-in user's.
    explicit KQMiniViewController(std::shared_ptr<KQRDSDataManager> manager,
                                  std::shared_ptr<RecentlyViewedStore> store = nullptr);
    ~KQMiniViewController() override;

    // The watchlist of the first tab and the list behind it, before the view loads; both are kept here.
    void setWatchlist(std::unique_ptr<ViewController> controller, std::unique_ptr<PortfolioLeftPane> pane);

    KQWindowFrameView* windowFrameView() const { return m_windowFrameView; }
    XQButton* searchButton() const { return m_searchButton; }
    XQButton* startPauseButton() const { return m_startPauseButton; }
    XQButton* mainWindowButton() const { return m_mainWindowButton; }
    XQButton* addPortfolioButton() const { return m_addPortfolioButton; }
    KQSimpleReportView* reportViewController() const { return m_reportView; }
    PortfolioTabBarController& portfolioTabBarController() { return *m_portfolioTabBarController; }
    QLineEdit* searchField() const { return m_searchField; }
    bool isSearchShown() const;
    bool isRotating() const { return m_timer != 0; }

    // --- PortfolioTabBarControllerDelegate
    void selectRowForStockCode(const std::string& code, float price, float zdf, float zde) override;

    void startTimer();
    void stopTimer();
    void onTimer();
    void delayLoop();
    void startPauseButtonAction();
    void searchButtonAction();
    void mainWindowButtonAction() {}
    void addPortfolioButtonAction();
    void showSearchView();
    void hideSearchView();
    void setAddPortfolioButtonState(bool selected);

    void addSubViews() override;
    void layoutSubViews() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setStartPauseSelected(bool selected);

    // Declared first: the lists that point at it go before it.
    std::unique_ptr<PortfolioLeftPane> m_watchlistPane;
    std::unique_ptr<PortfolioTabBarController> m_portfolioTabBarController;
    QPointer<KQWindowFrameView> m_windowFrameView;
    QPointer<XQButton> m_searchButton;
    QPointer<XQButton> m_startPauseButton;
    QPointer<XQButton> m_mainWindowButton;
    QPointer<KQSimpleReportView> m_reportView;
    std::shared_ptr<MarketDataPort> m_quotePort;  // the quote's live figures
    QPointer<XQButton> m_addPortfolioButton;
    QPointer<QLineEdit> m_searchField;
    OwnerTimers::Id m_timer = 0;
    // While the view is away the timer's ticks do nothing; it goes on when the view comes back.
    bool m_suspended = false;
};

}  // namespace kq
