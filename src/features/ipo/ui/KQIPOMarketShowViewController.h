#pragma once

#include "features/ipo/ui/IpoCentreHooks.h"
#include "features/ipo/ui/KQIPOMarketShowView.h"
#include "ui/ViewController.h"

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
class KQIPOMarketShowViewController : public ViewController, public KQIPOMarketShowViewDelegate {
public:
    static constexpr int kPaneWidth = 320;

    explicit KQIPOMarketShowViewController(const IpoCentreHooks& hooks);
    ~KQIPOMarketShowViewController() override;

    void setDelegate(KQIPOMarketShowViewControllerDelegate* delegate) { m_delegate = delegate; }

    void requestData();
    void requestCodeConten(const ResponseNewStocksHome& reply);
    void didSelectedAtRow(int64_t row, const ListedstocksModel& model, bool hiddenStockDetail) override;
    void returnSelectStock(const std::string& code, bool hiddenStockDetail) override;
    void getNewStockCode(const std::string& code);

    KQIPOMarketShowView& panels() { return *m_panels; }
    KQIPO_HK_MarketViewController& detailPane() { return *m_detail; }
    const std::string& stockCode() const { return m_stockCode; }
    bool hiddenRight() const { return m_hiddenRight; }
    // Home-list exchanges that have come back, successful or not.
    size_t homeAnswers() const { return m_homeAnswers; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    std::unique_ptr<KQIPOMarketShowView> m_panels;
    std::unique_ptr<KQIPO_HK_MarketViewController> m_detail;
    std::string m_stockCode;
    bool m_hiddenRight = false;
    size_t m_homeAnswers = 0;
    KQIPOMarketShowViewControllerDelegate* m_delegate = nullptr;  // the centre, which owns this page
    // The page's answers are taken while it lives only.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
