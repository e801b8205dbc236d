#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>

class QStackedWidget;

namespace kq {

class AppSetting;
class AppUser;
class JZVTickViewController;
class MarketDataPort;
class KQTabview_TickData;
class NSSelectedButton;
class StockDetailOf_BrokersTrackingViewController;
class StockDetailOf_PricePointsTickDataViewController;

// The tick card of the stock detail page: a tab bar over three pages, the live tick list, the volume per
// price and, for Hong Kong securities only, the broker estimate. The security and the card's own showing and
// hiding reach only the child of the selected page; the others learn the security when their tab is next
// chosen. A button in the top right corner opens the full-day tick window from the first page, another the
// price-point statistics window from the second.
class StockDetailOfTickDataViewController : public ViewController, public DetailPanel {
public:
    static constexpr double kHigh = 220;
    static constexpr int kTabHeight = 20;
    static constexpr int kIconSide = 13;

    // For `user`, the signed-in one, in the skin of `setting`; both outlive the card. `openBrokerTracking`
    // opens today's top-ten brokers of a code; none: the third page has no such button.
    StockDetailOfTickDataViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                        const AppSetting& setting,
                                        std::function<void(const std::string& code)> openBrokerTracking = {});
    ~StockDetailOfTickDataViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return kHigh; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;

    const std::string& mStockCode() const { return m_stockCode; }
    KQTabview_TickData* tabView() { return m_tabView; }
    JZVTickViewController* m_TickDataViewC() { return m_tickList.get(); }
    StockDetailOf_PricePointsTickDataViewController* m_PricePointsTickDataViewC() {
        return m_pricePoints.get();
    }
    StockDetailOf_BrokersTrackingViewController* m_BrokersTrackingVC() { return m_brokers.get(); }
    NSSelectedButton* allTickDataButton() { return m_allTickDataButton; }
    NSSelectedButton* wenhaoButton() { return m_wenhaoButton; }
    NSSelectedButton* pricePointsButton() { return m_pricePointsButton; }
    int64_t selectedIndex() const;

    void leftAction();
    void rightAction();
    void thirdAction();
    // Opens the full-day tick window of the security.
    void allAction();
    // Opens the price-point statistics window of the security.
    void pricePointsAction();
    // Opens today's top-ten brokers of the security, through the owner's opener.
    void brokerTrackingAction();
    NSSelectedButton* brokerTrackingButton() { return m_brokerTrackingButton; }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;

private:
    void selectPage(int64_t index);
    void layoutIcons();
    void updateIcons();

    std::string m_stockCode;
    std::unique_ptr<JZVTickViewController> m_tickList;
    std::unique_ptr<StockDetailOf_PricePointsTickDataViewController> m_pricePoints;
    std::unique_ptr<StockDetailOf_BrokersTrackingViewController> m_brokers;
    std::shared_ptr<MarketDataPort> m_port;
    const AppUser& m_user;
    const AppSetting& m_setting;
    std::function<void(const std::string&)> m_openBrokerTracking;
    KQTabview_TickData* m_tabView = nullptr;
    QStackedWidget* m_tabContentView = nullptr;
    NSSelectedButton* m_wenhaoButton = nullptr;
    NSSelectedButton* m_allTickDataButton = nullptr;
    NSSelectedButton* m_pricePointsButton = nullptr;
    NSSelectedButton* m_brokerTrackingButton = nullptr;
};

}  // namespace kq
