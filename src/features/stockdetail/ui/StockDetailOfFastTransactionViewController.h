#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace kq {

class NSTrackingButton;
class XQButton;

// What the quick-trade bar hands on and looks up outside the detail page; each unset hook leaves its button
// without effect (counts 0, no alert).
struct FastTransactionHooks {
    // Warrants (bull false) or callable bull/bear contracts (bull true) issued on an underlying.
    std::function<int32_t(const std::string& code, bool bull)> numberOfWarrants;
    // Whether the user has an active price alert on the security.
    std::function<bool(const std::string& code)> hasPriceAlert;
    // The quick-trade window on the security.
    std::function<void(const std::string& code)> openQuickTrade;
    // The specialty screen on the security's warrants (index 0) or contracts (index 1).
    std::function<void(const std::string& code, int32_t index)> openRelated;
    // The price-alert editor of the security; returns when it closes.
    std::function<void(const std::string& code)> openPriceAlert;
};

// The strip under the quote header: the warrant and contract buttons with their counts at the left, the alert
// bell and the quick-trade button at the right. It asks no market data.
class StockDetailOfFastTransactionView : public QWidget {
public:
    explicit StockDetailOfFastTransactionView(QWidget* parent = nullptr);

    void setHooks(FastTransactionHooks hooks);
    // An empty code is ignored.
    void onItemChangeWithStockCode(const std::string& code);
    // The bell follows the user's alerts: selected while one is set on the security.
    void showNoticButton();

    XQButton* fastTransactionButton() const { return m_fastTransactionButton; }
    NSTrackingButton* niuXiongButton() const { return m_niuXiongButton; }
    NSTrackingButton* woLunButton() const { return m_woLunButton; }
    XQButton* buttonViewNotice() const { return m_buttonViewNotice; }
    const std::string& stockCode() const { return m_stockCode; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();

    XQButton* m_fastTransactionButton = nullptr;
    NSTrackingButton* m_niuXiongButton = nullptr;
    NSTrackingButton* m_woLunButton = nullptr;
    XQButton* m_buttonViewNotice = nullptr;
    std::string m_stockCode;
    FastTransactionHooks m_hooks;
    ObserverToken m_alertObserver;
};

class StockDetailOfFastTransactionViewController : public ViewController, public DetailPanel {
public:
    static constexpr double kHigh = 25;

    StockDetailOfFastTransactionViewController();

    QWidget* panelView() override { return view(); }
    double high() const override { return kHigh; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void setHooks(FastTransactionHooks hooks);
    StockDetailOfFastTransactionView* barView() { return m_view; }

protected:
    std::unique_ptr<QWidget> loadView() override;

private:
    std::string m_stockCode;
    bool m_hasCode = false;
    FastTransactionHooks m_hooks;
    StockDetailOfFastTransactionView* m_view = nullptr;
};

}  // namespace kq
