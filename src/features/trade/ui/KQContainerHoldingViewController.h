#pragma once

#include "features/trade/core/TradeLowerTabs.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "platform/NotificationCenter.h"

#include <QWidget>

#include <string>
#include <vector>

class QStackedWidget;
class QTabBar;
class QToolButton;

namespace kq {

class AppUser;
class NSTrackingButton;
class TradeWindowSelection;

// The trading window's own lower tab container, where its owner hands the window no holdings area: the
// broker's tab strip (holdings first, then the money tabs its trade configuration switches on), for the
// broker the window trades with, with the holdings refresh button over the strip's right end. The pages are
// the areas' places of their titles. Main thread only.
class KQContainerHoldingViewController : public QWidget {
public:
    // The tabs' pages come from `parts`' lower-tab page makers; the tabs are those of the broker `user` (the
    // signed-in one) trades with when the container is made.
    KQContainerHoldingViewController(QWidget* parent, TradeWindowSelection& selection, TradeWindowParts parts,
                                     const AppUser& user);

    const std::vector<TradeLowerTabs::Tab>& tabs() const { return m_tabs; }
    int selectedIndex() const;
    // Shows the tab at `index`; an index out of range or already shown changes nothing.
    void selectViewControllerAtIndex(int index);
    QToolButton* refreshButton() const { return m_refresh; }
    QTabBar* tabBar() const { return m_bar; }
    // The deposit, withdrawal and cash-flow page buttons over the strip, shown for JQW only.
    NSTrackingButton* cashInButton() const { return m_cashIn; }
    NSTrackingButton* cashOutButton() const { return m_cashOut; }
    NSTrackingButton* cashFlowButton() const { return m_cashFlow; }
    // Applies the broker's display rules to the buttons.
    void configShow();

    static constexpr int kRefreshSide = 18;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeStrip();
    void tabViewAction();
    void addTabs(size_t from);
    void followBroker(const std::string& org);
    static bool sameTabs(const std::vector<TradeLowerTabs::Tab>& a,
                         const std::vector<TradeLowerTabs::Tab>& b);

    TradeWindowSelection& m_selection;
    const TradeWindowParts m_parts;
    std::string m_org;
    std::vector<TradeLowerTabs::Tab> m_tabs;
    QTabBar* m_bar = nullptr;
    QStackedWidget* m_pages = nullptr;
    QToolButton* m_refresh = nullptr;
    NSTrackingButton* m_cashIn = nullptr;
    NSTrackingButton* m_cashOut = nullptr;
    NSTrackingButton* m_cashFlow = nullptr;
    ObserverToken m_selectionToken;
    ObserverToken m_loginToken;
};

}  // namespace kq
