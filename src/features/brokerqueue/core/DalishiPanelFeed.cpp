/*
 * Feeds one broker-queue panel from the market data port for the security it shows. appear()
 * subscribes, asks for the quote, ticks and broker lists, then opens the push channels;
 * onReceive() routes what arrives to the handlers, and disappear() releases both subscriptions.
 * Quotes and ticks are read back from the port, whereas broker lists pass straight from the
 * message. m_stockCode decides which messages count, and m_channelCode records the code whose
 * channels are open.
 */
#include "features/brokerqueue/core/DalishiPanelFeed.h"

#include "foundation/AppUser.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <chrono>

namespace kq {

namespace {

EconomySeatsArrangement::SideList panelSideOfQueue(
    const std::optional<VEZItemBrokersListResponse::Queue>& queue) {
    // A message without a queue stays distinct from one whose queue is present but empty.
    if (!queue) return std::nullopt;
    return std::vector<int16_t>(queue->begin(), queue->end());
}

}  // namespace

std::shared_ptr<DalishiPanelFeed> DalishiPanelFeed::create(std::shared_ptr<MarketDataPort> port,
                                                           const AppUser& user) {
    // The object must be owned by a shared_ptr, as listen() takes weak_from_this() for its
    // callback.
    return std::make_shared<DalishiPanelFeed>(Private(), std::move(port), user);
}

DalishiPanelFeed::DalishiPanelFeed(Private, std::shared_ptr<MarketDataPort> port, const AppUser& user)
    : m_port(requirePort(std::move(port), "DalishiPanelFeed")), m_user(user) {}

DalishiPanelFeed::~DalishiPanelFeed() {
    disappear();
}

std::string DalishiPanelFeed::nameAndDisplayCode(const StockBaseInfroManager& securities,
                                                 const std::string& code) {
    const std::string display = ReportBase::getStockTypeWithCode(code);
    if (const auto row = securities.searchStockByCode(code); row && !row->stockName.empty()) {
        return row->stockName + " " + display;
    }
    return display;
}

bool DalishiPanelFeed::takesUp(const std::string& current, const std::string& code) {
    // The wire's code fields hold 11 bytes with their terminator: a longer text names no security.
    return !code.empty() && code.size() < BidAskLadder::kCodeSize && code != current &&
           ReportBase::isHK(code);
}

bool DalishiPanelFeed::changeStockCode(const std::string& code) {
    if (!takesUp(m_stockCode, code)) {
        return false;
    }
    // The old security's channels and listener go before the code changes, so nothing stays
    // subscribed for a code the panel no longer shows.
    sendChannels(false);
    m_messages.reset();
    m_stockCode = code;
    // The flag belonged to the old security; left set, it would lift the delayed tick limit in
    // tickRefresh() for the new one.
    m_anpan = false;
    // Off screen only the code is kept; the next appear() subscribes and sends the requests.
    if (m_onScreen) {
        appear();
    }
    return true;
}

void DalishiPanelFeed::appear() {
    // Set even without a code, so that a later changeStockCode() knows to start the feed itself.
    m_onScreen = true;
    if (m_stockCode.empty()) {
        return;
    }
    // Listening starts before the requests go out, so a quick reply finds its subscriber.
    listen();
    requestFromServer();
    sendChannels(true);
}

void DalishiPanelFeed::disappear() {
    m_onScreen = false;
    sendChannels(false);
    m_messages.reset();
}

void DalishiPanelFeed::listen() {
    std::vector<int16_t> kinds = quotePushTypes();
    kinds.insert(
        kinds.end(),
        {RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType, VEZItemTodayTradeTicksExtResponse::kReplyType,
         VEZItemTodayTradeTicksExtResponse::kSerialPushType, VEZItemBrokersListResponse::kReplyType,
         VEZItemBrokersListResponse::kPushType});
    m_messages = m_port->subscribe({{m_stockCode}, std::move(kinds), {}},
                                   [weak = weak_from_this()](const QuoteUpdate& update) {
                                       // The feed owns this subscription, so a strong handle in
                                       // the callback could keep the feed alive through itself.
                                       if (const auto self = weak.lock()) self->onReceive(update);
                                   });
}

void DalishiPanelFeed::requestFromServer() {
    m_port->send(RDSREQUESTITEMSDATAHEADRequest::make(
                     RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10, m_stockCode),
                 m_stockCode, m_sender);
    reportRefresh();

    // Only the ticks the held ones lack: the request describes the first and last held tick and their count.
    const CStock::TickList held = m_port->heldTicks(m_stockCode).value_or(CStock::TickList{});
    auto ticks = std::make_shared<VEZItemTodayTradeTicksExtRequest>();
    ticks->setItemCode(m_stockCode);
    // Both ends are also tested for null; without them the request goes out with no range set.
    if (!held.empty() && held.front() && held.back()) {
        ticks->setFirstTick(held.front());
        ticks->setLastTick(held.back());
        ticks->setTickCount(static_cast<int32_t>(held.size()));
    }
    m_port->send(std::move(ticks), m_stockCode, m_sender);
    tickRefresh(TickSource::kHeld);

    auto brokers = std::make_shared<VEZItemBrokersListRequest>();
    brokers->setItemCode(m_stockCode);
    m_port->send(std::move(brokers), m_stockCode, m_sender);
}

void DalishiPanelFeed::sendChannels(bool open) {
    if (open) {
        // Opening again for the same code changes nothing, so a repeated appear() does not reopen
        // the channels.
        if (m_channelCode == m_stockCode || m_stockCode.empty()) return;
        sendChannels(false);
        // This subscription names no message kinds and has no callback: it only holds the
        // channels, and the messages come in through listen().
        m_channels = m_port->subscribe(
            {{m_stockCode}, {}, {QuoteChannel::kLevel10, QuoteChannel::kBrokersList}}, nullptr);
        m_channelCode = m_stockCode;
        return;
    }
    m_channels.reset();
    // Clearing the code lets the next open for the same security get past the test above.
    m_channelCode.clear();
}

void DalishiPanelFeed::onReceive(const QuoteUpdate& update) {
    if (m_stockCode.empty() || update.code != m_stockCode || !update.message) {
        return;
    }
    switch (update.kind) {
    case VEZItemTodayTradeTicksExtResponse::kReplyType:
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType: {
        const auto* reply = update.as<VEZItemTodayTradeTicksExtResponse>();
        // The cast can give null, and the code inside the message must match as well as the one on
        // the update.
        if (!reply || reply->stockCode() != m_stockCode) return;
        // A reply always refreshes. A push that the throttle turns down draws nothing, but the
        // next accepted one reads the cached list, not just its own ticks.
        if (update.kind == VEZItemTodayTradeTicksExtResponse::kReplyType) {
            tickRefresh(TickSource::kReply);
        } else if (m_throttle.shouldAccept(now())) {
            tickRefresh(TickSource::kPush);
        }
        return;
    }
    case VEZItemBrokersListResponse::kReplyType:
    case VEZItemBrokersListResponse::kPushType: {
        const auto* reply = update.as<VEZItemBrokersListResponse>();
        if (!reply || reply->itemCode() != m_stockCode || !m_handlers.lists) return;
        m_handlers.lists(panelSideOfQueue(reply->bid()), panelSideOfQueue(reply->ask()));
        return;
    }
    default:
        // Quote and order-book messages: the cache has merged them into the report.
        reportRefresh();
        return;
    }
}

std::optional<DalishiQuote> DalishiPanelFeed::cachedQuote() const {
    const auto report = m_stockCode.empty() ? nullptr : m_port->quoteReport(m_stockCode);
    if (!report) {
        return std::nullopt;
    }
    DalishiQuote quote = DalishiQuote::ofReport(*report);
    // The panel's code replaces whatever the conversion set, so the quote carries the code it was
    // asked for.
    quote.stockCode = m_stockCode;
    return quote;
}

CStock::TickList DalishiPanelFeed::cachedTicks() const {
    return m_stockCode.empty() ? CStock::TickList{}
                               : m_port->tradeTicks(m_stockCode).value_or(CStock::TickList{});
}

std::vector<DayBarDiao> DalishiPanelFeed::cachedMinutes() const {
    return m_stockCode.empty() ? std::vector<DayBarDiao>{}
                               : m_port->timeSharing(m_stockCode).value_or(std::vector<DayBarDiao>{});
}

void DalishiPanelFeed::reportRefresh() {
    if (!m_handlers.quote) return;
    if (const auto quote = cachedQuote()) {
        m_handlers.quote(*quote);
    }
}

void DalishiPanelFeed::tickRefresh(TickSource source) {
    if (!m_handlers.ticks) return;
    CStock::TickList ticks;
    if (source == TickSource::kHeld) {
        // The held ticks are the ones requestFromServer() described in its request; the other
        // sources take the port's tradeTicks() list.
        ticks = m_port->heldTicks(m_stockCode).value_or(CStock::TickList{});
    } else {
        ticks = cachedTicks();
    }
    if (delayed() && !m_anpan && ticks.size() > kDelayedTicks) {
        // Drops from the front, so the last kDelayedTicks entries remain; the size test keeps the
        // iterator arithmetic in range.
        ticks.erase(ticks.begin(), ticks.end() - static_cast<std::ptrdiff_t>(kDelayedTicks));
    }
    const auto quote = cachedQuote();
    m_handlers.ticks(ticks, quote ? quote->prevclose : 0.0f, source);
}

// Works the answer out anew on each call and leaves m_anpan as it is; with no calendar, or no
// grey-market trading today, the result keeps its defaults.
DalishiPanelFeed::Anpan DalishiPanelFeed::anpan() const {
    Anpan out;
    const auto pool = m_stockCode.empty() ? nullptr : m_port->greyMarketCalendar(m_stockCode);
    if (!pool || !pool->isDarkPoolToday(m_stockCode, m_port->marketDate(m_stockCode))) {
        return out;
    }
    out.on = true;
    out.venue = pool->marketOfStockCode(m_stockCode);
    out.otherVenues = pool->otherMarketDarkPoolsExcept(m_stockCode);
    out.info = out.venue && !out.venue->info.empty() ? out.venue->info : m_defaultInfo;
    // openTime is filled only before the opening; afterwards it keeps its default.
    if (pool->beforeOpenTime(m_stockCode, m_port->marketTime(m_stockCode))) {
        out.openTime = pool->getStringOpenTime(m_stockCode);
    }
    return out;
}

double DalishiPanelFeed::now() const {
    if (m_clock) return m_clock();
    // The steady clock does not jump when the system time is set, so the times given to the
    // throttle never run backwards.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool DalishiPanelFeed::delayed() const {
    // When m_delayed is set it decides alone, and the user's authority is not consulted.
    if (m_delayed) return m_delayed();
    return m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
}

}  // namespace kq
