/*
 * Works out the quantity limit for the order being modified and reports it as a caption. start()
 * either settles a sell at once from the stored holdings or goes to delayRequestMaxBuy(), whose
 * timer runs getMaxbuyVol(), which hands over to queryModifyRange() for kRangeOrg. Each of these
 * steps reads the session's current context anew, because the broker or login may have changed
 * since the step before. Timers and replies hold weak pointers, so pending work doesn't keep the
 * object alive.
 */
#include "features/trade/core/ModifyOrderConfirmLimits.h"

#include "features/trade/core/TradeConfirmSending.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "platform/Decimal.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/link/TradeUserData.h"
#include "trade/messages/KQ_query_ex_Req.h"
#include "trade/messages/KQ_query_ex_Res.h"
#include "trade/messages/ReqMaxbuy.h"
#include "trade/messages/ResMaxBuy.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/ResQueryHoldingStock.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

using namespace ModifyOrderConfirmRules;

// The two lookups stand alone: without base information the lot stays empty, without a quote
// record the currency stays empty. getMaxbuyVol() then takes the order's own currency, and
// maxBuy() leaves the figure unrounded.
ModifyOrderConfirmLimits::Facts modifyOrderConfirmFacts(const MarketDataPort& port,
                                                        const std::string& fullCode) {
    ModifyOrderConfirmLimits::Facts facts;
    if (fullCode.empty()) return facts;
    if (const auto info = port.baseInfo(fullCode)) facts.lot = info->msgs();
    if (const auto report = port.quoteReport(fullCode)) facts.currency = report->currencyCode();
    return facts;
}

std::shared_ptr<ModifyOrderConfirmLimits> ModifyOrderConfirmLimits::create(
    std::shared_ptr<TradeStuctData> order, std::shared_ptr<MarketDataPort> port,
    TradeInstancetype& sessions) {
    // The object must belong to a shared_ptr from the start, because weak_from_this() yields an
    // empty pointer otherwise and no delayed query would run. The constructor is private, which
    // rules out make_shared here.
    return std::shared_ptr<ModifyOrderConfirmLimits>(new ModifyOrderConfirmLimits(
        std::move(order), requirePort(std::move(port), "ModifyOrderConfirmLimits"), sessions));
}

// A null order is replaced by an empty record, so the other methods can dereference m_order
// without a test. Its missing fields then read as 0 or empty text.
ModifyOrderConfirmLimits::ModifyOrderConfirmLimits(std::shared_ptr<TradeStuctData> order,
                                                   std::shared_ptr<MarketDataPort> port,
                                                   TradeInstancetype& sessions)
    : m_order(order ? std::move(order) : std::make_shared<TradeStuctData>()),
      m_sessions(sessions),
      m_facts([port = std::move(port)](const std::string& fullCode) {
          return modifyOrderConfirmFacts(*port, fullCode);
      }) {
    m_tradeType = static_cast<int>(integerOf(m_order->trade_type()));
    m_sell = integerOf(m_order->order_side()) == 2;
    const int32_t market = TraderTools::getMarketSignToMarkettyid(m_order->market_code().value_or(""));
    m_stockCode = TraderTools::allocString_Short2FullCode(m_order->stock_code(), market);
}

ModifyOrderConfirmLimits::Facts ModifyOrderConfirmLimits::facts() const {
    return m_facts ? m_facts(m_stockCode) : Facts{};
}

void ModifyOrderConfirmLimits::show(const Caption& caption) {
    if (m_caption) m_caption(caption);
}

std::string ModifyOrderConfirmLimits::priceNow() const {
    return m_price ? m_price() : m_order->order_price().value_or("");
}

void ModifyOrderConfirmLimits::start() {
    const auto context = TradeConfirmSending::currentContext(m_sessions);
    // kRangeOrg has its own query for both sides, so only sells of other brokers are settled here.
    if (context.org != kRangeOrg && m_sell) {
        std::vector<std::shared_ptr<TradeStuctData>> holdings;
        if (context.proxy) {
            context.proxy->readStore([&holdings](const TradeUserData& store) {
                if (const auto reply = store.queryholdingstockObj(); reply && reply->records()) {
                    holdings = *reply->records();
                }
            });
        }
        const auto sellable = queryMaxSellWithStockCode(m_order->stock_code().value_or(""), holdings);
        // With 300 sellable and an order of 200 the maximum is 500. With no matching holding the
        // sellable part counts as 0, leaving the order's own 200.
        m_maxSell = maxSell(sellable, integerOf(m_order->order_qty()));
        show(maxSellCaption(m_maxSell));
        return;
    }
    delayRequestMaxBuy();
}

