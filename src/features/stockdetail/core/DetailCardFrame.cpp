/*
 * Runs the shared life of a stock-page card: being shown or hidden, changing security, asking for
 * data and following updates. Appearing subscribes to the card's code and then runs the gate,
 * which may send a request and open a channel or timer; messages come back through the
 * subscription and reach the concrete card only while data display is on. The stored code and the
 * shown flag drive nearly every step. Delayed calls and message handlers hold the card weakly, so
 * the card must be owned by a shared pointer and hooks must not run from its constructor.
 */
#include "features/stockdetail/core/DetailCardFrame.h"

#include "features/stockdetail/core/DetailTickRequest.h"
#include "features/stockdetail/core/KQGetDataRules.h"
#include "foundation/AppUser.h"
#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <stdexcept>

namespace kq {

DetailCardFrame::CacheLookups DetailCardFrame::CacheLookups::of(std::shared_ptr<MarketDataPort> port) {
    CacheLookups lookups;
    // Without a port every look-up stays unset, so callers have to test an entry before calling
    // it.
    if (!port) {
        return lookups;
    }
    // Weak: the card holds the port itself; these must not keep it past the card.
    const std::weak_ptr<MarketDataPort> weak = port;
    lookups.heldTicks = [weak](const std::string& code) {
        const auto held = weak.lock();
        return held ? held->heldTicks(code) : std::nullopt;
    };
    lookups.moneyFlows = [weak](const std::string& code) {
        const auto held = weak.lock();
        return held ? held->moneyFlows(code) : std::nullopt;
    };
    lookups.openTimes = [weak](const std::string& code) {
        const auto held = weak.lock();
        return held ? held->sessions(code) : std::vector<VQMinutesTime>{};
    };
    lookups.heldHistory = [weak](const std::string& code) {
        const auto held = weak.lock();
        return held ? held->moneyFlowHistory(code) : nullptr;
    };
    return lookups;
}

DetailCardFrame::DetailCardFrame(Environment environment)
    : m_port(requirePort(std::move(environment.port), "DetailCardFrame")),
      m_user(environment.user),
      m_scheduler(std::move(environment.scheduler)),
      m_dataRule(std::move(environment.dataRule)),
      m_channelPermission(std::move(environment.channelPermission)) {
    if (!m_user) {
        throw std::invalid_argument("DetailCardFrame needs the signed-in user");
    }
    // Uses the member, because environment.port has already been moved from by the initialiser
    // list.
    m_cache = environment.cache ? std::move(*environment.cache) : CacheLookups::of(m_port);
}

DetailCardFrame::~DetailCardFrame() {
    if (m_scheduler) {
        // Either id may be 0 here, meaning nothing is scheduled, so the scheduler has to accept
        // cancelling 0 and must not hand out 0 for a live call.
        m_scheduler->cancel(m_hideCall);
        m_scheduler->cancel(m_timer);
    }
}

const StockBaseInfroManager& DetailCardFrame::securities() const {
    return m_port->securities();
}

DetailCardFrame::Kind DetailCardFrame::kindOfStockCode(const std::string& code) const {
    const auto row = code.empty() ? nullptr : securities().searchStockByCode(code);
    if (!row) {
        return Kind::None;
    }
    // The tick test comes before the index test, so a type matching both would be followed by
    // ticks.
    if (ReportBase::isStock(row->SecurityType) || row->cSecurityType == 'N' || row->cSecurityType == 'W') {
        return Kind::Tickable;
    }
    return ReportBase::isIndex(row->SecurityType) ? Kind::Index : Kind::None;
}

std::string DetailCardFrame::securityTypeOfStockCode(const std::string& code) const {
    const auto row = code.empty() ? nullptr : securities().searchStockByCode(code);
    return row ? row->SecurityType : std::string();
}

void DetailCardFrame::onItemChangeWithStockCode(const std::string& code) {
    // An empty code is let through even when the stored one is empty: the card is cleaned again
    // and the gate then returns without a request.
    if (!code.empty() && code == m_stockCode) {
        return;
    }
    changeStockCode(code);
}

void DetailCardFrame::changeStockCode(const std::string& code) {
    // The channel first: it still names the old code.
    closeChannel();
    clean();
    // Storing renews the subscription while the card is shown, so it must come before the gate;
    // otherwise the reply to the new request could arrive while the card still listens for the old
    // code.
    storeStockCode(code);
    onUpdateCmd();
}

void DetailCardFrame::viewWillAppear() {
    // While a hide is pending the card still counts as shown, so cancelling it is enough and
    // appear() is skipped. The id is zeroed in the same step, which lets a later hide be
    // scheduled.
    m_scheduler->cancel(std::exchange(m_hideCall, 0));
    if (!m_displayInScreen) {
        appear();
    }
}

void DetailCardFrame::_viewWillAppear() {
    // A hide already scheduled by the view leaving its window still runs.
    if (!m_displayInScreen) {
        appear();
    }
}

void DetailCardFrame::viewWillDisappear() {
    // A second call during the delay does not restart it; the hide runs 0.2 s after the first.
    if (!m_displayInScreen || m_hideCall != 0) {
        return;
    }
    // A view that comes back within the delay keeps its subscription and sends nothing.
    m_hideCall = m_scheduler->after(kHideDelay, [weak = weak_from_this()] {
        if (const auto card = weak.lock()) {
            // The id is spent once the call runs. Left non-zero, it would make the next
            // viewWillDisappear return without scheduling anything.
            card->m_hideCall = 0;
            card->disappear();
        }
    });
}

void DetailCardFrame::_viewWillDisappear() {
    if (m_displayInScreen) {
        disappear();
    }
}

void DetailCardFrame::appear() {
    m_displayInScreen = true;
    // Listening starts before the request goes out, so that its reply finds a subscriber.
    listen();
    play();
}

void DetailCardFrame::storeStockCode(const std::string& code) {
    m_stockCode = code;
    if (m_displayInScreen) {
        listen();
    }
}

// The codes are fixed when subscribing, so this must run again after each change of code. The new
// subscription takes the place of the old one in m_subscription.
void DetailCardFrame::listen() {
    // A page of several securities names none.
    m_subscription = m_port->subscribe({{m_stockCode, std::string()}, messageKinds(), {}},
                                       [weak = weak_from_this()](const QuoteUpdate& update) {
                                           if (const auto self = weak.lock()) {
                                               self->onReceiveResponse(update.message);
                                           }
                                       });
}

void DetailCardFrame::disappear() {
    m_displayInScreen = false;
    stop();
    m_subscription.reset();
}

void DetailCardFrame::serverDidDisConnected() {
    // The shown flag and the message subscription are kept, so a re-login can resume simply by
    // running the gate again.
    stop();
}

void DetailCardFrame::serverDidReLogin() {
    if (m_displayInScreen) {
        play();
    }
}

void DetailCardFrame::willResetSystem() {
    stop();
    clean();
}

void DetailCardFrame::didResetSystem() {
    if (m_displayInScreen) {
        play();
    }
}

int64_t DetailCardFrame::dataRule() const {
    // A supplied rule function replaces the page's rules entirely; the two are not combined.
    return m_dataRule ? m_dataRule(m_stockCode)
                      : KQGetDataRules(*m_user, m_port->blockTree()).requestDataRulesWithStock(m_stockCode);
}

bool DetailCardFrame::hasChannelPermission() const {
    const std::string type = securityTypeOfStockCode(m_stockCode);
    if (m_channelPermission) {
        return m_channelPermission(m_stockCode, type);
    }
    return MarketDataRights(*m_user, m_port).hasChannelPermission(m_stockCode, type);
}

void DetailCardFrame::onUpdateCmd() {
    if (m_stockCode.empty() || !m_displayInScreen) {
        return;
    }
    const int64_t rule = dataRule();
    // A refusal also shuts out incoming messages, since onReceiveResponse passes them on only
    // while m_showData is set.
    if (!hasChannelPermission() || (rule != KQGetDataRules::kRuleOnce && rule != KQGetDataRules::kRulePush)) {
        m_showData = false;
        return;
    }
    requestFromServer();
    if (rule == KQGetDataRules::kRulePush) {
        openChannel();
    }
}

void DetailCardFrame::openChannel() {
    if (m_stockCode.empty()) {
        return;
    }
    switch (kind()) {
    case Kind::Tickable:
        // Running the gate again for the same code keeps the open channel; only a missing channel
        // or one for another code leads to a new subscription. An index differs: its timer
        // restarts and the 15 s count from zero.
        if (!m_channel || m_channelCode != m_stockCode) {
            closeChannel();
            // No handler is given because messages reach the card through m_subscription; this one
            // serves to hold the channel open. The code is recorded beside it for the comparison
            // above.
            m_channel = m_port->subscribe({{m_stockCode}, {}, {kChannelLevel10}}, nullptr);
            m_channelCode = m_stockCode;
        }
        break;
    case Kind::Index:
        startTimer();
        break;
    case Kind::None:
        break;
    }
}

void DetailCardFrame::closeChannel() {
    m_channel.reset();
    m_channelCode.clear();
    // Both means of following a security end here, so callers need not know which kind the old
    // code was.
    stopTimer();
}

void DetailCardFrame::startTimer() {
    // Without this, a second start would overwrite the id and leave the earlier timer running with
    // no way to cancel it.
    stopTimer();
    m_timer = m_scheduler->every(kPollInterval, [weak = weak_from_this()] {
        if (const auto card = weak.lock()) {
            card->onTimer();
        }
    });
}

void DetailCardFrame::stopTimer() {
    m_scheduler->cancel(std::exchange(m_timer, 0));
}

void DetailCardFrame::sendRequest(std::shared_ptr<VEZBaseRequest> request) {
    // The port receives the card only as a weak reference, so a request under way does not keep a
    // closed card alive.
    m_port->send(std::move(request), m_stockCode, weak_from_this());
}

void DetailCardFrame::sendListRequest(std::shared_ptr<VEZBaseRequest> request) {
    m_port->send(std::move(request), std::string(), weak_from_this());
}

CStock::TickList DetailCardFrame::requestTickFromServer() {
    CStock::TickList held;
    if (m_cache.heldTicks) {
        // No cached ticks and an unset look-up both end as an empty list, which is also what
        // requestMissingTicks then receives.
        held = m_cache.heldTicks(m_stockCode).value_or(CStock::TickList{});
    }
    requestMissingTicks(*m_port, m_stockCode, held, weak_from_this());
    return held;
}

void DetailCardFrame::requestTicksOrIndex(const std::function<void()>& recompute,
                                          const std::function<void()>& index) {
    switch (kind()) {
    case Kind::Tickable:
        // The held ticks are shown at once; the reply brings the rest.
        if (!requestTickFromServer().empty()) {
            recompute();
        }
        break;
    case Kind::Index:
        index();
        break;
    case Kind::None:
        break;
    }
}

bool DetailCardFrame::isTicksToRecompute(const std::shared_ptr<const VEZBaseResponse>& response) {
    const auto ticks = std::dynamic_pointer_cast<const VEZItemTodayTradeTicksExtResponse>(response);
    // The code and rule are tested before the throttle is asked, so another security's ticks do
    // not use up a recompute. Ordinary replies skip the throttle altogether.
    if (!ticks || !acceptsCode(ticks->stockCode())) {
        return false;
    }
    // A push's ticks are already in the cache: one dropped here shows at the next recompute.
    return response->type() != VEZItemTodayTradeTicksExtResponse::kSerialPushType ||
           m_throttle.shouldRecompute(m_scheduler->now());
}

bool DetailCardFrame::acceptsCode(const std::optional<std::string>& code) const {
    // The rule is worked out afresh for each message, after the cheaper code comparison, so a rule
    // that turns to none takes effect without a new request.
    return !m_stockCode.empty() && code && *code == m_stockCode && dataRule() != KQGetDataRules::kRuleNone;
}

void DetailCardFrame::onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response) {
    // Messages arriving while display is off are dropped, not queued; turning it on later does not
    // bring them back.
    if (response && m_showData) {
        handleResponse(response);
    }
}

}  // namespace kq
