#pragma once

#include "features/trade/core/TradeWindowSelection.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQChangedWindowFrameView;
class MainTradeViewController;

// The floating quick-trade window of the stock page: the order panel under a 22-point title strip whose
// broker menu moves both this window and the trading window to the picked broker. One per process, kept by
// the trading window; closing hides it. It opens 360 (English 380) by 325 points and follows the order
// panel's depth switch to 538 (565) by 330 and back to 362 (380) by 330, keeping its origin. A pushed order
// that reaches a final or traded status shows as a toast at its top. Main thread only.
class QuickTradeViewController : public ViewController {
public:
    explicit QuickTradeViewController(MainTradeViewController& trading);
    ~QuickTradeViewController() override;

    // The code to show, applied when the window next appears or the broker changes.
    void SetStockCode(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }
    // Shows `code` at once; the stored code stays.
    void onItemChangeWithStockCode(const std::string& code);
    void tradechangestock(const std::string& code);
    // Makes the broker current for trading, or asks for its login.
    void selectBrokerWithOrg(const std::string& org);

    // The window, made with the controller; shown centred the first time, where it was left later.
    QWidget* window();
    void showWindow();
    bool isKeyWindow() const;

    KQChangedWindowFrameView* windowFrameView() const { return m_frame; }
    QWidget* orderPanel() const { return m_orderPanel; }
    TradeWindowSelection& selection() { return m_selection; }
    const std::vector<std::string>& toasts() const { return m_toasts; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The trading window's broker and its session events reach this window's order panel too.
    void followTradingWindow();
    void windowFrameViewAction();
    void resizeForLevels(bool ten);
    void relayout();

    MainTradeViewController& m_trading;
    TradeWindowSelection m_selection;
    std::unique_ptr<QWidget> m_window;
    KQChangedWindowFrameView* m_frame = nullptr;
    QWidget* m_orderPanel = nullptr;
    std::string m_stockCode;
    bool m_placed = false;
    std::vector<ObserverToken> m_observers;
    std::vector<std::string> m_toasts;
};

}  // namespace kq