void ModifyOrderConfirmLimits::delayRequestMaxBuy() {
    const auto context = TradeConfirmSending::currentContext(m_sessions);
    if (context.org != kRangeOrg) {
        // A sell outside kRangeOrg has the figure start() gave it, which doesn't depend on the
        // price, so a price edit asks nothing.
        if (m_sell) return;
        if (isUnpricedType(m_tradeType)) {
            show(maxBuyCaption("--"));
            return;
        }
    }
    // One query for a burst of edits: only the last wait's generation still counts when it ends.
    const uint64_t generation = ++m_generation;
    std::weak_ptr<ModifyOrderConfirmLimits> weak = weak_from_this();
    MainQueue::shared().asyncAfter(m_delay, [weak, generation] {
        const auto self = weak.lock();
        // Three edits inside one delay make generations 1, 2 and 3; the first two waits end to
        // find 3 and stop, and the third sends the query.
        if (self && generation == self->m_generation) self->getMaxbuyVol();
    });
}

void ModifyOrderConfirmLimits::getMaxbuyVol() {
    const auto context = TradeConfirmSending::currentContext(m_sessions);
    if (context.org == kRangeOrg) {
        queryModifyRange();
        return;
    }
    // Tested here too, since this method is public and can be reached without the wait.
    if (isUnpricedType(m_tradeType)) {
        show(maxBuyCaption("--"));
        return;
    }
    if (!context.account || !context.account->isTradeLogin() || !context.proxy) {
        show(maxBuyCaption("0"));
        return;
    }
    const Facts known = facts();
    const std::string currency = !known.currency.empty() ? known.currency : m_order->ccy_code().value_or("");
    std::string balance = "0.0";
    context.proxy->readStore([&](const TradeUserData& store) {
        const auto cash = store.querycashObj();
        const auto rates = store.queryFundingcurrencyObj();
        balance = availableBalance(context.simulated, currency, cash.get(), rates.get());
    });
    const Decimal available = Decimal::fromString(balance);
    if (available.isNaN() || !(available > Decimal())) {
        show(maxBuyCaption("0"));
        // A maximum of one keeps the buy check on: without money any real quantity is above it.
        m_maxBuy = 1;
        return;
    }
    // Offline, the previous caption and maximum stay as they are.
    if (!context.proxy->isConnected()) return;
    auto request = std::make_shared<ReqMaxbuy>();
    request->setAe_account(context.account->Ae_account());
    request->setCcy_code(currency);
    request->setMarket_code(m_order->market_code());
    request->setStock_code(m_order->stock_code());
    request->setAvail_bal(balance);
    request->setTrade_type(m_order->trade_type());
    request->setUser_id(context.account->Tradeaccount());
    request->setPrice(priceNow());
    request->setCurrcompany(context.org);
    const std::string org = context.org;
    std::weak_ptr<ModifyOrderConfirmLimits> weak = weak_from_this();
    ++m_sent;
    // The session numbers the request as it takes it.
    context.proxy->tradeMaxBuy(request, [weak, request, org](std::shared_ptr<ResMaxBuy> reply) {
        const auto self = weak.lock();
        // The request is captured as a pointer so that its number is read only now, after the
        // session has set it; a reply with another number belongs to a different query.
        if (!self || !reply || integerOf(reply->msgnum()) != request->msgnum()) return;
        // A figure from the former broker must not be shown for the one now selected.
        if (TradeConfirmSending::currentContext(self->m_sessions).org != org) return;
        // Looked up again rather than captured, so base information that came in meanwhile counts
        // for the lot.
        const Facts known = self->facts();
        const int64_t filled = integerOf(self->m_order->filled_qty());
        self->m_maxBuy = maxBuy(reply->max_buy(), known.lot, TraderTools::isAyers(org),
                                integerOf(self->m_order->order_qty()), filled);
        self->show(maxBuyCaption(
            ReportBase::ZXG_alloc_bigFloatPrecision_Trade(static_cast<double>(self->m_maxBuy))));
    });
}

// The answer feeds the caption alone: m_maxBuy and m_maxSell aren't touched here, so fmaxBuy() and
// fmaxSell() don't reflect the range.
void ModifyOrderConfirmLimits::queryModifyRange() {
    const auto context = TradeConfirmSending::currentContext(m_sessions);
    if (!context.account || !context.account->isTradeLogin() || !context.proxy ||
        !context.proxy->isConnected()) {
        show(rangeCaption("--", "--", m_sell));
        return;
    }
    auto request = std::make_shared<KQ_query_ex_Req>();
    request->setAe(context.account->Ae_account());
    request->setUser_id(context.account->Tradeaccount());
    request->setPassword(context.account->Tradepassword());
    request->setType(std::string(kRangeQueryType));
    request->setEntrustId(m_order->order_id());
    request->setPrice(priceNow());
    std::weak_ptr<ModifyOrderConfirmLimits> weak = weak_from_this();
    ++m_sent;
    context.proxy->request_query_ex(request, [weak, request](std::shared_ptr<KQ_query_ex_Res> reply) {
        const auto self = weak.lock();
        if (!self || !reply || reply->result() != 1 || integerOf(reply->msgnum()) != request->msgnum())
            return;
        if (reply->type() != kRangeQueryType) return;
        // A bound missing from the reply shows as "--", the same mark used when no query can be
        // sent.
        self->show(
            rangeCaption(reply->minqty().value_or("--"), reply->maxqty().value_or("--"), self->m_sell));
    });
}

}  // namespace kq
