// The ticket's maximum buy (asked of the broker, debounced) and maximum sell (from the stored holdings).
#include "features/trade/core/TradeOrderTicket.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqMaxbuy.h"
#include "trade/messages/ReqQueryCash.h"

#include <cstdio>

namespace kq {

namespace TON = TradeOrderTicketNumbers;

void TradeOrderTicket::getMaxbuyVol() {
    if (!priceEnabled()) {
        setMaxBuyText("--");
        changed();
        return;
    }
    const auto price = TON::parsePrice(m_priceText);
    const auto trader = account();
    if (m_stockCode.empty() || !price || price->isZero() || !trader || !trader->isTradeLogin() ||
        !session()) {
        setMaxBuyText("0");
        changed();
        return;
    }
    // Every trigger replaces the pending query: a burst of keystrokes sends one request after the last.
    const uint64_t generation = ++m_maxBuyGeneration;
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    MainQueue::shared().asyncAfter(m_maxBuyDelay, [weak, generation] {
        if (auto self = weak.lock(); self && generation == self->m_maxBuyGeneration) {
            self->delayQueryMaxBuy(generation);
        }
    });
}

void TradeOrderTicket::delayQueryMaxBuy(uint64_t generation) {
    const auto proxy = session();
    const auto trader = account();
    if (!proxy || !trader) return;
    const std::string currency = this->currency();
    bool needsCash = false;
    proxy->readStore(
        [&needsCash](const TradeUserData& store) { needsCash = store.querycashObj()->currenyMap().empty(); });
    if (!needsCash) {
        sendMaxBuy(generation, proxy, currency);
        return;
    }
    auto cash = std::make_shared<ReqQueryCash>();
    cash->setAe_id(trader->Ae_account());
    cash->setUser_id(trader->Tradeaccount());
    cash->setPassword(trader->Tradepassword());
    cash->setCurrcompany(m_org);
    cash->setIsReqData(true);
    const std::string org = m_org;
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    // The cash query blocks its thread until the reply, so it never runs on the main thread.
    DispatchQueue::blocking()->async([weak, proxy, cash, org, generation, currency] {
        const auto reply = proxy->synQueryTradeCash(cash);
        bool answered = false;
        int32_t accountType = 0;
        if (reply) {
            proxy->readStore([&](const TradeUserData& store) {
                const auto stored = store.querycashObj();
                answered = stored->msgnum() == std::to_string(cash->msgnum());
                if (!stored->currenyMap().empty()) {
                    const auto& row = stored->currenyMap().begin()->second;
                    accountType =
                        static_cast<int32_t>(TON::replyInteger(row->account_type().value_or("")).value_or(0));
                }
            });
        }
        MainQueue::shared().async([weak, proxy, org, generation, currency, answered, accountType] {
            auto self = weak.lock();
            if (!self || !answered || self->m_org != org) return;
            if (org == kOrgJQW) self->m_actype = accountType;
            self->sendMaxBuy(generation, proxy, currency);
        });
    });
}

std::string TradeOrderTicket::availableBalance(const std::string& currency) const {
    const auto proxy = session();
    if (!proxy) return "0.0";
    std::string balance = "0.0";
    proxy->readStore([&](const TradeUserData& store) {
        const auto cash = store.querycashObj();
        if (!m_simulated) {
            auto row = cash->currenyMap().find(currency);
            if (row == cash->currenyMap().end() && cash->currentCCYCode()) {
                row = cash->currenyMap().find(*cash->currentCCYCode());
            }
            if (row != cash->currenyMap().end() && row->second->avail_balance())
                balance = *row->second->avail_balance();
            return;
        }
        // The simulated account has one currency: its balance is converted at the first matching rate.
        if (!cash->records() || cash->records()->empty()) return;
        const auto& account = cash->records()->front();
        Decimal rate = Decimal::fromInt64(1);
        const auto rates = store.queryFundingcurrencyObj()->records();
        if (rates) {
            for (const auto& row : *rates) {
                if (row->baseccy() == currency && row->foreccy() == account->ccy_code()) {
                    const Decimal value = Decimal::fromString(row->forevalue().value_or(""));
                    if (!value.isNaN() && !value.isZero()) rate = value;
                    break;
                }
            }
        }
        const Decimal available = Decimal::fromString(account->avail_balance().value_or(""));
        if (!available.isNaN()) balance = (available / rate).toFixed(6);
    });
    return balance;
}

void TradeOrderTicket::sendMaxBuy(uint64_t generation, std::shared_ptr<TradeProxy> proxy,
                                  std::string currency) {
    if (generation != m_maxBuyGeneration) return;
    const auto trader = account();
    if (!trader || proxy != session()) return;
    std::string available;
    if (m_org != kOrgJQW) {
        available = availableBalance(currency);
        const Decimal value = Decimal::fromString(available);
        if (value.isNaN() || value.isNegative() || value.isZero()) {
            setMaxBuyText("0");
            changed();
            return;
        }
    }
    auto request = std::make_shared<ReqMaxbuy>();
    request->setAe_account(trader->Ae_account());
    request->setCcy_code(currency);
    request->setEntrustAmount(m_quantityText);
    request->setMarket_code(TraderTools::getMarketToMarkettype(marketTitle()));
    request->setStock_code(extraMarket() ? m_stockCode : ReportBase::getRemovePrefixStockCode(m_stockCode));
    request->setAvail_bal(available);
    request->setTrade_type(std::to_string(m_priceType));
    request->setUser_id(trader->Tradeaccount());
    request->setPrice(m_priceText);
    request->setCurrcompany(m_org);
    const std::string org = m_org;
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    ++m_maxBuyRequests;
    proxy->tradeMaxBuy(request, [weak, org, request](std::shared_ptr<ResMaxBuy> reply) {
        if (auto self = weak.lock()) self->onMaxBuy(org, request->msgnum(), reply);
    });
}

void TradeOrderTicket::onMaxBuy(const std::string& org, int32_t msgnum,
                                const std::shared_ptr<ResMaxBuy>& reply) {
    // Only the answer to this request, for the broker still in use, changes the figures.
    if (!reply || reply->msgnum() != std::to_string(msgnum) || org != m_org) return;
    const auto maxBuy = TON::replyInteger(reply->max_buy().value_or("")).value_or(0);
    const auto format = [](int64_t value) {
        return ReportBase::ZXG_alloc_bigFloatPrecision_Trade(static_cast<double>(value));
    };
    if (org != kOrgJQW) {
        m_maxBuy = TON::wholeLots(maxBuy, m_lots);
        setMaxBuyText(format(m_maxBuy));
        changed();
        return;
    }
    const auto sellable = TON::replyInteger(reply->saleEnableAmount().value_or("")).value_or(0);
    m_maxSell = sellable;
    m_maxSellText = format(sellable);
    m_maxBuy = maxBuy;
    if (m_actype == 1) {
        m_marginMaxBuyText = format(maxBuy);
        m_cashMaxBuyText = format(TON::replyInteger(reply->cashEnableIntAmount().value_or("")).value_or(0));
        const Decimal power = Decimal::fromString(reply->maxPurchasingPower().value_or(""));
        setMaxBuyText(power.isNaN() ? std::string("0.00") : power.toFixed(2));
        m_marginAmountMarginQuantity = reply->marginAmountMarginQuantity().value_or("");
        m_marginBalanceMarginQuantity = reply->marginBalanceMarginQuantity().value_or("");
    } else {
        m_marginMaxBuyText = "--";
        m_cashMaxBuyText = format(maxBuy);
        setMaxBuyText("--");
        m_marginAmountMarginQuantity = "--";
        m_marginBalanceMarginQuantity = "--";
    }
    changed();
}

void TradeOrderTicket::queryMaxSellQty() {
    // This broker's maximum sell comes with its maximum-buy answer.
    if (m_org == kOrgJQW) return;
    const std::string code = extraMarket() ? m_stockCode : ReportBase::getRemovePrefixStockCode(m_stockCode);
    const auto proxy = session();
    std::optional<std::string> sellable;
    if (!code.empty() && proxy) {
        proxy->readStore([&](const TradeUserData& store) {
            const auto& rows = store.queryholdingstockObj()->records();
            if (!rows) return;
            for (const auto& row : *rows) {
                if (row->stock_code() == code) {
                    sellable = row->qty_sellable().value_or("0");
                    return;
                }
            }
        });
    }
    m_maxSell = sellable ? TON::replyInteger(*sellable).value_or(0) : 0;
    m_maxSellText =
        sellable ? ReportBase::ZXG_alloc_bigFloatPrecision_Trade(static_cast<double>(m_maxSell)) : "0";
    changed();
}

}  // namespace kq
