#pragma once

#include "features/ipo/ui/IpoCentreHooks.h"
#include "features/ipo/ui/IpoMarketPage.h"
#include "features/ipo/ui/KQIPOMarketShowView.h"

#include <memory>
#include <string>

namespace kq {

class KQIPO_HK_MarketViewController;

class KQIPOMarketShowViewControllerDelegate {
public:
    virtual ~KQIPOMarketShowViewControllerDelegate() = default;
    virtual void returnSelectStock_K(const std::string& code, bool hiddenStockDetail) = 0;
};

// The Hong Kong page of the IPO centre: the three tables beside the Hong Kong IPO pane. Every time it comes
// on screen it asks for the home lists once, then shows the IPO it showed last, or else the first listed one,
// and tells the centre of each IPO shown. Main thread only.
class KQIPOMarketShowViewController : public IpoMarketPage, public KQIPOMarketShowViewDelegate {
public:
    explicit KQIPOMarketShowViewController(const IpoCentreHooks& hooks);
    ~KQIPOMarketShowViewController() override;

    void setDelegate(KQIPOMarketShowViewControllerDelegate* delegate) { m_delegate = delegate; }

    void requestCodeConten(const ResponseNewStocksHome& reply);
    void didSelectedAtRow(int64_t row, const ListedstocksModel& model, bool hiddenStockDetail) override;
    void returnSelectStock(const std::string& code, bool hiddenStockDetail) override;
    void getNewStockCode(const std::string& code);

    KQIPOMarketShowView& panels() { return *m_panels; }
    KQIPO_HK_MarketViewController& detailPane() { return *m_detail; }
    const std::string& stockCode() const { return m_stockCode; }

protected:
    QWidget* tablesView() override;
    QWidget* detailView() override;
    void showHome(const ResponseNewStocksHome& reply) override;

private:
    std::unique_ptr<KQIPOMarketShowView> m_panels;
    std::unique_ptr<KQIPO_HK_MarketViewController> m_detail;
    std::string m_stockCode;
    KQIPOMarketShowViewControllerDelegate* m_delegate = nullptr;  // the centre, which owns this page
};

}  // namespace kq
