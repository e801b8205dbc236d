/*
 * Puts the broker screens' requests and subscriptions onto one shared market data port. The
 * request methods fill a message and send it with a merge key and the sender; apart from the light
 * report, whose reply comes to a callback, replies are picked up through a subscription such as
 * the one listen makes. The follow methods tell a screen that something changed, and figures are
 * then read from the port's current report. BrokerTrackChannels sits on top and keeps one
 * ten-level subscription per stock while a run of steps moves between stocks.
 */
#include "features/brokertrack/core/BrokerTrackFeed.h"

#include "features/brokertrack/core/BrokerTopTenRows.h"
#include "features/brokertrack/core/BrokerTrackModes.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"

#include <algorithm>

namespace kq {

BrokerTrackFeed::BrokerTrackFeed(std::shared_ptr<MarketDataPort> port)
    : m_port(requirePort(std::move(port), "BrokerTrackFeed")) {}

// Subscribes by kind for every code, so the handler also sees replies meant for other brokers or
// stocks and has to pick out its own, as BrokerTopTenRows::take does by broker code.
KQSubscription BrokerTrackFeed::listen(std::vector<int16_t> kinds, QuoteHandler handler) const {
    return m_port->subscribe({{std::string(kEveryQuoteCode)}, std::move(kinds), {}}, std::move(handler));
}

// An absent stock or broker goes out as an empty string, and the key treats absent and empty
// alike: an empty code with broker "B" gives the key "B".
void BrokerTrackFeed::requestHoldings(int64_t kind, const std::optional<std::string>& code,
                                      const std::optional<std::string>& broker,
                                      const std::weak_ptr<void>& sender) const {
    auto request = std::make_shared<RDSSD_QueryBrokerRequest>(kind);
    request->setItemCode(code.value_or(std::string()));
    request->setBrokerCode(broker.value_or(std::string()));
    // The service merges requests by kind and this key: the stock, or the broker where there is none.
    const std::string key = code && !code->empty() ? *code : broker.value_or(std::string());
    m_port->send(std::move(request), key, sender);
}

// The ranking request takes no parameters, so there is nothing to put in the key.
void BrokerTrackFeed::requestTurnoverRanking(const std::weak_ptr<void>& sender) const {
    m_port->send(std::make_shared<RDSSD_QueryBrokerAllItemsRequest>(), std::string(), sender);
}

void BrokerTrackFeed::requestTradeToday(int16_t kind, const std::string& broker,
                                        const std::weak_ptr<void>& sender) const {
    m_port->send(std::make_shared<VEZBrokerTradeTodayRequest>(kind, broker), broker, sender);
}

// The key is empty whichever seat is asked for; the seat travels only in the request, so the
// receiver has to match the reply to its current seat.
void BrokerTrackFeed::requestSeatPositions(int16_t seat, const std::weak_ptr<void>& sender) const {
    m_port->send(VEZQueryBrokerSearchRequest::objectWithBrokerNo(seat), std::string(), sender);
}

void BrokerTrackFeed::requestTodayTicks(const std::string& code, const std::weak_ptr<void>& sender) const {
    if (code.empty()) {
        return;
    }
    auto request = std::make_shared<VEZItemTodayTradeTicksExtRequest>();
    request->setItemCode(code);
    m_port->send(std::move(request), code, sender);
}

// These kinds and the cases in classify belong together: a kind added only here would be delivered
// and then ignored.
const std::vector<int16_t>& BrokerTrackFeed::containerKinds() {
    static const std::vector<int16_t> kKinds{
        VEZ_TTFRAME_DATA_FLOAT_Response::kType, VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType,
        VEZItemTodayTradeTicksExtResponse::kReplyType, VEZItemTodayTradeTicksExtResponse::kSerialPushType};
    return kKinds;
}

BrokerTrackFeed::ContainerUpdate BrokerTrackFeed::classify(const QuoteUpdate& update,
                                                           const BrokerTrackContainerState& state) {
    // Checked before the kind, so an update still arriving for a stock the user has left triggers
    // neither callback.
    if (!state.isCurrentStock(update.code)) {
        return ContainerUpdate::Ignored;
    }
    switch (update.kind) {
    case VEZ_TTFRAME_DATA_FLOAT_Response::kType:
    case VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType:
        return ContainerUpdate::Report;
    case VEZItemTodayTradeTicksExtResponse::kReplyType:
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType:
        return ContainerUpdate::Ticks;
    default:
        return ContainerUpdate::Ignored;
    }
}

// The stock code is read once for the subscription but again from state on each update. After
// state moves to another stock the old subscription therefore yields nothing, and followStock must
// be called again. The handler holds this feed and state by reference, so both must outlive the
// subscription.
KQSubscription BrokerTrackFeed::followStock(const BrokerTrackContainerState& state,
                                            std::function<void(const std::optional<ReportFigures>&)> onReport,
                                            std::function<void()> onTicks) const {
    return m_port->subscribe({{state.mStockCode().value_or("")}, containerKinds(), {}},
                             [this, &state, onReport = std::move(onReport),
                              onTicks = std::move(onTicks)](const QuoteUpdate& update) {
                                 switch (classify(update, state)) {
                                 case ContainerUpdate::Report:
                                     // The update only signals a change; the figures come from the
                                     // port's report, and onReport receives nothing when the port
                                     // has none.
                                     if (onReport) onReport(reportOf(state.mStockCode().value_or("")));
                                     break;
                                 case ContainerUpdate::Ticks:
                                     if (onTicks) onTicks();
                                     break;
                                 case ContainerUpdate::Ignored:
                                     break;
                                 }
                             });
}

// The callback gets no data, so the receiver has to fetch the new sums itself, for example with
// BrokerTopTenRows::compute.
KQSubscription BrokerTrackFeed::followTicks(const std::string& code, std::function<void()> onTick) const {
    return m_port->subscribe({{code}, BrokerTopTenRows::tickKinds(), {}},
                             [onTick = std::move(onTick)](const QuoteUpdate&) {
                                 if (onTick) onTick();
                             });
}

KQSubscription BrokerTrackFeed::holdTenLevels(const std::string& code) const {
    // No kinds and no handler: the subscription exists only to hold the ten-level channel, so the
    // caller must keep the returned object.
    return m_port->subscribe({{code}, {}, {QuoteChannel::kLevel10}}, nullptr);
}

// Must run before the steps are carried out, because close consults the codes noted here. For a
// run that closes A and opens A again, A is noted, close leaves it alone and open finds it still
// held, so the channel is not dropped and requested anew.
void BrokerTrackChannels::beginRun(const std::vector<BrokerTrackStep>& steps) {
    m_reopened.clear();
    for (const BrokerTrackStep& step : steps) {
        if (step.kind == BrokerTrackStep::Kind::OpenChannel) m_reopened.push_back(step.code);
    }
}

void BrokerTrackChannels::close(const std::string& code) {
    // Closing a code that is not held does nothing.
    if (std::find(m_reopened.begin(), m_reopened.end(), code) == m_reopened.end()) m_channels.erase(code);
}

void BrokerTrackChannels::open(const std::string& code) {
    // Openings are not counted: a second open of a held code changes nothing, and one effective
    // close ends it.
    if (!m_channels.contains(code)) m_channels[code] = m_feed.holdTenLevels(code);
}

namespace {

std::optional<BrokerTrackFeed::ReportFigures> figuresOf(const std::shared_ptr<const QuoteReport>& report) {
    if (!report) {
        return std::nullopt;
    }
    return BrokerTrackFeed::ReportFigures{report->turnover(), report->prevclose()};
}

}  // namespace

// An empty code gives nothing without asking the port.
std::optional<BrokerTrackFeed::ReportFigures> BrokerTrackFeed::reportOf(const std::string& code) const {
    return figuresOf(code.empty() ? nullptr : m_port->quoteReport(code));
}

// Fetches the figures of one stock through a one-row page request. With an empty code or no
// callback nothing is sent and an empty subscription is returned.
KQSubscription BrokerTrackFeed::requestLightReport(const std::string& code, const std::weak_ptr<void>& sender,
                                                   std::function<void(const ReportFigures&)> onReport) const {
    if (code.empty() || !onReport) {
        return {};
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setItemCodes({code});
    request->setPageCount(1);
    return m_port->request(
        std::move(request), code, sender,
        [weak = std::weak_ptr(m_port), code, onReport = std::move(onReport)](const QuoteUpdate& update) {
            const auto* page = update.as<VEZQueryPageSnapShotResponse>();
            const auto port = weak.lock();
            // Only a page for exactly this one code counts; otherwise another stock's row could be
            // reported under it.
            if (!port || !page || page->itemCodes().size() != 1 || page->itemCodes().front() != code) {
                return;
            }
            // The service applied the row to its report before handing the reply on; a security the cache
            // holds no report of is shown from the row itself.
            if (const auto figures = figuresOf(port->quoteReport(code))) {
                onReport(*figures);
            } else if (const auto& rows = page->snapShots(); rows && rows->size() == 1 && rows->front()) {
                // If there is neither a cached report nor exactly one usable row, onReport is not
                // called, so the caller must not count on an answer.
                onReport({rows->front()->turnover(), rows->front()->prvClose()});
            }
        });
}

bool BrokerTrackFeed::isAnpan(const std::string& code) const {
    return !code.empty() && m_port->isGreyMarket(code);
}

// Asks about the market of one fixed index code, so the answer does not depend on the stock being
// shown.
bool BrokerTrackFeed::hongKongTrading() const {
    return m_port->isMarketOpen(kSessionIndexCode);
}

}  // namespace kq
