#pragma once

#include "features/stockdetail/core/FoudDistributionCard.h"
#include "features/stockdetail/ui/DetailCardViewController.h"

#include <array>
#include <memory>
#include <string_view>

class QPushButton;

namespace kq {

class AppSetting;
class AppUser;
class UserDefaults;
class DetailCardTitleView;
class StockDetailOfFoudDistributionView;

// The stock page's fund-distribution card ("FounDistribution", 416 points): a 21-point title bar, four
// period buttons (today, 3, 5 and 20 days) over the panel of pie, list and columns, fed by the card's data
// (FoudDistributionCard). A button in the title bar switches between the pie and the fund-flow ring; both
// that choice and the period are the user's, kept in the user defaults.
class StockDetailOfFoudDistributionViewController : public DetailCardViewController {
public:
    static constexpr double kHigh = 416;
    static constexpr int kTitleHeight = 21;
    static constexpr int kButtonHeight = 28;

    // The choices of `user` (the signed-in one) are kept in `defaults`, and the legend takes the language of
    // `setting`; all outlive the card.
    StockDetailOfFoudDistributionViewController(std::shared_ptr<MarketDataPort> port, UserDefaults& defaults,
                                                const AppUser& user, const AppSetting& setting);
    ~StockDetailOfFoudDistributionViewController() override;

    DetailCardFrame& card() override { return *m_card; }
    FoudDistributionCard& distributionCard() { return *m_card; }
    DetailCardTitleView* mTitleNSLabel() { return m_title; }
    // Buttons of tags 101 to 104.
    QPushButton* timeButton(int tag) const;
    StockDetailOfFoudDistributionView* mStockDetailOfFoudDistributionView() { return m_panel; }

    void timeButton1Action(int tag);
    void reSetButtonBackgroundColor_AND_reflushData();
    // Pie or ring; kept for the user.
    void setShowsRing(bool ring);
    QPushButton* ringButton() const { return m_ringButton; }

    static constexpr int kRingButtonWidth = 52;
    static constexpr std::string_view kRingTitle = "环形图";
    static constexpr std::string_view kPieTitle = "饼图";

protected:
    void viewDidLoad() override;

private:
    void styleButton(QPushButton* button, bool selected, bool titleSelected);
    void saveChoice() const;

    UserDefaults& m_defaults;
    const AppUser& m_user;
    const AppSetting& m_setting;
    std::shared_ptr<FoudDistributionCard> m_card;
    DetailCardTitleView* m_title = nullptr;
    std::array<QPushButton*, 4> m_buttons{};
    StockDetailOfFoudDistributionView* m_panel = nullptr;
    QPushButton* m_ringButton = nullptr;
};

}  // namespace kq
