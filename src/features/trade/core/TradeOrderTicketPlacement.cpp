/*
 * Turns a confirmed fee record into a placement request on its broker's link, and into the text
 * that asks the user to confirm it. placeOrder copies the record field by field into a new request
 * and reduces the reply to an accepted flag and a message. summaryOf reads the same record but
 * sends nothing. Neither function keeps state between calls.
 */
#include "features/trade/core/TradeOrderTicketPlacement.h"

#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"

namespace kq::TradeOrderTicketPlacement {

void placeOrder(const ReqOrderFee& record, Completion completion) {
    // A missing company becomes an empty string, which skips the look-up and ends in the same
    // refusal as a link that is absent or down.
    const std::string org = record.currcompany().value_or("");
    const auto proxy = org.empty() ? nullptr : TradeInstancetype::shareProxy().getTradeComObject(org);
    if (!proxy || !proxy->isConnected()) {
        // Posted rather than called in place, so a caller on the main thread gets this refusal
        // only after placeOrder has returned.
        MainQueue::shared().async([completion] { completion(false, LocalizedString("未登录交易账户")); });
        return;
    }
    auto order = std::make_shared<ReqPlaceOrder>();
    order->setAe_id(record.ae_id());
    order->setUser_id(record.user_id());
    order->setPassword(record.password());
    order->setMarket_code(record.market_code());
    order->setStock_code(record.stock_code());
    order->setOrder_price(record.order_price());
    order->setOrder_qty(record.order_qty());
    order->setOrder_side(record.order_side());
    order->setCcy_code(record.ccy_code());
    order->setTrade_type(record.trade_type());
    order->setCurrcompany(record.currcompany());
    // The stop-loss price travels in the request's option price field, which stays unset when the
    // record has none.
    if (record.stopLossPrice()) order->setOption_price(record.stopLossPrice());
    proxy->tradequeryPlaceOrder(order, [completion](std::shared_ptr<ResPlaceOrder> reply) {
        // Only result 1 counts as accepted. A null reply gives false with an empty message, so the
        // caller has to supply its own wording then.
        const bool accepted = reply && reply->result() == 1;
        completion(accepted, reply ? reply->err_msg().value_or("") : std::string());
    });
}

std::string summaryOf(const ReqOrderFee& record, const std::string* totalFee, const std::string& currency) {
    const bool buy = record.order_side() == "1";
    std::string text = record.stock_code().value_or("") + " " + record.stock_name().value_or("") + "\n";
    text += LocalizedString(buy ? "买入" : "卖出") + " " + record.order_pricetype().value_or("") + "\n";
    // The ticket leaves the price unset when its price field is disabled, so the whole line is
    // dropped rather than shown blank.
    if (record.order_price() && !record.order_price()->empty()) {
        text += LocalizedString("价格") + " " + *record.order_price() + " " + currency + "\n";
    }
    if (record.stopLossPrice() && !record.stopLossPrice()->empty()) {
        text += LocalizedString("止损价") + " " + *record.stopLossPrice() + "\n";
    }
    text += LocalizedString("数量") + " " + record.order_qty().value_or("");
    // The line break goes in front of the fee, so a summary without one ends cleanly at the
    // quantity.
    if (totalFee) text += "\n" + LocalizedString("费用") + " " + *totalFee + " " + currency;
    return text;
}

}  // namespace kq::TradeOrderTicketPlacement
