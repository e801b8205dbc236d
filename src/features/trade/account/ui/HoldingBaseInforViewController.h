#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/trade/account/core/AccountSummaryQueries.h"
#include "features/trade/account/ui/UserHoldingDataView.h"
#include "platform/NotificationCenter.h"

class QPushButton;

namespace kq {

class AppUser;
class KQLineView;
class MainTradeViewController;
class OrderListSession;
class TradeWindowSelection;
class UserHoldingsimulateView;

// The trading window's account column: the real and simulated tabs over the broker panel, the simulated
// panel or the add-broker cell; the cash timer and queries behind them; the holdings' totals relayed to the
// panel that is shown. The panels hidden when the column opens are made when first needed. The mode and the
// broker are those of the signed-in user `window` was handed. Main thread only.
class HoldingBaseInforViewController : public QWidget {
public:
    static constexpr int kRealTag = 6100;
    static constexpr int kSimulatedTag = 6101;
    static constexpr int kTabHeight = 24;
    static constexpr int kPanelTop = 25;

    struct Hooks {
        std::function<void()> calculateMarketValue;  // the holdings table's totals
        std::function<void(const std::string& org)> showDisclaimer;
    };

    HoldingBaseInforViewController(QWidget* parent, MainTradeViewController& window,
                                   OrderListSession& session, Hooks hooks);
    ~HoldingBaseInforViewController() override;

    // The broker's panel, made when first needed: while the add-broker cell shows there is none.
    UserHoldingDataView* realPanel();
    UserHoldingDataView* realPanelIfMade() const { return m_real; }
    // The simulated account's panel, made when first needed (the simulated mode shows it).
    UserHoldingsimulateView* simulatedPanel();
    UserHoldingsimulateView* simulatedPanelIfMade() const { return m_simulated; }
    QWidget* addCompanyCell() const { return m_addCell; }
    QPushButton* realTab() const { return m_realTab; }
    QPushButton* simulatedTab() const { return m_simulatedTab; }
    AccountSummaryQueries& queries() { return *m_queries; }
    QTimer& cashTimer() { return m_cashTimer; }

    void SetShowView(bool simulated);
    void SegmentViewbuttonClicked(QPushButton* button);
    void startTimer();
    void stopTimer();
    void clean();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void tradeupdateMarketValue(const Notification& notification);
    void onLoginSuccess(const Notification& notification);
    void placePanel();

    MainTradeViewController& m_window;
    // The signed-in user the window was handed.
    AppUser& m_user;
    Hooks m_hooks;
    std::unique_ptr<AccountSummaryQueries> m_queries;
    QPushButton* m_realTab = nullptr;
    QPushButton* m_simulatedTab = nullptr;
    KQLineView* m_line = nullptr;
    UserHoldingDataView::Owner m_realOwner;
    UserHoldingDataView* m_real = nullptr;
    UserHoldingsimulateView* m_simulated = nullptr;
    QWidget* m_addCell = nullptr;
    QWidget* m_shown = nullptr;
    QTimer m_cashTimer;
    QTimer m_delayedStart;
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
