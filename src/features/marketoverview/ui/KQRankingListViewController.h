#pragma once

#include "features/marketoverview/ui/KQRankingListView_OfModulesViewController.h"
#include "features/marketoverview/ui/KQRankingListView_OfSonViewController.h"
#include "ui/KQBaseViewController.h"

#include <cstdint>

namespace kq {

class KQLineView;
class KQTitleTabBarView;

// The ranking screen of the specialty area: 18 market tabs over a 3 x 3 grid of rankings. A tab click, also
// on the selected tab, points every panel at the tab's market group and security type and has it ask at
// once; from then on each panel refreshes itself. Main thread only.
class KQRankingListViewController : public KQBaseViewController,
                                    public KQRankingListView_OfModulesDataSource {
public:
    static constexpr int kTabBarHeight = 30;
    static constexpr int kLineHeight = 1;
    static constexpr int32_t kLines = 3;
    static constexpr int32_t kColumns = 3;

    // `panels`: what every panel is given (market data, required; trading hours; opening a stock).
    explicit KQRankingListViewController(KQRankingListView_OfSonViewController::Environment panels);
    ~KQRankingListViewController() override;

    int32_t groupCode() const { return m_groupCode; }
    int32_t securityType() const { return m_securityType; }
    KQTitleTabBarView* tabView();
    KQRankingListView_OfModulesViewController* grid();

    void tabViewAction();
    void initSecurityTypeWith(int64_t tab);
    void initGroupCodeTypeWith(int64_t tab);
    void initGroupANDsecurityTypeWith(int64_t tab);

    int32_t numberOfLineView(KQRankingListView_OfModulesViewController& grid) override;
    int32_t numberOfcolumnView(KQRankingListView_OfModulesViewController& grid) override;

protected:
    void viewDidLoad() override;
    void addSubViews() override;

private:
    KQRankingListView_OfSonViewController::Environment m_panels;
    int32_t m_groupCode = 0;
    int32_t m_securityType = 0;
    KQTitleTabBarView* m_tabView = nullptr;                       // a child of the view
    KQLineView* m_line = nullptr;                                 // a child of the view
    KQRankingListView_OfModulesViewController* m_grid = nullptr;  // a child controller
};

}  // namespace kq
