#pragma once

#include "features/stockdetail/core/FoudDistributionCard.h"
#include "features/stockdetail/ui/DetailCardViewController.h"

#include <array>
#include <memory>

class QPushButton;

namespace kq {

class DetailCardTitleView;
class StockDetailOfFoudDistributionView;

// The stock page's fund-distribution card ("FounDistribution", 416 points): a 21-point title bar, four
// period buttons (today, 3, 5 and 20 days) over the panel of pie, list and columns, fed by the card's data
// (FoudDistributionCard).
class StockDetailOfFoudDistributionViewController : public DetailCardViewController {
public:
    static constexpr double kHigh = 416;
    static constexpr int kTitleHeight = 21;
    static constexpr int kButtonHeight = 28;

    explicit StockDetailOfFoudDistributionViewController(
        std::shared_ptr<KQRDSDataManagerProtocol> manager = nullptr);
    ~StockDetailOfFoudDistributionViewController() override;

    DetailCardFrame& card() override { return *m_card; }
    FoudDistributionCard& distributionCard() { return *m_card; }
    DetailCardTitleView* mTitleNSLabel() { return m_title; }
    // Buttons of tags 101 to 104.
    QPushButton* timeButton(int tag) const;
    StockDetailOfFoudDistributionView* mStockDetailOfFoudDistributionView() { return m_panel; }

    void timeButton1Action(int tag);
    void reSetButtonBackgroundColor_AND_reflushData();

protected:
    void viewDidLoad() override;

private:
    void styleButton(QPushButton* button, bool selected, bool titleSelected);

    std::shared_ptr<FoudDistributionCard> m_card;
    DetailCardTitleView* m_title = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    StockDetailOfFoudDistributionView* m_panel = nullptr;
};

}  // namespace kq
