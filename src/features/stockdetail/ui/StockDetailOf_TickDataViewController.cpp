/*
 * Joins one security's tick feed to the tick list view. The code, the model and the showing state
 * are read from the feed, which asks this class for the security's data rule and calls back on
 * every reload; the callback decides whether the view is redrawn. Showing and hiding arrive by two
 * routes: the card calls act at once, while a platform hide waits on a timer that a show cancels.
 * The feed is shared and its handlers point back here, so they must be taken off before this
 * object goes.
 */
#include "features/stockdetail/ui/StockDetailOf_TickDataViewController.h"

#include "features/stockdetail/core/KQGetDataRules.h"
#include "features/stockdetail/core/TickListFeed.h"
#include "features/stockdetail/ui/StockDetailOfAllTickDataViewController.h"
#include "features/stockdetail/ui/StockDetailOfTickDataView.h"
#include "marketdata/port/MarketDataPort.h"

#include <chrono>

namespace kq {

StockDetailOf_TickDataViewController::StockDetailOf_TickDataViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user, const AppSetting& setting)
    : m_user(user), m_setting(setting), m_feed(TickListFeed::create(std::move(port))), m_now([] {
          // The throttle works in seconds as a double, so the clock's own unit is converted here:
          // 1500 ms becomes 1.5.
          return std::chrono::duration<double>(OwnerTimers::clock()->now().time_since_epoch()).count();
      }) {
    m_feed->setDataRule([this](const std::string& code) {
        const int64_t rule =
            KQGetDataRules(m_user, m_feed->port()->blockTree()).requestDataRulesWithStock(code);
        // A side effect of asking for the rule: onFeedReload reads this flag to drop rows. It
        // stays false until the feed has asked once, and turns false again for a rule that is
        // neither once nor push.
        m_isShowData = rule == KQGetDataRules::kRuleOnce || rule == KQGetDataRules::kRulePush;
        return rule;
    });
    m_feed->setFollowsEveryReport(true);
    m_feed->setReloadHandler([this] { onFeedReload(); });
}

// The timer and both handlers capture this object. They go before disappear(), so nothing the feed
// does while closing can call back into a half-destroyed controller.
StockDetailOf_TickDataViewController::~StockDetailOf_TickDataViewController() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_feed->setReloadHandler(nullptr);
    m_feed->setDataRule(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> StockDetailOf_TickDataViewController::loadView() {
    auto view = std::make_unique<StockDetailOfTickDataView>(*m_feed->port(), m_user, m_setting);
    m_view = view.get();
    // A new window on every opening: nothing of an earlier one is kept.
    view->setAllTickDataOpener([port = m_feed->port(), user = &m_user](const std::string& code) {
        StockDetailOfAllTickDataViewController::runModalWithStockCode(code, port, *user);
    });
    return view;
}

void StockDetailOf_TickDataViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    addNotification();
}

StockDetailOfTickDataView* StockDetailOf_TickDataViewController::mStockDetailOfTickDataView() {
    // Called for its effect: loadView() sets m_view, which is null before that.
    view();
    return m_view;
}

const std::string& StockDetailOf_TickDataViewController::mStockCode() const {
    return m_feed->stockCode();
}

bool StockDetailOf_TickDataViewController::is_DisplayInScreen() const {
    return m_feed->is_DisplayInScreen();
}

bool StockDetailOf_TickDataViewController::isAnpan() const {
    return m_feed->model().isAnPan();
}

float StockDetailOf_TickDataViewController::preClose() const {
    return m_feed->model().prevClose();
}

void StockDetailOf_TickDataViewController::setPreClose(float preClose) {
    // Kept in the model as well, because onFeedReload() sends the model's value to the view and
    // would otherwise bring the old one back.
    m_feed->model().setPrevClose(preClose);
    if (m_view) {
        m_view->setPreClose(preClose);
    }
}

void StockDetailOf_TickDataViewController::onItemChangeWithStockCode(const std::string& code) {
    // The same code again is ignored, but an empty code always passes, so the card can be cleared
    // repeatedly.
    if (!code.empty() && code == mStockCode()) {
        return;
    }
    view();
    // The view changes before the feed, so a reload raised during the feed's change meets a view
    // already on the new code.
    m_view->changeStockItem(code);
    // The feed closes the old channel, empties the rows and asks for the new security while showing.
    m_feed->onItemChangeWithStockCode(code);
}

void StockDetailOf_TickDataViewController::onFeedReload() {
    if (!m_view) {
        return;
    }
    JZVTickModel& model = m_feed->model();
    if (!m_isShowData && !model.ticksArray().empty()) {
        // The security's rule allows nothing: what still arrives for it is not shown.
        return;
    }
    // The flag is used up before the throttle is asked, so a reply that follows a refused push is
    // not taken for a push. A refused push is not redrawn later by itself; the next accepted
    // reload draws the model's whole list.
    if (model.isPush()) {
        model.setPush(false);
        if (!m_timeThrottle.shouldAccept(m_now())) {
            return;
        }
    }
    m_view->setPreClose(model.prevClose());
    m_view->showitemTradeTick(model.ticksArray(), model.isAnPan());
}

void StockDetailOf_TickDataViewController::showitemTradeTick(const std::optional<CStock::TickList>& ticks) {
    view();
    m_view->showitemTradeTick(ticks, isAnpan());
}

void StockDetailOf_TickDataViewController::removeDataSource() {
    if (m_view) {
        m_view->removeDataSource();
    }
}

void StockDetailOf_TickDataViewController::showAllTicjData() {
    view();
    m_view->showAllTicjData();
}

void StockDetailOf_TickDataViewController::onUpdateCmd() {
    m_feed->onUpdateCmd();
}

void StockDetailOf_TickDataViewController::openChannel() {
    m_feed->openChannel();
}

void StockDetailOf_TickDataViewController::closeChannel() {
    m_feed->closeChannel();
}

void StockDetailOf_TickDataViewController::clean() {
    m_feed->clean();
}

void StockDetailOf_TickDataViewController::serverDidReLogin() {
    if (is_DisplayInScreen()) {
        play();
    }
}

void StockDetailOf_TickDataViewController::didResetSystem() {
    if (is_DisplayInScreen()) {
        play();
    }
}

void StockDetailOf_TickDataViewController::appear() {
    view();
    m_feed->appear();
}

void StockDetailOf_TickDataViewController::disappear() {
    m_feed->disappear();
}

void StockDetailOf_TickDataViewController::_viewWillAppear() {
    if (!is_DisplayInScreen()) {
        appear();
    }
}

void StockDetailOf_TickDataViewController::_viewWillDisappear() {
    if (is_DisplayInScreen()) {
        // A delayed hide may still be waiting; without the cancel it would run disappear() a
        // second time.
        OwnerTimers::cancel(m_pendingDisappear);
        m_pendingDisappear = 0;
        disappear();
    }
}

// Hidden at 0 s and shown at 0.1 s, the feed still counts as showing and appear() is skipped.
// Shown at 0.5 s, the timer has already run disappear() at 0.2 s, so appear() starts the feed
// again.
void StockDetailOf_TickDataViewController::viewWillAppear() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = 0;
    if (!is_DisplayInScreen()) {
        appear();
    }
}

void StockDetailOf_TickDataViewController::viewWillDisappear() {
    if (!is_DisplayInScreen()) {
        return;
    }
    // A platform hide is often a moment's re-layout: the channel stays open unless it lasts.
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = OwnerTimers::after(kDisappearDelaySeconds, m_view, [this] {
        m_pendingDisappear = 0;
        disappear();
    });
}

}  // namespace kq
