#pragma once

#include "ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

class QGridLayout;

namespace kq {

class KQRankingListView_OfModulesViewController;
class KQRankingListView_OfSonViewController;

// How many rows and columns of rankings the grid shows.
class KQRankingListView_OfModulesDataSource {
public:
    virtual ~KQRankingListView_OfModulesDataSource() = default;
    virtual int32_t numberOfLineView(KQRankingListView_OfModulesViewController& grid) = 0;
    virtual int32_t numberOfcolumnView(KQRankingListView_OfModulesViewController& grid) = 0;
};

// The grid of ranking panels: rows by columns of equal panels without gaps, the nine rankings in row order,
// every panel asking for the grid's market group and security type. The panels are built again only when the
// data source answers other counts. Main thread only.
class KQRankingListView_OfModulesViewController : public ViewController {
public:
    using PanelMaker = std::function<std::unique_ptr<KQRankingListView_OfSonViewController>()>;

    // `dataSource` outlives the grid; `makePanel` makes each panel.
    KQRankingListView_OfModulesViewController(KQRankingListView_OfModulesDataSource* dataSource,
                                              PanelMaker makePanel);
    ~KQRankingListView_OfModulesViewController() override;

    uint8_t groupCode() const { return m_groupCode; }
    void setGroupCode(uint8_t value) { m_groupCode = value; }
    uint8_t securityType() const { return m_securityType; }
    void setSecurityType(uint8_t value) { m_securityType = value; }

    // Rebuilds the panels when the grid's size changed, then points each at its ranking and has it ask.
    void reloadData();
    const std::vector<KQRankingListView_OfSonViewController*>& sonOfViewArray() const { return m_panels; }

protected:
    void viewDidLoad() override;

private:
    void reflashView();
    void cleanAll();
    void addView();

    KQRankingListView_OfModulesDataSource* m_dataSource;
    PanelMaker m_makePanel;
    uint8_t m_groupCode = 0;
    uint8_t m_securityType = 0;
    int32_t m_saveline = 0;
    int32_t m_savecolumn = 0;
    std::vector<KQRankingListView_OfSonViewController*> m_panels;  // children of this controller
    QGridLayout* m_layout = nullptr;                               // the view's
};

}  // namespace kq
