#pragma once

#include "features/ipo/ui/IpoCentreHooks.h"
#include "features/ipo/ui/KQIPOMarketShowViewController.h"
#include "features/ipo/ui/KQIPO_A_MarketShowViewController.h"
#include "features/ipo/ui/KQIPO_US_MarketShowViewController.h"
#include "features/ipo/ui/VQIPOViewController.h"
#include "ui/ViewController.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQTitleTabBarView.h"
#include "ui/controls/XQButton.h"

#include <QPointer>
#include <QStackedWidget>

#include <memory>
#include <string>
#include <string_view>

namespace kq {

// The IPO centre, the mode bar's "新股": title tabs 港股, A股, 美股 and 网页版 over one page each, and on the
// right a 320-point stock pane that follows the security the pages show, with a toggle that collapses it.
// The web tab hides the pane and its toggle. The centre fetches nothing itself: each time it comes on screen
// it asks the shell to refresh the new-stock pages' advertisements. Main thread only.
class KQIPOViewController : public ViewController,
                            public KQIPOMarketShowViewControllerDelegate,
                            public KQIPO_A_MarketShowViewControllerDelegate,
                            public KQIPO_US_MarketShowViewControllerDelegate {
public:
    static constexpr std::string_view kIdentifier = "kVCAiPO";
    static constexpr int kTabBarHeight = 30;
    static constexpr int kPaneWidth = 320;
    static constexpr int kToggleSize = 18;
    static constexpr int kToggleTag = 201;
    static constexpr int kHongKongTab = 0;
    static constexpr int kAShareTab = 1;
    static constexpr int kUSTab = 2;
    static constexpr int kWebTab = 3;

    // The hooks' reference, user and settings are required (std::invalid_argument).
    explicit KQIPOViewController(IpoCentreHooks hooks);
    ~KQIPOViewController() override;

    void tabViewAction();
    void isHiddenStockDetailViewContrillerWith(bool hidden);
    void buttonActionr();
    // A page's pick reaches the pane whichever tab is on screen; an empty code changes nothing.
    void returnSelectStock_K(const std::string& code, bool hiddenStockDetail) override;
    void returnSelectStock_A(const std::string& code, bool hiddenStockDetail) override;
    void returnSelectStock_U(const std::string& code, bool hiddenStockDetail) override;

    KQIPOMarketShowViewController& hongKongPage() { return *m_hongKong; }
    KQIPO_A_MarketShowViewController& aSharePage() { return *m_aShares; }
    KQIPO_US_MarketShowViewController& usPage() { return *m_us; }
    VQIPOViewController& webPage() { return *m_web; }
    KQTitleTabBarView* tabView() const { return m_tabView; }
    QWidget* stockPaneView() const { return m_paneView; }
    XQButton* hiddenRightButton() const { return m_hiddenRightButton; }
    int paneWidth() const;
    int currentPage() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void showInPane(const std::string& code);

    IpoCentreHooks m_hooks;
    std::unique_ptr<KQIPOMarketShowViewController> m_hongKong;
    std::unique_ptr<KQIPO_A_MarketShowViewController> m_aShares;
    std::unique_ptr<KQIPO_US_MarketShowViewController> m_us;
    std::unique_ptr<VQIPOViewController> m_web;
    IpoCentreHooks::StockPane m_stockPane;
    QPointer<KQTitleTabBarView> m_tabView;
    QPointer<KQLineView> m_line1;
    QPointer<QStackedWidget> m_tabContentView;
    QPointer<QWidget> m_paneView;
    QPointer<XQButton> m_hiddenRightButton;
};

}  // namespace kq
