#pragma once

#include "features/marketoverview/core/BlockPageQuery.h"
#include "features/marketoverview/ui/KQPlateBlokerViewController.h"
#include "features/marketoverview/ui/KQPlate_StocksViewController.h"
#include "features/marketoverview/ui/KQStockIndustryViewController.h"
#include "ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class MarketDataPort;
class KQTitleTabBarView;

// The plates screen of the specialty area: four sector groups as tabs, the group's blocks (asked for in one
// page, in the server's order) over the stocks of the chosen block. The list is asked for on coming on
// screen, on a tab change and on a sort; off screen nothing is asked for or heard. Main thread only.
class KQPlateViewController : public ViewController, public KQPlateBlokerViewControllerDelegate {
public:
    static constexpr int kTabBarHeight = 30;
    static constexpr int kMembersWindowWidth = 900;
    static constexpr int kMembersWindowHeight = 500;

    struct Environment {
        // The market data the screen and its tables ask; required.
        std::shared_ptr<MarketDataPort> port;
        KQStockIndustryViewController::Hooks stocks;
    };

    explicit KQPlateViewController(Environment environment);
    ~KQPlateViewController() override;

    int32_t selectedIndexTab() const { return m_selectedIndexTab; }
    int32_t sortID() const { return m_sortID; }
    bool isASC() const { return m_isASC; }
    const std::string& Market_request() const { return m_Market_request; }
    int32_t countOfTab(int64_t tab) const;
    KQTitleTabBarView* tabView();
    KQPlateBlokerViewController* split();
    const BlockPageQuery& query() const { return m_query; }
    // The window of the stocks of a block, opened from the block list's menu; null before.
    KQPlate_StocksViewController* membersTable() const { return m_members.get(); }
    void openMembersOfBlock(const std::shared_ptr<SnapShotInternet_BlockIndex>& row);

    void tabViewAction();
    void getPlateDataWith(int32_t tab);
    void initNumberOfIndexMarket();
    void onReceiveVEZQueryPageSnapShotResponse(const BlockPageQuery::BlockRows& rows);
    void returnSortWithTableColumnIdentifier_reloadData(int32_t sortID, bool asc) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;

private:
    class Sender;

    Environment m_environment;
    int32_t m_selectedIndexTab = 0;
    int32_t m_sortID = 0;
    bool m_isASC = false;
    std::string m_Market_request;
    int32_t m_HKindex = 0;
    int32_t m_USindex = 0;
    int32_t m_SHindex = 0;
    int32_t m_HTindex = 0;
    KQTitleTabBarView* m_tabView = nullptr;          // a child of the view
    KQPlateBlokerViewController* m_split = nullptr;  // a child controller
    BlockPageQuery m_query;
    std::shared_ptr<Sender> m_sender;
    std::unique_ptr<KQPlate_StocksViewController> m_members;  // its view a window of its own
};

}  // namespace kq
