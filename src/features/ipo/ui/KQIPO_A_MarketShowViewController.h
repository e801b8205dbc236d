#pragma once

#include "features/ipo/ui/IpoCentreHooks.h"
#include "features/ipo/ui/IpoMarketPage.h"
#include "features/ipo/ui/KQIPO_A_MarketShowView.h"

#include <memory>
#include <string>

namespace kq {

class KQIPO_A_Market_ContentViewController;

class KQIPO_A_MarketShowViewControllerDelegate {
public:
    virtual ~KQIPO_A_MarketShowViewControllerDelegate() = default;
    virtual void returnSelectStock_A(const std::string& code, bool hiddenStockDetail) = 0;
};

// The A-share page of the IPO centre: the five tables beside the A-share IPO detail. Every time it comes on
// screen it asks for the A-share home lists once, then selects the first listed stock, and tells the centre
// of each stock picked. Main thread only.
class KQIPO_A_MarketShowViewController : public IpoMarketPage, public KQIPO_A_MarketShowViewDelegate {
public:
    explicit KQIPO_A_MarketShowViewController(const IpoCentreHooks& hooks);
    ~KQIPO_A_MarketShowViewController() override;

    void setDelegate(KQIPO_A_MarketShowViewControllerDelegate* delegate) { m_delegate = delegate; }

    void requestCodeConten(const ResponseNewStocksHome& reply);
    void returnSelectStock(const std::string& code, bool hiddenStockDetail) override;
    void getNewStockCode(const std::string& code);

    KQIPO_A_MarketShowView& panels() { return *m_panels; }
    KQIPO_A_Market_ContentViewController& detail() { return *m_detail; }

protected:
    QWidget* tablesView() override;
    QWidget* detailView() override;
    void showHome(const ResponseNewStocksHome& reply) override;

private:
    std::unique_ptr<KQIPO_A_MarketShowView> m_panels;
    std::unique_ptr<KQIPO_A_Market_ContentViewController> m_detail;
    KQIPO_A_MarketShowViewControllerDelegate* m_delegate = nullptr;  // the centre, which owns this page
};

}  // namespace kq
