#pragma once

#include "features/stockdetail/core/RelevantAuthorityCard.h"
#include "features/stockdetail/ui/DetailCardViewController.h"

#include <memory>

namespace kq {

class AppSetting;
class AppUser;
class MarketDataPort;
class StockDetailRelevantAuthorityCardView;

// The stock page's related-warrants card ("RelevantAuthorityCard", 270 points) on a Hong Kong warrant's or
// CBBC's page: the table of the related codes, whose rows in view the card refreshes (RelevantAuthorityCard).
class StockDetailRelevantAuthorityCardViewController : public DetailCardViewController {
public:
    // For `user` (the signed-in one) with the skin of `setting`; both outlive the card.
    StockDetailRelevantAuthorityCardViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user,
                                                   const AppSetting& setting);
    ~StockDetailRelevantAuthorityCardViewController() override;

    DetailCardFrame& card() override { return *m_card; }
    RelevantAuthorityCard& warrantCard() { return *m_card; }
    StockDetailRelevantAuthorityCardView* mStockDetailRelevantAuthorityCardView();

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<MarketDataPort> m_port;
    const AppSetting& m_setting;
    std::shared_ptr<RelevantAuthorityCard> m_card;
    StockDetailRelevantAuthorityCardView* m_table = nullptr;
};

}  // namespace kq
