#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/ViewController.h"

#include <QColor>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QToolButton;

namespace kq {

struct StockBaseInfor;

// The older chart card of the stock page: an area for a chart page, and either a title with a further
// button (mode 1) or the two toggles that hide and show the stock screen's side panes (any other mode). It
// loads no chart and follows no security; the card list's mini chart shows the page's chart. Main thread.
class StockDetailOfKLineViewConroller : public ViewController, public DetailPanel {
public:
    static constexpr int32_t kHigh = 250;
    static constexpr int32_t kModeTitle = 1;
    static constexpr int kBarHeight = 22;
    // The platform's brown.
    static inline const QColor kBackground{153, 102, 51};

    StockDetailOfKLineViewConroller(std::shared_ptr<const StockBaseInfor> info, int32_t mode);
    ~StockDetailOfKLineViewConroller() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    // A change of security leaves the card as it was.
    void onItemChangeWithStockCode(const std::string&) override {}
    void changeStockItem(const StockBaseInfor*) {}
    void removeDataSource() {}

    // Post the side panes' toggles with the button's state.
    void leftHideOrShow();
    void rightHideOrShow();

    int32_t mode() const { return m_mode; }
    int32_t stockType() const { return m_stockType; }
    void setStockType(int32_t type) { m_stockType = type; }
    const std::shared_ptr<const StockBaseInfor>& mStockBaseInfor() const { return m_stockBaseInfor; }
    bool is_DisplayInScreen() const { return m_displayInScreen; }
    void setDisplayInScreen(bool shown) { m_displayInScreen = shown; }
    QToolButton* hideLeftButton();
    QToolButton* hideRightButton();
    QLabel* titleTextField();
    QPushButton* moreButton();
    QWidget* webView();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    std::shared_ptr<const StockBaseInfor> m_stockBaseInfor;
    const int32_t m_mode;
    int32_t m_stockType = 0;
    double m_high = kHigh;
    bool m_displayInScreen = false;
    QToolButton* m_hideLeftButton = nullptr;
    QToolButton* m_hideRightButton = nullptr;
    QLabel* m_titleTextField = nullptr;
    QPushButton* m_moreButton = nullptr;
    QWidget* m_webView = nullptr;
};

}  // namespace kq
