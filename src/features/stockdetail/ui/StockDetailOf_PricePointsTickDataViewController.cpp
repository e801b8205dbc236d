/*
 * Feeds the price-point list of one security from the ticks the port holds. The tick feed decides
 * when to reload and calls getData, which reads the table of volumes by price, checks permission
 * and passes the rows with the previous close to the list. Showing and hiding the page switches
 * the feed on and off; hiding through viewWillDisappear does so after a delay, so a quick return
 * leaves the feed running.
 */
#include "features/stockdetail/ui/StockDetailOf_PricePointsTickDataViewController.h"

#include "features/stockdetail/core/KQGetDataRules.h"
#include "features/stockdetail/ui/StockDetailOf_PricePointsTickDataView.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/quotes/SecurityQuote.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kq {

// The permission lambda copies `port` and the feed then moves it away. Members initialise in
// declaration order, so m_permission has to be declared before m_feed.
StockDetailOf_PricePointsTickDataViewController::StockDetailOf_PricePointsTickDataViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user)
    : m_permission([port, &user](const std::string& code, const std::string& securityType) {
          return MarketDataRights(user, port).hasChannelPermission(code, securityType);
      }),
      m_feed(TickListFeed::create(std::move(port))) {
    m_feed->setFollowsReport(false);
    // Whatever rule KQGetDataRules gives, other than none, is reduced to a single request; a
    // security without permission gets no request.
    m_feed->setDataRule([this, &user](const std::string& code) -> int64_t {
        // No channel of its own: pushes reach it while another screen holds the security's channel.
        return permitted(code) &&
                       KQGetDataRules(user, m_feed->port()->blockTree()).requestDataRulesWithStock(code) !=
                           KQGetDataRules::kRuleNone
                   ? KQGetDataRules::kRuleOnce
                   : KQGetDataRules::kRuleNone;
    });
    m_feed->setReloadHandler([this] { getData(); });
}

StockDetailOf_PricePointsTickDataViewController::~StockDetailOf_PricePointsTickDataViewController() {
    // The delayed task and the reload handler both capture a bare `this`, so both are dropped
    // before the feed's last call.
    OwnerTimers::cancel(m_pendingDisappear);
    m_feed->setReloadHandler(nullptr);
    m_feed->disappear();
    m_listView = nullptr;
}

bool StockDetailOf_PricePointsTickDataViewController::permitted(const std::string& code) const {
    if (!m_permission) {
        return true;
    }
    const auto row = m_feed->port()->securities().searchStockByCode(code);
    return m_permission(code, row ? row->SecurityType : std::string());
}

std::unique_ptr<QWidget> StockDetailOf_PricePointsTickDataViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(view.get());  // owned by the view
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(view.get());  // owned by the view
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list is stretched to the viewport's width, which its painting divides up, while its
    // minimum height lets it scroll vertically.
    scroll->setWidgetResizable(true);
    m_listView = new StockDetailOf_PricePointsTickDataView();
    scroll->setWidget(m_listView);  // the scroll area owns the list
    layout->addWidget(scroll);
    return view;
}

void StockDetailOf_PricePointsTickDataViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    addNotification();
}

void StockDetailOf_PricePointsTickDataViewController::onItemChangeWithStockCode(const std::string& code) {
    // Choosing the same security again keeps the rows on screen; an empty code passes through and
    // clears them.
    if (!code.empty() && code == m_feed->stockCode()) {
        return;
    }
    // Called for its effect: it makes sure the view exists, because loadView is what sets
    // m_listView used on the next line.
    view();
    m_listView->removeDataSource();
    m_feed->onItemChangeWithStockCode(code);
}

void StockDetailOf_PricePointsTickDataViewController::getData() {
    const std::string& code = m_feed->stockCode();
    if (!m_listView || code.empty()) {
        return;
    }
    const auto table = m_feed->port()->ticksByPrice(code);
    // With no table yet, the rows already shown stay as they are; lost permission, tested below,
    // clears them instead.
    if (!table) {
        return;
    }
    if (!permitted(code)) {
        m_listView->removeDataSource();
        return;
    }
    const auto report = m_feed->port()->quoteReport(code);
    // Until a report has arrived the previous close is passed as 0, and the list colours prices
    // against that.
    m_listView->showitemTradeTick(PricePointRows::pricePointTickData_DicChangeToArray(*table), code,
                                  report ? report->prevclose() : 0.0f);
}

void StockDetailOf_PricePointsTickDataViewController::_viewWillAppear() {
    view();
    m_feed->appear();
}

// Leaves at once, unlike viewWillDisappear, and drops a waiting delayed departure so that the feed
// is not told twice.
void StockDetailOf_PricePointsTickDataViewController::_viewWillDisappear() {
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = 0;
    m_feed->disappear();
}

void StockDetailOf_PricePointsTickDataViewController::viewWillAppear() {
    // Coming back within the delay cancels the pending departure, so the feed never notices the
    // short absence.
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = 0;
    m_feed->appear();
}

void StockDetailOf_PricePointsTickDataViewController::viewWillDisappear() {
    if (!is_DisplayInScreen()) {
        return;
    }
    // Replaces an earlier timer, so at most one departure started here is waiting. The task zeroes
    // the stored id first, since a fired timer needs no cancelling.
    OwnerTimers::cancel(m_pendingDisappear);
    m_pendingDisappear = OwnerTimers::after(kDisappearDelaySeconds, m_listView, [this] {
        m_pendingDisappear = 0;
        m_feed->disappear();
    });
}

void StockDetailOf_PricePointsTickDataViewController::onUpdateCmd() {
    m_feed->onUpdateCmd();
}

void StockDetailOf_PricePointsTickDataViewController::clean() {
    // May be called before loadView has made the list.
    if (m_listView) {
        m_listView->removeDataSource();
    }
}

void StockDetailOf_PricePointsTickDataViewController::serverDidReLogin() {
    // A page that is off screen does nothing on a new login; the same test guards the system reset
    // below.
    if (is_DisplayInScreen()) {
        play();
    }
}

void StockDetailOf_PricePointsTickDataViewController::didResetSystem() {
    if (is_DisplayInScreen()) {
        play();
    }
}

}  // namespace kq
