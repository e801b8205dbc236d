#pragma once

#include "platform/NotificationCenter.h"

#include <QWidget>

#include <vector>

namespace kq {

class TradeTipinforView;
class TradeWindowSelection;

// The order panel's place until the order-entry area installs its own: the last-login strip of the broker
// the window trades with, over the panel's titled placeholder. It refills the strip whenever the window's
// broker changes or refreshes, and empties it on a clean. Main thread only.
class TradeOrderPanelStandIn : public QWidget {
public:
    TradeOrderPanelStandIn(QWidget* parent, TradeWindowSelection& selection);

    TradeTipinforView* strip() const { return m_strip; }
    // Reads the strip's texts from the broker's login reply.
    void showLastLoginInfo();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TradeWindowSelection& m_selection;
    TradeTipinforView* m_strip = nullptr;
    QWidget* m_body = nullptr;
    std::vector<ObserverToken> m_observers;
};

// The installed order panel, else the stand-in above.
QWidget* makeOrderPanelOrStandIn(QWidget* parent, TradeWindowSelection& selection);

}  // namespace kq
