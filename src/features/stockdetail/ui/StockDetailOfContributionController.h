#pragma once

#include "features/stockdetail/core/ContributionCard.h"
#include "features/stockdetail/ui/DetailCardViewController.h"

#include <memory>

namespace kq {

class AppSetting;
class AppUser;
class StockDetailOfContributionView;

// The stock page's index-contribution card ("ContributionOfStock", 274 points) on the Hang Seng and China
// Enterprises index pages: the contribution table fed by the card's two-step refresh (ContributionCard).
class StockDetailOfContributionController : public DetailCardViewController {
public:
    // For `user` (the signed-in one) in the language of `setting`; both outlive the card.
    StockDetailOfContributionController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                        const AppSetting& setting);
    ~StockDetailOfContributionController() override;

    DetailCardFrame& card() override { return *m_card; }
    ContributionCard& contributionCard() { return *m_card; }
    StockDetailOfContributionView* mStockDetailOfContributionView() { return m_table; }

protected:
    void viewDidLoad() override;

private:
    const AppSetting& m_setting;
    std::shared_ptr<ContributionCard> m_card;
    StockDetailOfContributionView* m_table = nullptr;
};

}  // namespace kq
