#pragma once

#include "features/stockdetail/core/FoudFlowCard.h"
#include "features/stockdetail/ui/DetailCardViewController.h"

#include <memory>

namespace kq {

class AppUser;
class DetailCardTitleView;
class StockDetailOfFoudFlowView;

// The stock page's money-flow card ("FoundFlow", 244 points): a 20-point title bar over the money-flow
// chart, fed by the card's data (FoudFlowCard).
class StockDetailOfFoudFlowViewController : public DetailCardViewController {
public:
    static constexpr double kHigh = 244;
    static constexpr int kTitleHeight = 20;

    // For `user`, the signed-in one, which outlives the card.
    StockDetailOfFoudFlowViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user);
    ~StockDetailOfFoudFlowViewController() override;

    DetailCardFrame& card() override { return *m_card; }
    FoudFlowCard& flowCard() { return *m_card; }
    DetailCardTitleView* mTitleNSLabel() { return m_title; }
    StockDetailOfFoudFlowView* mStockDetailOfFoudFlowView() { return m_chart; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<FoudFlowCard> m_card;
    DetailCardTitleView* m_title = nullptr;
    StockDetailOfFoudFlowView* m_chart = nullptr;
};

}  // namespace kq
