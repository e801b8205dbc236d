/*
 * Joins the tick list's view to the feed behind it: each reload of the feed hands its model to the
 * view, and shows and hides start and stop the feed. Whether the list is on display is read from
 * the feed, so repeated shows or hides do nothing. The page's hide acts at once, while the
 * platform's goes through a timer that viewWillAppear or a page hide cancels.
 */
#include "features/stockdetail/ui/JZVTickViewController.h"

#include "features/stockdetail/ui/JZVTickView.h"
#include "features/stockdetail/ui/StockDetailOfAllTickDataViewController.h"
#include "foundation/AppUser.h"
#include "marketdata/quotes/MarketDataRights.h"

namespace kq {

JZVTickViewController::JZVTickViewController(std::shared_ptr<MarketDataPort> port, const AppUser& user)
    : m_port(port), m_user(user), m_feed(TickListFeed::create(std::move(port))) {
    // Captures m_port because the parameter has been moved into the feed by now; `user` is held by
    // reference.
    m_feed->setChannelPermission(
        [port = m_port, &user](const std::string& code, const std::string& securityType) {
            return MarketDataRights(user, port).hasChannelPermission(code, securityType);
        });
    m_feed->setReloadHandler([this] {
        if (m_tickView) {
            m_tickView->reloadData(m_feed->model());
        }
    });
}

// The timer and the reload handler both capture this object, and the feed is shared, so both are
// detached before the feed is stopped.
JZVTickViewController::~JZVTickViewController() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_feed->setReloadHandler(nullptr);
    m_feed->disappear();
    m_tickView = nullptr;
}

// The caller owns the widget; m_tickView only observes it, and the view reads the feed's model in
// place.
std::unique_ptr<QWidget> JZVTickViewController::loadView() {
    auto view = std::make_unique<JZVTickView>(&m_feed->model(), m_user, m_port->blockTree());
    m_tickView = view.get();
    return view;
}

void JZVTickViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    addNotification();
}

void JZVTickViewController::onItemChangeWithStockCode(const std::string& code) {
    // The view comes first, since the reload handler drops reloads while m_tickView is null.
    view();
    m_feed->onItemChangeWithStockCode(code);
}

void JZVTickViewController::appear() {
    view();
    m_feed->appear();
}

void JZVTickViewController::disappear() {
    m_feed->disappear();
}

void JZVTickViewController::_viewWillAppear() {
    if (!is_DisplayInScreen()) {
        appear();
    }
}

void JZVTickViewController::_viewWillDisappear() {
    if (is_DisplayInScreen()) {
        OwnerTimers::cancel(m_pendingDisappear);
        m_pendingDisappear = 0;
        disappear();
    }
}

void JZVTickViewController::viewWillAppear() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = 0;
    if (!is_DisplayInScreen()) {
        appear();
    }
}

void JZVTickViewController::viewWillDisappear() {
    if (!is_DisplayInScreen()) {
        return;
    }
    // A platform hide is often a moment's re-layout: the subscription and channel stay unless it lasts.
    OwnerTimers::cancel(m_pendingDisappear);
    // A show 0.1 s after the hide cancels this timer, and as the feed still counts as displayed,
    // viewWillAppear does not start it again.
    m_pendingDisappear = OwnerTimers::after(kDisappearDelaySeconds, m_tickView, [this] {
        m_pendingDisappear = 0;
        disappear();
    });
}

void JZVTickViewController::showAllTicjData() {
    // A new window on every opening: nothing of an earlier one is kept.
    StockDetailOfAllTickDataViewController::runModalWithStockCode(stockCode(), m_port, m_user);
}

void JZVTickViewController::onUpdateCmd() {
    m_feed->onUpdateCmd();
}

void JZVTickViewController::openChannel() {
    m_feed->openChannel();
}

void JZVTickViewController::closeChannel() {
    m_feed->closeChannel();
}

void JZVTickViewController::clean() {
    m_feed->clean();
}

void JZVTickViewController::serverDidReLogin() {
    if (is_DisplayInScreen()) {
        play();
    }
}

void JZVTickViewController::didResetSystem() {
    if (is_DisplayInScreen()) {
        play();
    }
}

}  // namespace kq
