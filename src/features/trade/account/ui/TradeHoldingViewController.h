#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>

#include "features/trade/account/core/HoldingsController.h"
#include "platform/Clock.h"
#include "ui/MotionBeat.h"

namespace kq {

class AppUser;
class DrawnRowsTable;
class HoldingsTableModel;
class MainTradeViewController;
class MarketDataPort;
class OrderListSession;
class TradeWindowSelection;

// The holdings tab of the lower tab container: one row per position of the current broker's account with its
// live price, market value and profit. A click on a header sorts (not the name); picking a row loads the
// position into the window's ticket on the sell side. The current broker is that of `user`, the signed-in
// one, which outlives the tab. Main thread only.
class TradeHoldingViewController : public QWidget {
public:
    TradeHoldingViewController(QWidget* parent, TradeWindowSelection& selection,
                               MainTradeViewController* window, OrderListSession& session,
                               std::shared_ptr<MarketDataPort> port, const AppUser& user);
    ~TradeHoldingViewController() override;

    HoldingsController& controller() { return *m_controller; }
    DrawnRowsTable* tableView() const { return m_table; }
    HoldingsTableModel* model() const { return m_model; }
    QTimer& refreshTimer() { return m_timer; }
    // The broker-dependent columns (today's buys and sells for the one broker that reports them).
    void configColumn();
    void startTimer();
    void stopTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onSelect(int row);
    void readColumns();
    void readHeader();
    void widenNameColumn();
    void keepRepaintingFlashes();
    void stopRepaintingFlashes();

    TradeWindowSelection& m_selection;
    MainTradeViewController* m_window;
    // The signed-in user, whose current broker's holdings the tab shows.
    const AppUser& m_user;
    std::shared_ptr<HoldingsController> m_controller;
    DrawnRowsTable* m_table = nullptr;
    HoldingsTableModel* m_model = nullptr;
    QTimer m_timer;
    // On the views' shared beat while a price flash runs and the table shows.
    MotionBeat::Id m_flashBeat = 0;
    // The flashes running then are repainted at the next frame.
    Clock::TimePoint m_lastFlashFrame{};
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
