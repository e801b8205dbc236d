// Buy and Sell: the login look-up, the checks, the repeat guard, the fee estimate and the confirmation.
#include "features/trade/core/TradeOrderTicket.h"

#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeOrderConfirmations.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ResQueryTradeFee.h"

namespace kq {

TradeOrderTicketChecks::Input TradeOrderTicket::checkInput(bool buy) const {
    TradeOrderTicketChecks::Input input;
    input.buy = buy;
    input.stockCode = m_stockCode;
    input.priceClass = priceClass();
    input.priceText = m_priceText;
    input.stopLossText = m_stopLossText;
    input.quantityText = m_quantityText;
    input.market = m_market;
    if (const auto q = quote()) {
        input.reportLot = q->lot;
        input.nominal = q->nominal;
        input.limitUp = q->limitUp;
        input.limitDown = q->limitDown;
    }
    if (m_statusLimitUp) input.limitUp = *m_statusLimitUp;
    if (m_statusLimitDown) input.limitDown = *m_statusLimitDown;
    input.maxSell = m_maxSell;
    input.org = m_org;
    const auto facts = m_factsLookup ? m_factsLookup(m_stockCode) : TradeOrderTicketSecurityFacts{};
    input.inlineWarrant = facts.inlineWarrant;
    input.hkAuthority = m_user.hkAuthority();
    // The distance limits are those of the terminal's own organisation.
    const std::string ownOrg = m_user.org().value_or("");
    input.buyLimit = TraderTools::tradePriceBuyLimit(ownOrg);
    input.sellLimit = TraderTools::tradePriceSellLimit(ownOrg);
    input.steps = stepTable();
    return input;
}

std::shared_ptr<ReqOrderFee> TradeOrderTicket::makeOrderRecord(bool buy) const {
    auto record = std::make_shared<ReqOrderFee>();
    if (const auto trader = account()) {
        record->setAe_id(trader->Ae_account());
        record->setUser_id(trader->Tradeaccount());
        record->setPassword(trader->Tradepassword());
    }
    record->setCurrcompany(m_org);
    record->setOrder_side(buy ? "1" : "2");
    if (priceEnabled()) record->setOrder_price(m_priceText);
    if (showsStopLoss()) record->setStopLossPrice(m_stopLossText);
    record->setStock_name(m_stockName);
    record->setOrder_qty(m_quantityText);
    record->setOrder_pricetype(TraderTools::getEnturstTypeTex(m_priceType));
    record->setMarket_code(TraderTools::getMarketToMarkettype(marketTitle()));
    record->setStock_code(extraMarket() ? m_stockCode : ReportBase::getRemovePrefixStockCode(m_stockCode));
    const auto q = quote();
    record->setLots(std::to_string(q ? q->lot : 0));
    record->setCcy_code(currency());
    record->setTrade_type(std::to_string(m_priceType));
    if (!buy) record->setProduct_type("A");
    // This broker's buy follows its margin query: the order carries that query's margin quantities, "--"
    // for a cash account.
    if (buy && m_org == kOrgJQW) {
        record->setMarginAmountMarginQuantity(m_marginAmountMarginQuantity);
        record->setMarginBalanceMarginQuantity(m_marginBalanceMarginQuantity);
    }
    return record;
}

void TradeOrderTicket::submit(bool buy) {
    // The questions below run nested loops in which the screen that owns the ticket may close.
    const auto keepAlive = shared_from_this();
    const auto trader = account();
    if (!trader || !trader->isTradeLogin()) {
        m_presenter->showLoginNeeded(m_org);
        return;
    }
    // The lock covers every road to an order, the quick-trade window's too: only the lock screen lifts it.
    if (trader->isTradeLock()) {
        m_presenter->showError(LocalizedString(kKeyLocked));
        return;
    }
    const auto proxy = session();
    if (!proxy) {
        m_presenter->showError(LocalizedString(kKeyNotLoggedIn));
        return;
    }
    // Whatever starts it (button, Return, a second window of the same ticket), one order at a time: a
    // second fee request would leave two confirmations for one intent.
    if (m_outstanding != 0) return;
    if (!extraMarket()) {
        const auto result = TradeOrderTicketChecks::run(
            checkInput(buy), [this](const std::string& content) { return m_presenter->ask(content); });
        if (!result.proceed) {
            if (!result.stopKey.empty()) m_presenter->showError(LocalizedString(result.stopKey));
            return;
        }
        m_lots = result.lots;
        if (m_guard.refuse()) {
            m_presenter->showRepeatWarning();
            return;
        }
    }
    // A question above runs a nested loop in which the link may have gone or another submission started.
    if (m_outstanding != 0 || session() != proxy) return;

    const uint64_t serial = ++m_submissionSerial;
    m_outstanding = serial;
    (buy ? m_buyEnabled : m_sellEnabled) = false;
    changed();
    if (buy && m_org == kOrgJQW) {
        // This broker's buy first asks again for the cash and margin maximums, then for the fee.
        std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
        queryMaxBuy(std::nullopt, true, [weak, serial](bool answered) {
            auto self = weak.lock();
            if (!self) return;
            if (answered) {
                self->sendFee(serial, true);
            } else {
                self->endSubmission(serial);
            }
        });
        return;
    }
    sendFee(serial, buy);
}

void TradeOrderTicket::sendFee(uint64_t serial, bool buy) {
    if (serial != m_outstanding) return;
    const auto trader = account();
    if (!trader || !trader->isTradeLogin()) {
        endSubmission(serial);
        m_presenter->showLoginNeeded(m_org);
        return;
    }
    const auto proxy = session();
    if (!proxy) {
        endSubmission(serial);
        m_presenter->showError(LocalizedString(kKeyNotLoggedIn));
        return;
    }
    const auto record = makeOrderRecord(buy);
    ++m_feeRequests;
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    proxy->tradequeryPlaceOrderFee(record, [weak, serial, record](std::shared_ptr<ResQueryTradeFee> reply) {
        if (auto self = weak.lock()) self->onFeeReply(serial, record, reply);
    });
    // The session numbers a request only when it sends it: no number, nothing sent (the link was down and
    // has cleaned itself up), and no reply will come.
    if (record->msgnum() == 0 && m_outstanding == serial) {
        endSubmission(serial);
        m_presenter->showError(LocalizedString(kKeyNotLoggedIn));
    }
}

void TradeOrderTicket::onFeeReply(uint64_t serial, const std::shared_ptr<ReqOrderFee>& record,
                                  const std::shared_ptr<ResQueryTradeFee>& reply) {
    if (serial != m_outstanding) return;
    const bool buy = record->order_side() == "1";
    (buy ? m_buyEnabled : m_sellEnabled) = true;
    changed();
    if (!reply) {
        endSubmission(serial);
        return;
    }
    if (!reply->timeout() && reply->msgnum() != std::to_string(record->msgnum())) {
        // Not this request's answer: the link dropped while it waited, or a late reply of another request.
        endSubmission(serial);
        if (reply->strresult() == TradeProxy::kCodeNoReply && reply->err_msg()) {
            m_presenter->showError(*reply->err_msg());
        }
        return;
    }
    if (reply->result() == 1) {
        openConfirmationLater(serial, record, reply);
        return;
    }
    std::string message = reply->err_msg().value_or(LocalizedString(kKeyFeeFailed));
    // The broker's text and the question joined as the interface's language writes a comma.
    if (!reply->timeout()) message += LocalizedString("，");
    message += LocalizedString(kKeyContinueOrdering);
    if (m_presenter->askAfterFeeFailure(message) && serial == m_outstanding) {
        openConfirmationLater(serial, record, nullptr);
    } else {
        endSubmission(serial);
    }
}

void TradeOrderTicket::openConfirmationLater(uint64_t serial, std::shared_ptr<ReqOrderFee> record,
                                             std::shared_ptr<const ResQueryTradeFee> fee) {
    std::weak_ptr<TradeOrderTicket> weak = weak_from_this();
    MainQueue::shared().asyncAfter(m_confirmationDelay, [weak, serial, record, fee] {
        auto self = weak.lock();
        if (!self || serial != self->m_outstanding) return;
        const auto opener = self->m_opener;
        ++self->m_confirmations;
        // The submission stays outstanding while the confirmation runs: Return meanwhile sends nothing.
        if (opener) opener->openConfirmation(*record, fee, self->currency(), self->m_actype);
        self->endSubmission(serial);
    });
}

void TradeOrderTicket::endSubmission(uint64_t serial) {
    if (serial != m_outstanding) return;
    m_outstanding = 0;
    m_buyEnabled = true;
    m_sellEnabled = true;
    changed();
}

void TradeOrderTicket::onLinkCleaned(const std::string& org) {
    if (org != m_org || m_outstanding == 0) return;
    endSubmission(m_outstanding);
}

}  // namespace kq
