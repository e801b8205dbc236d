/*
 * Joins three side-by-side panes to one PortfolioContainer, which reaches them through a set of
 * callbacks. The constructor makes the container and the tab bar, addSubViews the three host
 * widgets, and initialize fills the hosts, connects the panes and subscribes to the notifications.
 * A middle or right pane may be set before or after that: its setter stores it, places its view if
 * the host already exists and has connectPanes rebuild the callbacks.
 */
#include "features/mainpane/ui/PortfolioContainerViewController.h"

#include "features/mainpane/ui/PortfolioRecentlyViewController.h"
#include "features/mainpane/ui/PortfolioTabBarController.h"
#include "marketdata/port/MarketDataPort.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"
#include "ui/controls/NSSelectedButton.h"

#include <QEvent>
#include <QHBoxLayout>

namespace kq {

namespace {

// The toggle's state: "selected" in the user information where a poster gives it, else the toolbar's
// two-state button that posts it as its object.
std::optional<bool> toggleSelected(const Notification& notification) {
    // A "selected" entry that is not a boolean counts as missing, and the button decides instead.
    const auto selected = notification.userInfo.find("selected");
    if (selected != notification.userInfo.end() && selected->is_boolean()) {
        return selected->get<bool>();
    }
    // The cast is unchecked: a poster that gives no boolean must post an NSSelectedButton or a
    // null object. Null yields no state, and the toggle then changes nothing.
    const auto* button = static_cast<const NSSelectedButton*>(notification.object);
    if (!button) {
        return std::nullopt;
    }
    return button->isSelected();
}

// The current security's row comes from the port's security master; the look-up keeps the port.
std::function<PortfolioContainer::Security(std::string_view)> securityLookup(
    std::shared_ptr<MarketDataPort> port) {
    // The member initialiser builds this look-up before the constructor body runs requirePort, so
    // a null port has to be tolerated here.
    return [port = std::move(port)](std::string_view code) -> PortfolioContainer::Security {
        return port ? port->securities().searchStockByCode(code) : nullptr;
    };
}

}  // namespace

PortfolioContainerViewController::PortfolioContainerViewController(std::shared_ptr<MarketDataPort> port,
                                                                   std::shared_ptr<RecentlyViewedStore> store,
                                                                   NotificationCenter* center)
    : m_container(std::make_unique<PortfolioContainer>(securityLookup(port))) {
    if (center) {
        setNotificationCenter(center);
    }
    // The port may be moved away here because the look-up already holds its own shared copy.
    auto tabBar = std::make_unique<PortfolioTabBarController>(
        requirePort(std::move(port), "PortfolioContainerViewController"), std::move(store));
    tabBar->setIdentifier(std::string(PortfolioTabBarController::kStockIdentifier));
    tabBar->setParentVC(this);
    tabBar->setDelegate(m_container.get());
    // The left pane is left out because its own tab bar is the one asking for the refresh.
    tabBar->setRefreshOthers(
        [this] { m_container->refreshChildViewControllersExcept(PortfolioContainer::Pane::Left); });
    m_tabBar = static_cast<PortfolioTabBarController*>(addChildViewController(std::move(tabBar)));
    // Whatever road a security comes by (search, a list, a link), it goes on top of the recently viewed list.
    m_container->setSecurityViewed([this](const std::string& code) {
        if (const auto& list = m_tabBar->portfolioRecentlyViewController()->list()) {
            list->addPortpolioToRecentlyWithStockCode(code);
        }
    });
    connectPanes();
}

PortfolioContainerViewController::~PortfolioContainerViewController() {
    // The panes' hooks reach into children that end with this controller.
    m_container->setPanes({});
    m_container->setSecurityViewed(nullptr);
}

// Rebuilds the whole set each time. The pane functions are copied into it, so a change to m_middle
// or m_right has no effect on the container until this runs again.
void PortfolioContainerViewController::connectPanes() {
    PortfolioContainer::Panes panes;
    if (isViewLoaded()) {
        // Before set-up the shows reach no pane but still move the current security
        // and the paging list.
        panes.left = m_tabBar;
        panes.leftRefresh = [this] { m_tabBar->refreshViewController(); };
        panes.middleChangeStockItem = m_middle.changeStockItem;
        panes.middleRefresh = m_middle.refreshViewController;
        panes.middleInsertNewline = m_middle.insertNewline;
        panes.rightChangeStockItem = m_right.changeStockItem;
        panes.rightRefresh = m_right.refreshViewController;
    }
    m_container->setPanes(std::move(panes));
}

void PortfolioContainerViewController::setMiddlePane(MiddlePane pane) {
    m_middle = std::move(pane);
    // Without a host widget the view waits in m_middle until initialize places it. A pane with no
    // view still gets its callbacks connected.
    if (m_middleview && m_middle.view) {
        ViewHelpers::addFullSubview(m_middleview, m_middle.view);
    }
    connectPanes();
}

void PortfolioContainerViewController::setRightPane(RightPane pane) {
    m_right = std::move(pane);
    if (m_rightview && m_right.view) {
        ViewHelpers::addFullSubview(m_rightview, m_right.view);
    }
    connectPanes();
}

void PortfolioContainerViewController::setWatchlistPane(std::unique_ptr<ViewController> controller,
                                                        PortfolioLeftPane* pane) {
    m_tabBar->setPortfolioViewController(std::move(controller), pane);
}

void PortfolioContainerViewController::setPriceAlertPane(std::unique_ptr<ViewController> controller) {
    m_tabBar->setOfferToPriceController(std::move(controller));
}

void PortfolioContainerViewController::addSubViews() {
    QWidget* root = view();
    auto owned = std::make_unique<QHBoxLayout>();
    auto* layout = owned.get();
    root->setLayout(owned.release());  // the view owns its layout
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_leftview = adoptByParent(std::make_unique<QWidget>(), root);
    m_middleview = adoptByParent(std::make_unique<QWidget>(), root);
    m_rightview = adoptByParent(std::make_unique<QWidget>(), root);
    m_leftview->setObjectName("leftview");
    m_middleview->setObjectName("middleview");
    m_rightview->setObjectName("rightview");
    m_leftview->setFixedWidth(kLeftWidth);
    m_rightview->setFixedWidth(kRightWidth);
    layout->addWidget(m_leftview);
    // The one stretch factor is on the middle view, so it takes up the width a side pane gives
    // free when hidden.
    layout->addWidget(m_middleview, 1);
    layout->addWidget(m_rightview);
}

void PortfolioContainerViewController::initialize() {
    if (m_middle.view) {
        ViewHelpers::addFullSubview(m_middleview, m_middle.view);
    }
    if (m_right.view) {
        ViewHelpers::addFullSubview(m_rightview, m_right.view);
    }
    ViewHelpers::setBackgroundColor(m_rightview, ThemeColors::colorWithName(kRightBackgroundKey));
    // The tab bar's 1-point top line sits just above the pane.
    QWidget* left = m_tabBar->view();
    left->setParent(m_leftview);
    placeLeftPane();
    // The tab pane is in no layout, so it has to be resized by hand whenever its host is.
    m_leftview->installEventFilter(this);
    // Giving a widget a new parent hides it, so it must be shown explicitly.
    left->show();
    // Repeated now that the hosts are filled, since a call made before the view was loaded
    // installed an empty set.
    connectPanes();

    observe(kNotificationLeftHideOrShow, [this](const Notification& note) {
        if (const auto selected = toggleSelected(note)) {
            leftHideOrShow(*selected);
        }
    });
    observe(kNotificationRightHideOrShow, [this](const Notification& note) {
        if (const auto selected = toggleSelected(note)) {
            rightHideOrShow(*selected);
        }
    });
    observe(kNotificationCurrentSelectedStock, [this](const Notification& note) {
        m_container->currentSelectedStockBaseInforHandle(note, notificationCenter());
    });
}

void PortfolioContainerViewController::placeLeftPane() {
    if (m_leftview && m_tabBar->isViewLoaded()) {
        // One point higher and one taller than the host: in a host of 208 by 600 the pane gets y
        // -1 and height 601, so the host clips the top line while the bottom edges still meet at
        // 600.
        m_tabBar->view()->setGeometry(0, -1, m_leftview->width(), m_leftview->height() + 1);
    }
}

bool PortfolioContainerViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_leftview && event->type() == QEvent::Resize) {
        placeLeftPane();
    }
    // The resize is only watched; the event goes on to the base class and is not swallowed.
    return KQBaseViewController::eventFilter(watched, event);
}

void PortfolioContainerViewController::leftHideOrShow(bool hidden) {
    // Asking for the view first lets a toggle come early, as m_leftview is null until addSubViews
    // has run.
    view();
    m_leftview->setHidden(hidden);
    // The fixed width has to change along with the visibility: 0 while hidden, back to 208 when
    // shown.
    m_leftview->setFixedWidth(hidden ? 0 : kLeftWidth);
}

void PortfolioContainerViewController::rightHideOrShow(bool hidden) {
    view();
    m_rightview->setHidden(hidden);
    m_rightview->setFixedWidth(hidden ? 0 : kRightWidth);
}

void PortfolioContainerViewController::showRedDot(bool show, int64_t index) {
    auto* strip = m_tabBar->tabButtonView();
    // Only switching a dot on is held back for the selected tab; switching it off goes through for
    // whichever tab. An index without a button is ignored.
    if (show && strip->selectedAtIndex(index)) {
        return;
    }
    if (auto* button = strip->buttonAtIndex(index)) {
        button->setShowRed(show);
    }
}

}  // namespace kq
