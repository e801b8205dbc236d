#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include <memory>
#include <vector>

#include "features/trade/orders/core/TradeListColumns.h"
#include "platform/NotificationCenter.h"

class QTimer;

namespace kq {

class HistoryListViewController;
class KQTabView;
class NSRefreshButton;
class NSTrackingButton;
class OrderListSession;
class TodayOrderViewController;
class TodayTraderedViewController;
class LazyPage;
class TradeWindowSelection;
class ViewController;

// The lower area of the trading window: today's orders, today's trades, history orders and history trades
// (and the IPO tab where the broker offers it) under one tab strip, for the broker the window trades. It
// refreshes the shown today list on a timer and on request, follows the window's broker and answers the
// trade link's notices: a pushed order of the trading broker rebuilds today's orders, a changed order
// refreshes, a cleaned session empties the lists.
class TradeOrderInforViewController : public QWidget {
public:
    enum Tab : int64_t {
        TodayOrders = 101,
        TodayTrades = 102,
        HistoryOrders = 103,
        HistoryTrades = 104,
        EIPO = 105
    };

    // The IPO tab's screen and what the host tells it; its maker comes from the IPO area through the window's
    // owner, and without one the tab shows its title.
    struct EIPOScreen {
        std::unique_ptr<QWidget> view;
        std::function<void()> configShow;
        std::function<void()> clean;
        // Hands the screen the trading window it lives in.
        std::function<void(TradeWindowSelection* selection)> setSelection;
    };
    using EIPOScreenMaker = std::function<EIPOScreen()>;

    // The lists read the broker, its account and its link through `session`, which outlives them.
    explicit TradeOrderInforViewController(OrderListSession& session, QWidget* parent = nullptr,
                                           TradeWindowSelection* selection = nullptr,
                                           EIPOScreenMaker eipoScreenMaker = {});
    ~TradeOrderInforViewController() override;

    void QueryOrder(bool fromSelf);
    void configShow();
    void clean();
    void QueryTodayOrder();
    bool isShowRefleshButton();
    void startTimer();
    void stopTimer();
    bool isTimerRunning() const;
    int timerIntervalSeconds() const;
    // The broker's own IPO page (one broker only), signed in with the trade session.
    void clickEIPOButton();

    KQTabView* tabView() const { return m_tabView; }
    // The lists, each made on its tab's first show or here when it was not yet.
    TodayOrderViewController* mTodayOrderViewController() const;
    TodayTraderedViewController* mTodayTraderedViewController() const;
    HistoryListViewController* mHistoryOrderViewController() const;
    HistoryListViewController* mHistoryTraderedViewController() const;
    // The IPO area's screen, made now when it was not yet; nothing without the IPO area.
    QWidget* eipoScreen() const;
    NSRefreshButton* bloueReflshButton() const { return m_refreshButton; }
    // The tag of the shown tab; 0 when none.
    int64_t selectedTab() const;
    void selectTab(int64_t tag);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showEIPOTabForBroker();
    void observe();
    void layoutSubViews();
    std::unique_ptr<QWidget> makeToday();
    std::unique_ptr<QWidget> makeTrades();
    std::unique_ptr<QWidget> makeHistory(TradeListKind kind);
    std::unique_ptr<QWidget> makeEIPO(const EIPOScreenMaker& maker);
    bool showsOrderDetail() const;
    void configureToday();
    void configureHistoryOrders();

    OrderListSession& m_session;
    TradeWindowSelection* m_selection = nullptr;
    std::vector<std::unique_ptr<ViewController>> m_pages;
    KQTabView* m_tabView = nullptr;
    NSRefreshButton* m_refreshButton = nullptr;
    NSTrackingButton* m_EIPOButton = nullptr;
    std::function<void()> m_eipoConfigShow;
    std::function<void()> m_eipoClean;
    int64_t m_eipoIndex = -1;  // the IPO area's tab on the strip
    QTimer* m_updateStockTimer = nullptr;
    TodayOrderViewController* m_today = nullptr;
    TodayTraderedViewController* m_trades = nullptr;
    HistoryListViewController* m_historyOrders = nullptr;
    HistoryListViewController* m_historyTrades = nullptr;
    LazyPage* m_todayPage = nullptr;
    LazyPage* m_tradesPage = nullptr;
    LazyPage* m_historyOrdersPage = nullptr;
    LazyPage* m_historyTradesPage = nullptr;
    LazyPage* m_eipoPage = nullptr;
    // Whether configShow has run: a list made later takes the broker's configuration then.
    bool m_configShown = false;
    std::vector<ObserverToken> m_tokens;
    ObserverToken m_selectionToken;
    ObserverToken m_cleanToken;
    std::string m_org;
};

}  // namespace kq
