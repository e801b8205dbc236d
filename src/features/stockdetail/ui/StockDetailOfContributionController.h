#pragma once

#include "features/stockdetail/core/ContributionCard.h"
#include "features/stockdetail/ui/DetailCardViewController.h"

#include <memory>

namespace kq {

class StockDetailOfContributionView;

// The stock page's index-contribution card ("ContributionOfStock", 274 points) on the Hang Seng and China
// Enterprises index pages: the contribution table fed by the card's two-step refresh (ContributionCard).
class StockDetailOfContributionController : public DetailCardViewController {
public:
    explicit StockDetailOfContributionController(std::shared_ptr<MarketDataPort> port);
    ~StockDetailOfContributionController() override;

    DetailCardFrame& card() override { return *m_card; }
    ContributionCard& contributionCard() { return *m_card; }
    StockDetailOfContributionView* mStockDetailOfContributionView() { return m_table; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ContributionCard> m_card;
    StockDetailOfContributionView* m_table = nullptr;
};

}  // namespace kq
