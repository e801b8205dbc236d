#pragma once

#include "platform/NotificationCenter.h"

#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace kq {

class MainTradeViewController;

// The window's own account column, shown where the app installs no account area: the real and simulated
// account buttons, the broker the window trades with and its account, and the buttons that add a broker or
// log in to the chosen one. Main thread only.
class TradeAccountButtonsColumn : public QWidget {
public:
    TradeAccountButtonsColumn(QWidget* parent, MainTradeViewController& window);

    QPushButton* realButton() const { return m_real; }
    QPushButton* simulatedButton() const { return m_simulated; }
    QPushButton* loginButton() const { return m_login; }
    QPushButton* addButton() const { return m_add; }
    QLabel* brokerLabel() const { return m_broker; }
    QLabel* accountLabel() const { return m_account; }
    void refresh();

private:
    MainTradeViewController& m_window;
    QPushButton* m_real = nullptr;
    QPushButton* m_simulated = nullptr;
    QLabel* m_broker = nullptr;
    QLabel* m_account = nullptr;
    QPushButton* m_login = nullptr;
    QPushButton* m_add = nullptr;
    std::vector<ObserverToken> m_observers;
};

}  // namespace kq
