#pragma once

#include <QWidget>

#include <functional>

#include "platform/NotificationCenter.h"

namespace kq {

class FundsSession;
class FundsTable;
class TradeWindowSelection;

// The account's balances per currency. Shown, it asks the broker at most once in five seconds. Main thread
// only.
class FundsCurrencyView : public QWidget {
public:
    static constexpr double kThrottleSeconds = 5.0;

    explicit FundsCurrencyView(FundsSession& session, QWidget* parent = nullptr);

    FundsTable* table() const { return m_table; }
    void setSelection(TradeWindowSelection* selection);
    std::function<double()> clock;
    std::function<void(bool taken)> onAnswer;

    void viewWillAppear();
    void requestFromServer();
    void clean();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FundsSession& m_session;
    FundsTable* m_table = nullptr;
    double m_timeThrottle = 0;
    ObserverToken m_cleanToken;
};

}  // namespace kq
