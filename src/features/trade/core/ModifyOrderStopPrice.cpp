/*
 * A stop price is taken either straight from a record by of(), or from the row ask() finds in a
 * fresh query reply and hands to of(), so both paths apply the same test. ask() checks the session
 * before it sends, and the reply handler compares the organisation again before it answers.
 */
#include "features/trade/core/ModifyOrderStopPrice.h"

#include "features/trade/core/ModifyOrderConfirmRules.h"
#include "features/trade/core/TradeConfirmSending.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Decimal.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ResQueryTodayOrder.h"
#include "trade/messages/TradeStuctData.h"

namespace kq::ModifyOrderStopPrice {

std::optional<std::string> of(const TradeStuctData& order) {
    const auto& text = order.stopLoss_price();
    if (!text) return std::nullopt;
    const Decimal stop = Decimal::fromString(*text);
    // Text that parses to no number, "0" and "-1.5" all count as no stop price.
    if (stop.isNaN() || !(stop > Decimal())) return std::nullopt;
    // The record's own text goes back, not the parsed number, so "12.50" keeps its last zero.
    return text;
}

bool ask(TradeInstancetype& sessions, const TradeStuctData& order, Answer answer) {
    const auto context = TradeConfirmSending::currentContext(sessions);
    const auto orderId = order.order_id();
    if (!context.account || !context.account->isTradeLogin() || !context.proxy ||
        !context.proxy->isConnected() || !orderId || orderId->empty()) {
        return false;
    }
    // The whole list, as the order list asks it: a reply for one order would stand as the day's list.
    auto request = std::make_shared<ReqQueryTodayOrder>();
    request->setAe_id(context.account->Ae_account());
    request->setUser_id(context.account->Tradeaccount());
    request->setPassword(context.account->Tradepassword());
    request->setCurrcompany(context.org);
    // The handler holds the request so that its msgnum() can be matched against the reply's. It
    // holds sessions by reference, so sessions must outlive the query.
    const auto stored = context.proxy->tradequeryTodayOrder(
        request, [&sessions, org = context.org, request, id = *orderId,
                  answer = std::move(answer)](std::shared_ptr<ResQueryTodayOrder> reply) {
            if (TradeConfirmSending::currentContext(sessions).org != org) return;
            std::optional<std::string> stop;
            // A reply that fails one of these checks leaves `stop` empty, and the answer still
            // runs.
            if (reply && !reply->timeout() && reply->result() == 1 &&
                ModifyOrderConfirmRules::integerOf(reply->msgnum()) == request->msgnum() &&
                reply->records()) {
                for (const auto& row : *reply->records()) {
                    if (row && row->order_id() == id) {
                        stop = of(*row);
                        // The first row with the number decides, even when its own stop price is
                        // unusable.
                        break;
                    }
                }
            }
            answer(std::move(stop));
        });
    return stored != nullptr;
}

}  // namespace kq::ModifyOrderStopPrice
