/*
 * Keeps one row model current from a snapshot request, level-1 pushes, market-state replies and
 * day bars. Choosing a code leads through onUpdateCmd to a snapshot reply, and only that reply
 * opens the channel that carries pushes and the polling timer; play separately subscribes to the
 * market-state replies that the polling asks for. The handlers write into the shared model first
 * and then name the columns to redraw. m_stockCode ties the steps together, since replies and
 * pushes for another code are dropped. Callbacks hold weak pointers, so a pending one does not
 * keep the feed alive.
 */
#include "features/warrant/core/WarrantCorrStockFeed.h"

#include "features/warrant/core/CHisVolitility.h"
#include "features/warrant/core/VQWarrantColumns.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/model/BarSeries.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/QuoteRows.h"
#include "platform/DispatchQueue.h"
#include "platform/Timer.h"

#include <cmath>

namespace kq {

namespace {

// The snapshot page of one code.
constexpr int64_t kOneCodeSnapshot = 3;

// Zero passes, as a market may not have traded yet. The finite test is needed besides the sign
// test because positive infinity is also >= 0.
bool isPlainTurnover(float value) {
    return std::isfinite(value) && value >= 0;
}

// A prices-only push leaves out a side it does not carry (0); the others carry both sides whole.
void takeBestPrices(BidAskLadder& ladder, const RDSTTFRAME_DATA_BID_ASK_1Response& push) {
    // A prices-only push with bid 0 and ask 10.2 keeps bid[0], sets ask[0] to 10.2 and leaves both
    // quantities alone. In another kind of push a bid of 0 is a real value and is written.
    const bool pricesOnly = push.type() == RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices;
    if (!pricesOnly || push.bid() != 0) {
        ladder.bid[0] = push.bid();
    }
    if (!pricesOnly || push.ask() != 0) {
        ladder.ask[0] = push.ask();
    }
    if (!pricesOnly) {
        ladder.BidQunlity[0] = push.bidQunlity();
        ladder.AskQunlity[0] = push.askQunlity();
    }
}

}  // namespace

std::shared_ptr<WarrantCorrStockFeed> WarrantCorrStockFeed::create(int type,
                                                                   std::shared_ptr<MarketDataPort> port,
                                                                   std::shared_ptr<Clock> clock) {
    return std::make_shared<WarrantCorrStockFeed>(type, std::move(port), std::move(clock));
}

// No subscription is made here, because weak_from_this gives an empty pointer until a shared
// pointer owns the object. For the same reason a feed must be made through create or another
// shared owner.
WarrantCorrStockFeed::WarrantCorrStockFeed(int type, std::shared_ptr<MarketDataPort> port,
                                           std::shared_ptr<Clock> clock)
    : m_type(type),
      m_port(requirePort(std::move(port), "WarrantCorrStockFeed")),
      m_clock(std::move(clock)),
      m_model(std::make_shared<VQWarrantTableViewModel>(std::string())) {}

WarrantCorrStockFeed::~WarrantCorrStockFeed() = default;

// The four amounts are taken or refused together, so one negative or NaN figure rejects the whole
// record and the row never mixes two records.
bool WarrantCorrStockFeed::takesTurnover(const tagREC_TurnoverInfo& record) {
    return isPlainTurnover(record.MarketTurnover) && isPlainTurnover(record.StockTurnover) &&
           isPlainTurnover(record.WarrantTurnover) && isPlainTurnover(record.CBBC_Turnover);
}

std::string_view WarrantCorrStockFeed::turnoverShareColumn() const {
    return m_type == VQWarrantColumns::kBullBearPage ? "nxcj" : "relatedcj";
}

void WarrantCorrStockFeed::play() {
    // A held subscription makes a repeated call do nothing; stop releases it, so play can
    // subscribe again afterwards.
    if (!m_port || m_marketStates) {
        return;
    }
    // A market-state reply names no security.
    m_marketStates = m_port->subscribe(
        {{std::string()}, {VEZQueryPageMarketStateResponse::kType}, {}},
        [weak = weak_from_this()](const QuoteUpdate& update) {
            const auto self = weak.lock();
            if (const auto* reply = update.as<VEZQueryPageMarketStateResponse>(); self && reply) {
                self->onMarketState(*reply);
            }
        });
}

// Letting go of the snapshot reply matters as much as closing the channel, since a late one would
// open the channel again. The code and the row stay, so choosing the same code afterwards returns
// early; calling onUpdateCmd restarts its data.
void WarrantCorrStockFeed::stop() {
    closeChannel();
    m_volatility.reset();
    m_marketStates.reset();
    m_snapshotReplies.reset();
    m_dayBars.reset();
}

void WarrantCorrStockFeed::onItemChangeWithStockCode(const std::string& code) {
    if (code.empty() || code == m_stockCode) {
        return;
    }
    // Close before the code changes: the open subscription belongs to the old code, and
    // openChannel would otherwise find the flag set and not subscribe to the new one.
    closeChannel();
    m_stockCode = code;
    // With no callback set the header counts as on screen. Off screen only the code is remembered,
    // and its data waits for a later onUpdateCmd.
    if (!m_onScreen || m_onScreen()) {
        onUpdateCmd();
    }
}

void WarrantCorrStockFeed::onUpdateCmd() {
    if (m_stockCode.empty() || !m_port) {
        return;
    }
    auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
    request->setReqType(kOneCodeSnapshot);
    request->setItemCodes({m_stockCode});
    request->setPageCount(1);
    m_snapshotReplies = m_port->request(std::move(request), std::string(), weak_from_this(),
                                        [weak = weak_from_this()](const QuoteUpdate& update) {
                                            if (const auto self = weak.lock()) {
                                                self->onSnapshotReply(update);
                                            }
                                        });
    // Asked for at once because the timer's first tick comes a full interval after the channel
    // opens, and is skipped while the market is closed.
    sendMarketState();
    // A burst of updates asks for the day bars once.
    m_volatility = Timer::oneShot(
        DispatchQueue::main(), std::chrono::duration_cast<Timer::Duration>(kVolatilityDelay),
        [weak = weak_from_this()] {
            if (const auto self = weak.lock()) {
                self->requestVolatility();
            }
        },
        m_clock);
}

// The answer is not handled here; it comes through the subscription that play holds.
void WarrantCorrStockFeed::sendMarketState() {
    if (m_port) {
        m_port->send(std::make_shared<VEZQueryPageMarketStateRequest>(), std::string(), weak_from_this());
    }
}

void WarrantCorrStockFeed::onSnapshotReply(const QuoteUpdate& update) {
    const auto* reply = update.as<VEZQueryPageSnapShotResponse>();
    if (!reply || !reply->snapShots() || reply->snapShots()->size() != 1) {
        return;
    }
    const auto& snapshot = reply->snapShots()->front();
    // A reply to an earlier choice can arrive after the code has changed; it must not fill the row
    // of the new one.
    if (!snapshot || snapshot->itemCode() != m_stockCode) {
        return;
    }
    // The model takes its snapshot before the channel opens, because onQuote drops pushes while
    // there is none.
    m_model->setStockCode(m_stockCode);
    m_model->setSnapShot(snapshot);
    reload({});
    openChannel();
}

void WarrantCorrStockFeed::onMarketState(const VEZQueryPageMarketStateResponse& reply) {
    // A reply without a market record, or with turnovers that are not amounts, keeps the record shown.
    if (reply.marketInfos().empty() || !reply.marketInfos().front()) {
        return;
    }
    const tagREC_TurnoverInfo& record = reply.marketInfos().front()->turnoverInfo();
    if (!takesTurnover(record)) {
        return;
    }
    *m_model->turnoverInfo() = record;
    reload({"yspcj", turnoverShareColumn()});
}

void WarrantCorrStockFeed::openChannel() {
    if (m_stockCode.empty() || !m_port) {
        return;
    }
    // Each accepted snapshot reply comes through here. The flag keeps an existing subscription,
    // while the timer below is made anew, so its interval counts from the latest reply.
    if (!m_channelOpen) {
        m_channelOpen = true;
        m_quotes = m_port->subscribe({{m_stockCode}, quotePushTypes(), {QuoteChannel::kLevel1}},
                                     [weak = weak_from_this()](const QuoteUpdate& update) {
                                         if (const auto self = weak.lock()) {
                                             self->onQuote(update);
                                         }
                                     });
    }
    m_timer = Timer::repeating(
        DispatchQueue::main(), std::chrono::duration_cast<Timer::Duration>(kMarketStateInterval),
        [weak = weak_from_this()] {
            const auto self = weak.lock();
            // Checked on every tick rather than once, so polling pauses and resumes with the
            // market while the timer keeps running.
            if (self && self->m_port && self->m_port->isMarketOpen(self->m_stockCode)) {
                self->sendMarketState();
            }
        },
        Timer::FirstTick::AfterInterval, m_clock);
}

// The flag is cleared together with the subscription, since openChannel relies on it alone to
// decide whether to subscribe.
void WarrantCorrStockFeed::closeChannel() {
    m_timer.reset();
    m_quotes.reset();
    m_channelOpen = false;
}

bool WarrantCorrStockFeed::isPolling() const {
    return m_timer && m_timer->isValid();
}

bool WarrantCorrStockFeed::isVolatilityScheduled() const {
    return m_volatility && m_volatility->isValid();
}

void WarrantCorrStockFeed::requestVolatility() {
    if (m_stockCode.empty() || !m_port) {
        // Subscribing comes before the first calculation, which may ask for missing days, so their
        // reply finds a listener.
        return;
    }
    // Day bars the store lacks arrive as a day-bar reply for the code, merged into the store by then.
    m_dayBars = m_port->subscribe({{m_stockCode}, {VEZItemHisDataDayResponse::kReplyType}, {}},
                                  [weak = weak_from_this()](const QuoteUpdate&) {
                                      // The null sender makes this second pass a plain read;
                                      // passing the feed again could ask for days once more on
                                      // every reply.
                                      if (const auto self = weak.lock()) {
                                          self->calcVolatility(nullptr);
                                      }
                                  });
    calcVolatility(this);
}

void WarrantCorrStockFeed::calcVolatility(const void* sender) {
    // Read beside the chart: the history engine keeps one current stock, and taking it would empty the
    // chart's bars and leave the chart's own pending reply unheard. A sender asks for the days missing.
    const auto bars = m_port ? m_port->dayBarsBesideChart(m_stockCode, sender) : std::nullopt;
    // Missing or empty bars leave the shown figure as it is.
    if (bars && !bars->empty()) {
        m_model->setFHisVolitity(CHisVolitility().Calc(&*bars));
        reload({"lsbf"});
    }
}

void WarrantCorrStockFeed::onQuote(const QuoteUpdate& update) {
    const auto& snapshot = m_model->snapShot();
    if (!snapshot || update.code != m_stockCode) {
        return;
    }
    // Order matters for a ladder push: the cached book replaces the whole ladder, the push's own
    // best prices go over it, and the recalculation then works from the final values. Copying the
    // book last would undo the best prices.
    if (isLadderPushType(update.kind)) {
        if (update.snapshot && update.snapshot->book) {
            *snapshot->getItem() = *update.snapshot->book;
        }
        // The cache keeps a best price that does not better its second level, and the level-1 channel never
        // refreshes the deeper levels: the row takes both best prices of the push itself.
        if (const auto* best = update.as<RDSTTFRAME_DATA_BID_ASK_1Response>()) {
            takeBestPrices(*snapshot->getItem(), *best);
        }
        snapshot->recaculateBidAsk();
        reload({"buyprice", "sellprice", "bl", "sl"});
        return;
    }
    applyQuotePush(*snapshot, update);
    // These pushes are not narrowed to particular columns, so the empty list redraws the whole
    // row.
    reload({});
}

void WarrantCorrStockFeed::reload(const std::vector<std::string_view>& identifiers) {
    // Without a callback the model is still kept up to date; only the redraw is left out.
    if (m_reload) {
        m_reload(identifiers);
    }
}

}  // namespace kq
