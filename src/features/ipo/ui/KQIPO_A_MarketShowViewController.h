#pragma once

#include "features/ipo/ui/IpoCentreHooks.h"
#include "features/ipo/ui/KQIPO_A_MarketShowView.h"
#include "ui/ViewController.h"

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
class KQIPO_A_MarketShowViewController : public ViewController, public KQIPO_A_MarketShowViewDelegate {
public:
    static constexpr int kDetailWidth = 320;

    explicit KQIPO_A_MarketShowViewController(const IpoCentreHooks& hooks);
    ~KQIPO_A_MarketShowViewController() override;

    void setDelegate(KQIPO_A_MarketShowViewControllerDelegate* delegate) { m_delegate = delegate; }

    void requestData();
    void requestCodeConten(const ResponseNewStocksHome& reply);
    void returnSelectStock(const std::string& code, bool hiddenStockDetail) override;
    void getNewStockCode(const std::string& code);

    KQIPO_A_MarketShowView& panels() { return *m_panels; }
    KQIPO_A_Market_ContentViewController& detail() { return *m_detail; }
    bool hiddenRight() const { return m_hiddenRight; }
    size_t homeAnswers() const { return m_homeAnswers; }

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    std::unique_ptr<KQIPO_A_MarketShowView> m_panels;
    std::unique_ptr<KQIPO_A_Market_ContentViewController> m_detail;
    bool m_hiddenRight = false;
    size_t m_homeAnswers = 0;
    KQIPO_A_MarketShowViewControllerDelegate* m_delegate = nullptr;  // the centre, which owns this page
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
