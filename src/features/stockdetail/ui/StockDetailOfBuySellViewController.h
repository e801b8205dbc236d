#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/KQBaseViewController.h"
#include "ui/OwnerTimers.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class DetailQuoteFeed;
struct DetailQuote;
class MarketDataPort;
class StockDetailOfBuySellView;

// The older bid/ask ladder card: the ladder of the page's security at the user's stored depth choice, fetched
// once or followed live as the market-data rule of the security allows, and nothing where the rule forbids.
// Its height follows the levels in force. It keeps the card protocol of the detail page, so a card list can
// host it like the current ladder. Main thread.
class StockDetailOfBuySellViewController : public KQBaseViewController, public DetailPanel {
public:
    static constexpr double kInitialHigh = 40;
    // A hide reported by the platform waits this long, so a quick hide and show keeps the channel.
    static constexpr double kDisappearDelaySeconds = 0.2;

    // Over the market-data port (required), for `user` (the signed-in one) with the skin of `setting`; both
    // outlive the card.
    StockDetailOfBuySellViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                       const AppSetting& setting);
    ~StockDetailOfBuySellViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    void onItemChangeWithStockCode(const std::string& code) override;
    void _viewWillAppear() override;
    void _viewWillDisappear() override;

    StockDetailOfBuySellView* mStockDetailOfBuySellView();
    const std::string& mStockCode() const { return m_stockCode; }
    int32_t stockType() const { return m_stockType; }
    bool isShowData() const { return m_isShowData; }
    bool isDisplayInScreenNow() const { return m_isDisplayInScreen; }

    void onUpdateCmd() override;
    void closeChannel() override;
    void clean() override;
    void serverDidReLogin() override;
    void didResetSystem() override;

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    void appear();
    void disappear();
    void initHeightOfView();
    void onReceiveL10Data(const std::shared_ptr<const DetailQuote>& quote);

    const AppUser& m_user;
    const AppSetting& m_setting;
    std::shared_ptr<DetailQuoteFeed> m_feed;
    QPointer<StockDetailOfBuySellView> m_view;
    std::string m_stockCode;
    int32_t m_stockType = 0;
    bool m_isShowData = false;
    bool m_isDisplayInScreen = false;
    // Whether the security's rule lets the card follow pushes.
    bool m_channelAllowed = false;
    OwnerTimers::Id m_pendingDisappear = 0;
    double m_high = kInitialHigh;
};

}  // namespace kq
