#pragma once

#include "features/stockdetail/ui/DetailPanel.h"
#include "ui/KQBaseViewController.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class MarketDataPort;
class StockDetailOfIndicatorsFeed;
class StockDetailOfIndicatorsView;

// The key-figure card under the quote header: one grid for the controller's life, Chinese or English by the
// interface language at load, laid out for each security the page shows and filled from its feed. Its
// height follows the security's kind and the language, and the page hears of it after every stock change.
// It follows the quote header's day/night switch for Hong Kong futures and re-fills when the user's stored
// depth level changes (the older ladder's notification; the page's ladder keeps a level of its own). Main
// thread.
class StockDetailOfIndicatorsViewController : public KQBaseViewController, public DetailPanel {
public:
    static constexpr double kInitialHigh = 161;

    // Over the market-data port (required), for `user` (the signed-in one) in the language of `setting`,
    // both outliving the card. `english` unset: the interface language decides.
    StockDetailOfIndicatorsViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                          const AppSetting& setting,
                                          std::optional<bool> english = std::nullopt);
    ~StockDetailOfIndicatorsViewController() override;

    QWidget* panelView() override { return view(); }
    double high() const override { return m_high; }
    void onItemChangeWithStockCode(const std::string& code) override;

    StockDetailOfIndicatorsView* mIndicatorsView();
    StockDetailOfIndicatorsFeed& feed() { return *m_feed; }
    const std::string& mStockCode() const;

    void onUpdateCmd() override;
    void openChannel() override;
    void closeChannel() override;
    void clean() override;
    void changeD();

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void addNotification() override;

private:
    void stockChanged();
    void setHighValue();

    const AppUser& m_user;
    const AppSetting& m_setting;
    std::optional<bool> m_english;
    std::shared_ptr<MarketDataPort> m_port;
    std::shared_ptr<StockDetailOfIndicatorsFeed> m_feed;
    QPointer<StockDetailOfIndicatorsView> m_grid;  // the view may end before its controller
    double m_high = kInitialHigh;
};

}  // namespace kq
