// The ticket's maximum buy (asked of the broker, debounced) and maximum sell (from the stored holdings).
#include "features/trade/core/TradeOrderTicket.h"
#include "features/trade/core/TradeOrderTicketHoldings.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqMaxbuy.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ResQueryCash.h"

#include <cstdio>

#include <utility>

namespace kq {

namespace TON = TradeOrderTicketNumbers;

// Settles the shown maximum at once when no query can be made: "--" while the price is disabled,
// "0" when the code, price, login or session is missing. Otherwise queryMaxBuy runs after
// m_maxBuyDelay.
void TradeOrderTicket::getMaxbuyVol() {
    if (!priceEnabled()) {
        setMaxBuyText("--");
        changed();
        return;
    }
    const auto price = TON::parsePrice(m_priceText);
    const auto trader = account();
    // parsePrice accepts "0" and "0.00", so a zero price needs its own test here.
    if (m_stockCode.empty() || !price || price->isZero() || !trader || !trader->isTradeLogin() ||
        !session()) {
        setMaxBuyText("0");
        changed();
        return;
    }
    // Every trigger replaces the pending query: a burst of keystrokes sends one request after the last.
    const uint64_t generation = ++m_maxBuyGeneration;
    // The delayed task holds a weak reference, so a waiting query does not keep a closed ticket
    // alive. If triggers 5, 6 and 7 fall within one delay, the tasks of 5 and 6 find the
    // generation at 7 and do nothing.
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    MainQueue::shared().asyncAfter(m_maxBuyDelay, [weak, generation] {
        if (auto self = weak.lock(); self && generation == self->m_maxBuyGeneration) {
            self->queryMaxBuy(generation, false, [](bool) {});
        }
    });
}

// Makes sure the store holds cash figures before sendMaxBuy works out the balance from them; when
// there are none, it asks for them first and goes on in the reply. An empty `generation` skips the
// staleness test in sendMaxBuy. `done` gets true only when onMaxBuy has applied an answer.
void TradeOrderTicket::queryMaxBuy(std::optional<uint64_t> generation, bool margin, QueryDone done) {
    const auto proxy = session();
    const auto trader = account();
    if (!proxy || !trader) {
        done(false);
        return;
    }
    const std::string currency = this->currency();
    bool needsCash = false;
    // The callback writes to a local through a reference and the result is tested right after, so
    // this relies on readStore running it before it returns.
    proxy->readStore(
        [&needsCash](const TradeUserData& store) { needsCash = store.querycashObj()->currenyMap().empty(); });
    if (!needsCash) {
        sendMaxBuy(generation, margin, proxy, currency, std::move(done));
        return;
    }
    auto cash = std::make_shared<ReqQueryCash>();
    cash->setAe_id(trader->Ae_account());
    cash->setUser_id(trader->Tradeaccount());
    cash->setPassword(trader->Tradepassword());
    cash->setCurrcompany(m_org);
    cash->setIsReqData(true);
    // Copied because m_org may change while the request is out; a cash reply that arrives after a
    // change of broker then ends the query instead of starting a maximum-buy request for the new
    // one.
    const std::string org = m_org;
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    // The reply's deadline is a timer of the link: no thread waits for it.
    proxy->tradequerycash(cash, [weak, proxy, cash, org, generation, margin, currency,
                                 done](std::shared_ptr<ResQueryCash> reply) {
        auto self = weak.lock();
        if (!self) return;
        // Null, a timeout mark and another request's number all count as no answer. The number is
        // read from the captured request when the reply arrives, not before sending.
        const bool answered = reply && reply->msgnum() == std::to_string(cash->msgnum()) && !reply->timeout();
        if (!answered || self->m_org != org) {
            done(false);
            return;
        }
        // Only for this broker is the account type taken from the cash reply: the first row's, or
        // 0 when there is no row or no readable number. It is set before sendMaxBuy because
        // onMaxBuy chooses between the margin and the cash figures by it.
        if (org == kOrgJQW) {
            const auto& rows = reply->currenyMap();
            self->m_actype =
                rows.empty()
                    ? 0
                    : static_cast<int32_t>(
                          TON::replyInteger(rows.begin()->second->account_type().value_or("")).value_or(0));
        }
        self->sendMaxBuy(generation, margin, proxy, currency, done);
    });
}

// Gives the balance as text for the request, "0.0" when there is no session or no usable figure.
// sendMaxBuy reads a zero as nothing to buy with and then sends no request.
std::string TradeOrderTicket::availableBalance(const std::string& currency) const {
    const auto proxy = session();
    if (!proxy) return "0.0";
    std::string balance = "0.0";
    bool noRates = false;
    proxy->readStore([&](const TradeUserData& store) {
        const auto cash = store.querycashObj();
        if (!m_simulated) {
            // Without a row for the order's currency, the row of the reply's current currency is
            // used, and its amount is taken as it stands.
            auto row = cash->currenyMap().find(currency);
            if (row == cash->currenyMap().end() && cash->currentCCYCode()) {
                row = cash->currenyMap().find(*cash->currentCCYCode());
            }
            if (row != cash->currenyMap().end() && row->second->avail_balance())
                balance = *row->second->avail_balance();
            return;
        }
        // The simulated account has one currency: its balance is converted at the first matching rate.
        // Without rates it goes unconverted this time, and the screen is asked for them.
        const auto rates = store.queryFundingcurrencyObj()->records();
        // Set before the return below, so missing rates are asked for even when there is no cash
        // row yet.
        noRates = !rates || rates->empty();
        if (!cash->records() || cash->records()->empty()) return;
        const auto& account = cash->records()->front();
        Decimal rate = Decimal::fromInt64(1);
        if (rates) {
            for (const auto& row : *rates) {
                // The balance is divided by the rate, so the rate counts units of the account's
                // currency for one unit of `currency`: 78000 at a rate of 7.8 becomes
                // "10000.000000".
                if (row->baseccy() == currency && row->foreccy() == account->ccy_code()) {
                    const Decimal value = Decimal::fromString(row->forevalue().value_or(""));
                    // An unreadable or zero rate leaves the factor at 1, which also keeps the
                    // division below defined. The search ends at this row either way.
                    if (!value.isNaN() && !value.isZero()) rate = value;
                    break;
                }
            }
        }
        const Decimal available = Decimal::fromString(account->avail_balance().value_or(""));
        if (!available.isNaN()) balance = (available / rate).toFixed(6);
    });
    // Called after readStore has returned, so the requester does not run inside the store's
    // callback.
    if (noRates) TradeRateisExist();
    return balance;
}

void TradeOrderTicket::TradeRateisExist() const {
    if (m_rateRequester) m_rateRequester();
}

// Tests again what may have changed while a cash query was out: a newer trigger, a missing account
// or a replaced session ends the query with false and leaves the shown figures alone.
void TradeOrderTicket::sendMaxBuy(std::optional<uint64_t> generation, bool margin,
                                  std::shared_ptr<TradeProxy> proxy, std::string currency, QueryDone done) {
    const auto trader = account();
    if ((generation && *generation != m_maxBuyGeneration) || !trader || proxy != session()) {
        done(false);
        return;
    }
    std::string available;
    // For kOrgJQW the balance is not consulted and goes out empty. For the others a balance that
    // is not a positive number settles the maximum at "0" without a request, and `done` still gets
    // false because no answer was applied.
    if (m_org != kOrgJQW) {
        available = availableBalance(currency);
        const Decimal value = Decimal::fromString(available);
        if (value.isNaN() || value.isNegative() || value.isZero()) {
            setMaxBuyText("0");
            changed();
            done(false);
            return;
        }
    }
    auto request = std::make_shared<ReqMaxbuy>();
    request->setAe_account(trader->Ae_account());
    request->setCcy_code(currency);
    request->setEntrustAmount(m_quantityText);
    request->setMarket_code(TraderTools::getMarketToMarkettype(marketTitle()));
    // Extra-market codes go out as the ticket holds them; other codes lose their market prefix
    // first.
    request->setStock_code(extraMarket() ? m_stockCode : ReportBase::getRemovePrefixStockCode(m_stockCode));
    request->setAvail_bal(available);
    request->setTrade_type(std::to_string(m_priceType));
    request->setUser_id(trader->Tradeaccount());
    request->setPrice(m_priceText);
    request->setCurrcompany(m_org);
    const std::string org = m_org;
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    // Counted before the send, so an attempt that fails to go out is included.
    ++m_maxBuyRequests;
    // The callback keeps the request alive so that its number can be compared with the reply's. If
    // the ticket is gone by then, `done` is not called.
    const auto sent =
        proxy->tradeMaxBuy(request, [weak, org, request, margin, done](std::shared_ptr<ResMaxBuy> reply) {
            if (auto self = weak.lock()) done(self->onMaxBuy(org, request->msgnum(), margin, reply));
        });
    // Not sent: the link was down and has cleaned itself up; no reply will come.
    if (!sent) done(false);
}

// Applies one maximum-buy answer and tells whether it was used. Most of the work is for kOrgJQW,
// whose single answer also brings the maximum sell and separate margin and cash figures; for other
// brokers only the maximum buy changes.
bool TradeOrderTicket::onMaxBuy(const std::string& org, int32_t msgnum, bool margin,
                                const std::shared_ptr<ResMaxBuy>& reply) {
    // Only the answer to this request, for the broker still in use, changes the figures.
    if (!reply || reply->msgnum() != std::to_string(msgnum) || org != m_org) return false;
    // A missing or unreadable figure counts as 0 and still replaces the old one.
    const auto maxBuy = TON::replyInteger(reply->max_buy().value_or("")).value_or(0);
    const auto format = [](int64_t value) {
        return ReportBase::ZXG_alloc_bigFloatPrecision_Trade(static_cast<double>(value));
    };
    if (org != kOrgJQW) {
        // With a lot of 500, an answer of 1250 becomes 1000.
        const int64_t whole = TON::wholeLots(maxBuy, m_lots);
        // A margin query changes only the shown text here; m_maxBuy keeps its earlier value.
        if (!margin) m_maxBuy = whole;
        setMaxBuyText(format(whole));
        changed();
        return true;
    }
    const auto sellable = TON::replyInteger(reply->saleEnableAmount().value_or("")).value_or(0);
    const auto cashBuy = TON::replyInteger(reply->cashEnableIntAmount().value_or("")).value_or(0);
    m_maxSell = sellable;
    m_maxSellText = format(sellable);
    // The exchange clears the flag whatever the other conditions say, so one sellHolding call can
    // fill the quantity at most once and later answers do not overwrite what the user types. The
    // side is tested again because the user may have switched to buying meanwhile.
    if (std::exchange(m_sellHoldingWhenAnswered, false) && !m_buy && sellable > 0) {
        m_quantityText = std::to_string(sellable);
        updateReference();
    }
    m_maxBuy = maxBuy;
    // For a margin account the main text shows purchasing power with two decimals, while the share
    // quantities go into the margin and cash texts.
    if (m_actype == 1) {
        m_marginMaxBuyText = format(maxBuy);
        m_cashMaxBuyText = format(cashBuy);
        const Decimal power = Decimal::fromString(reply->maxPurchasingPower().value_or(""));
        setMaxBuyText(power.isNaN() ? std::string("0.00") : power.toFixed(2));
        m_marginAmountMarginQuantity = reply->marginAmountMarginQuantity().value_or("");
        m_marginBalanceMarginQuantity = reply->marginBalanceMarginQuantity().value_or("");
        // After a buy's margin query the quantity menu works from what cash alone buys.
        if (margin) m_maxBuy = cashBuy;
    } else {
        // Without a margin account the answer's maximum is shown as the cash quantity, and the
        // margin texts and the main text get "--".
        m_marginMaxBuyText = "--";
        m_cashMaxBuyText = format(maxBuy);
        setMaxBuyText("--");
        m_marginAmountMarginQuantity = "--";
        m_marginBalanceMarginQuantity = "--";
    }
    changed();
    return true;
}

// Reads the stored holdings without sending a request, so the figure is as recent as the store.
void TradeOrderTicket::queryMaxSellQty() {
    // This broker's maximum sell comes with its maximum-buy answer.
    if (m_org == kOrgJQW) return;
    const std::string code = extraMarket() ? m_stockCode : ReportBase::getRemovePrefixStockCode(m_stockCode);
    const auto proxy = session();
    std::optional<std::string> sellable;
    if (!code.empty() && proxy) {
        proxy->readStore([&](const TradeUserData& store) {
            const auto& rows = store.queryholdingstockObj()->records();
            if (rows) sellable = sellableQuantityOf(*rows, code);
        });
    }
    // No code, no session, no matching row and an unreadable quantity all end as 0, so a figure
    // from the previous security does not linger.
    m_maxSell = sellable ? TON::replyInteger(*sellable).value_or(0) : 0;
    m_maxSellText =
        sellable ? ReportBase::ZXG_alloc_bigFloatPrecision_Trade(static_cast<double>(m_maxSell)) : "0";
    changed();
}

// Switches to the sell side first, since onMaxBuy fills the quantity only while selling, then
// enters the whole sellable quantity without cutting it to lots.
void TradeOrderTicket::sellHolding() {
    if (m_stockCode.empty()) return;
    setBuySide(false);
    if (m_org == kOrgJQW) {
        // This broker's sellable quantity comes with its maximum-buy answer: the next one fills it in.
        m_sellHoldingWhenAnswered = true;
        getMaxbuyVol();
        changed();
        return;
    }
    queryMaxSellQty();
    // With nothing to sell, the quantity already in the field stays.
    if (m_maxSell > 0) {
        m_quantityText = std::to_string(m_maxSell);
        updateReference();
    }
    changed();
}

}  // namespace kq
