#pragma once

#include "features/warrant/core/VQTermsDataModel.h"
#include "features/warrant/core/VQWarrantSearchModel.h"
#include "ui/KQBaseViewController.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class MarketDataPort;
class Panel;
class SnapShotInternet;
class VQSearchCorrectStockViewController;
class VQTermsDataViewController;
class VQWarrantCorrectStockView;
class VQWarrantRelatedStockView;
class VQWarrantSearchView;
class VQWarrantTableViewModel;
class WarrantExtHisSync;

// The feature mode's warrant tab (type 0) or CBBC tab (type 1): the search bar, the chosen underlying's
// live header and the live list of its contracts, or of those a condition search found; a row's "detail"
// cell opens its terms panel. The link's loss stops the page, a re-login or the day's reset plays it again
// while it is on screen.
class WarrantFeatureViewController : public KQBaseViewController {
public:
    WarrantFeatureViewController(int type, std::shared_ptr<MarketDataPort> port);
    ~WarrantFeatureViewController() override;

    int type() const { return m_type; }
    // The issuers' page of the CBBC tab's tip; empty: the tip links nowhere.
    void setIssuerPageAddress(std::string address) { m_issuerPageAddress = std::move(address); }
    VQWarrantSearchView* searchView() const { return m_searchView; }
    VQWarrantCorrectStockView* corrStockView() const { return m_header; }
    VQWarrantRelatedStockView* relatedStockView() const { return m_related; }
    // The codes the list holds, in row order.
    std::vector<std::string> codes() const;
    // The underlyings of the group file's warrant (type 0) or CBBC (type 1) links, named by the security
    // master.
    std::vector<VQWarrantSearchModel> getSearchItems() const;

    // The bar's query: the contracts of the underlying, calls or bulls (first box) and puts or bears.
    void searchViewDidSelected(const std::optional<VQWarrantSearchModel>& model, bool checkBox1,
                               bool checkBox2);
    // Opens the condition search of the page's kind.
    void searchButtonAction();
    // How long a condition search may go unanswered before its Confirm comes back.
    void setSearchTimeout(std::chrono::milliseconds timeout) { m_searchTimeout = timeout; }
    // The terms panel of a listed contract; it stays until closed.
    void cellAction(const std::shared_ptr<VQWarrantTableViewModel>& model);
    // The contracts of an underlying another screen names, when the bar holds it and the tab is shown.
    void onItemChangeWithStockCode(const std::string& code);
    // The page's newest history-file date read.
    int32_t lastDate() const;

    // Header, then list: both join the market data and ask for theirs; stopped, their channels and timers
    // end.
    void play() override;
    void stop() override;
    void openChannel() override;
    void closeChannel() override;
    void onUpdateCmd() override;
    // The list's table takes the keyboard in `window`; called each time the page's window comes forward
    // while the page is on screen.
    void focus(QWidget* window);
    // Where a double-clicked row, or Return on the selected one, opens its security.
    void setOpenStock(
        std::function<void(const std::vector<std::shared_ptr<SnapShotInternet>>& snapShots, int64_t index)>
            openStock);

    VQSearchCorrectStockViewController* searchDialog() const { return m_dialogContent; }
    Panel* searchPanel() const { return m_searchPanel.get(); }
    VQTermsDataViewController* termsPanel() const { return m_termsContent; }
    Panel* termsWindow() const { return m_termsPanel.get(); }

protected:
    std::unique_ptr<QWidget> loadView() override;
    void viewDidLoad() override;
    // The page paints no background of its own.
    void setBackgroundColor() override {}
    void viewWillAppear() override;
    void viewWillDisappear() override;
    // The window's coming forward reaches the page's view while the view is shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_type;
    std::shared_ptr<MarketDataPort> m_port;
    VQWarrantSearchView* m_searchView = nullptr;
    VQWarrantCorrectStockView* m_header = nullptr;
    VQWarrantRelatedStockView* m_related = nullptr;
    std::shared_ptr<WarrantExtHisSync> m_extHis;
    std::shared_ptr<VQWarrantTableViewModel> m_termsModel;
    VQTermsDataRows::Lookups m_termsLookups;
    std::chrono::milliseconds m_searchTimeout{10000};
    std::string m_issuerPageAddress;
    std::function<void(const std::vector<std::shared_ptr<SnapShotInternet>>&, int64_t)> m_openStock;
    std::unique_ptr<Panel> m_searchPanel;
    VQSearchCorrectStockViewController* m_dialogContent = nullptr;
    std::unique_ptr<Panel> m_termsPanel;
    VQTermsDataViewController* m_termsContent = nullptr;
};

}  // namespace kq
