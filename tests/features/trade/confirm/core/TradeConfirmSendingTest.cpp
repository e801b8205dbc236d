/*
 * Drives the TradeConfirmSending functions without a broker or a window: records and replies are
 * filled in by hand, and the requests, codes and texts that come back are compared field by field.
 * Most tests run a table of rows through one function, so a new case is usually a new row. The
 * preferred language is a static setting of Bundle, so a test that switches it to English puts it
 * back to the empty string before its Chinese texts are compared. The last test also reuses one
 * intent from check to check, which makes the order of its steps matter.
 */
#include "features/trade/core/TradeConfirmSending.h"

#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ResPlaceOrder.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "trade/messages/TradeStuctData.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

using namespace TradeConfirmSending;

// The two ids differ on purpose: a request that swapped them would show "AE1" as user_id or "8001"
// as ae_id.
UserTradeAccountInfor account() {
    UserTradeAccountInfor a;
    a.setTradeaccount("8001");
    a.setAe_account("AE1");
    return a;
}

// The price type's name stays the same whatever `type` is given, so a request that read its code
// back from the name could not match rows with different codes. Side "1" is a buy and "2" a sell.
ReqOrderFee order(const char* type, const char* side, const char* price, const char* quantity) {
    ReqOrderFee o;
    o.setTrade_type(type);
    o.setOrder_pricetype("增强限价盘");
    o.setOrder_side(side);
    o.setOrder_price(price);
    o.setOrder_qty(quantity);
    o.setMarket_code("HKG");
    o.setStock_code("00700");
    o.setCcy_code("HKD");
    return o;
}

TEST(TradeConfirmSendingTest, PlaceOrderRequestComesFromTheCheckedRecord) {
    ResQueryTradeFee fee;
    // Differs from the record's HKD, so the USD expected below can only have come from the
    // estimate.
    fee.setCcy_code("USD");
    struct Case {
        const char* type;
        const char* price;
        const char* stop;
        // Types "3" and "6" send "--" although their record carries the price 10; the other rows
        // send the record's digits unchanged, so "12345.5" keeps its decimal.
        std::string sentPrice;
        // Only the type "4" row has a stop price, and it travels as the option price: 10.2 beside
        // the order price 10.5. An empty stop goes out as "0", not as an empty string.
        std::string option;
    };
    for (const auto& c :
         std::vector<Case>{// A broker's own type keeps its code, never "1" read back from a name.
                           {"7", "1234.56", "", "1234.56", "0"},
                           // Above 10,000 the display would drop the decimals.
                           {"2", "12345.5", "", "12345.5", "0"},
                           {"3", "10", "", "--", "0"},
                           {"6", "10", "", "--", "0"},
                           {"4", "10.5", "10.2", "10.5", "10.2"}}) {
        ReqOrderFee record = order(c.type, "2", c.price, "1000");
        record.setStopLossPrice(c.stop);
        const auto request = placeOrderRequest(record, account(), "ZVQ", "pw", &fee, std::string("B77"));
        EXPECT_EQ(request->trade_type(), c.type);
        EXPECT_EQ(request->order_price(), c.sentPrice) << c.type;
        EXPECT_EQ(request->option_price(), c.option) << c.type;
        EXPECT_EQ(request->order_side(), "2");
        EXPECT_EQ(request->market_code(), "HKG");
        EXPECT_EQ(request->order_qty(), "1000");
        EXPECT_EQ(request->ccy_code(), "USD");
        EXPECT_EQ(request->bcan(), "B77");
        EXPECT_EQ(request->currcompany(), "ZVQ");
        EXPECT_EQ(request->user_id(), "8001");
        EXPECT_EQ(request->ae_id(), "AE1");
    }
    // Without an estimate the currency is the record's.
    EXPECT_EQ(placeOrderRequest(order("2", "1", "1", "1"), account(), "ZVQ", "", nullptr, {})->ccy_code(),
              "HKD");
}

TEST(TradeConfirmSendingTest, CancelAndModifyRequestsKeepTheRecordsCodes) {
    TradeStuctData row;
    row.setOrder_id("O-9");
    row.setTrade_type("4");
    row.setOrder_side("2");
    row.setMarket_code("USA");
    row.setStock_code("AAPL");
    row.setOrder_price("0.5");
    row.setOrder_qty("1000");
    // A partly filled order: 400 of 1000 are done. The cancel below must still carry the full
    // 1000, not the 600 left.
    row.setFilled_qty("400");
    const auto cancel = cancelOrderRequest(row, account(), "ZVQ", "pw");
    EXPECT_EQ(cancel->order_qty(), "1000");
    EXPECT_EQ(cancel->order_price(), "0.5");
    EXPECT_EQ(cancel->order_side(), "2");
    EXPECT_EQ(cancel->market_code(), "USA");
    // The new price and quantity replace the row's and go out as given: 0.5001 keeps its fourth
    // decimal, and 1200 is not reduced by the 400 already filled.
    const auto modify = modifyOrderRequest(row, account(), "ZVQ", "pw", "0.5001", "1200");
    EXPECT_EQ(modify->trade_type(), "4");
    EXPECT_EQ(modify->order_price(), "0.5001");
    EXPECT_EQ(modify->order_qty(), "1200");
}

// A password field held in memory. It lets the check's side effects be read afterwards: `typed`
// shows whether the text was cleared, `focused` how often the focus was asked for.
class Field final : public TraderTools::PasswordField {
public:
    std::string typed;
    bool hidden = false;
    // A count, not a flag, so that focusing twice for one refusal fails as well.
    int focused = 0;
    std::string text() const override { return typed; }
    bool isHidden() const override { return hidden; }
    void focus() override { ++focused; }
    void clear() override { typed.clear(); }
};

TEST(TradeConfirmSendingTest, PasswordCheck) {
    struct Case {
        const char* typed;
        bool hidden;
        bool simulated;
        // 1 lets the order go on, 0 means the text does not match, -1 means nothing was typed.
        int16_t result;
        const char* left;
    };
    // "secre" shows that a matching beginning is not enough. A hidden field or a simulated account
    // passes without a comparison, which is why "wrong" gives 1 in the last row and stays in the
    // field.
    for (const auto& c : std::vector<Case>{{"", false, false, -1, ""},
                                           {"wrong", false, false, 0, ""},
                                           {"secret", false, false, 1, "secret"},
                                           {"secre", false, false, 0, ""},
                                           {"", true, false, 1, ""},
                                           {"", false, true, 1, ""},
                                           {"wrong", false, true, 1, "wrong"}}) {
        // A new field for each row, as a focus count carried over would spoil the next comparison.
        Field field;
        field.typed = c.typed;
        field.hidden = c.hidden;
        EXPECT_EQ(checkPassword("ZZZ", c.simulated, field, std::string("secret")), c.result) << c.typed;
        EXPECT_EQ(field.typed, c.left) << c.typed;
        // Both refusals, -1 and 0, bring the focus back once; a pass leaves it alone.
        EXPECT_EQ(field.focused, c.result == 1 ? 0 : 1) << c.typed;
    }
    // No kept password differs from any text.
    Field field;
    field.typed = "x";
    EXPECT_EQ(checkPassword("ZZZ", false, field, std::nullopt), 0);
}

TEST(TradeConfirmSendingTest, TotalAmountAndItsDigits) {
    ResQueryTradeFee fee;
    fee.setTotal_fee("15.5");
    // 10 × 100 is 1000. A sell takes the fee off, 1000 - 15.5 = 984.5, and a buy adds it, 1015.5.
    // A side that is neither gives 0.
    EXPECT_DOUBLE_EQ(totalAmount(order("2", "2", "10", "100"), fee), 984.5);
    EXPECT_DOUBLE_EQ(totalAmount(order("2", "1", "10", "100"), fee), 1015.5);
    EXPECT_DOUBLE_EQ(totalAmount(order("2", "3", "10", "100"), fee), 0);
    // With no total fee the amount is 0, not the bare 1000, so an amount without its fees is not
    // shown as if complete.
    fee.setTotal_fee(std::nullopt);
    EXPECT_DOUBLE_EQ(totalAmount(order("2", "1", "10", "100"), fee), 0);
    // The decimals depend on market and size: in the USA rows 0.56789 gets four and 1.5 gets two,
    // while SIN gives -0.5 three and keeps its sign.
    EXPECT_EQ(setTotalFee(984.5, "HKG"), "984.50");
    EXPECT_EQ(setTotalFee(0.56789, "USA"), "0.5679");
    EXPECT_EQ(setTotalFee(-0.5, "SIN"), "-0.500");
    EXPECT_EQ(setTotalFee(1.5, "USA"), "1.50");
    // Rounded to two decimals, 3.456 to 3.46. An absent fee and one that is not a number both read
    // "0.00".
    EXPECT_EQ(feeText(std::string("3.456")), "3.46");
    EXPECT_EQ(feeText(std::nullopt), "0.00");
    EXPECT_EQ(feeText(std::string("n/a")), "0.00");
}

TEST(TradeConfirmSendingTest, RepliesAreClassifiedByNumberBrokerAndEnd) {
    struct Case {
        int32_t result;
        const char* msgnum;
        bool timeout;
        const char* code;
        bool sameOrg;
        Outcome outcome;
    };
    // A named string, because the rows below keep its c_str() and the pointer must stay valid
    // through the loop.
    const std::string noReply(TradeProxy::kCodeNoReply);
    for (const auto& c : std::vector<Case>{{1, "130", false, "", true, Outcome::Accepted},
                                           {0, "130", false, "E1", true, Outcome::Refused},
                                           {1, "129", false, "", true, Outcome::Ignored},
                                           {1, "130", false, "", false, Outcome::Ignored},
                                           // A time-out carries the slot's old number, yet ends this request.
                                           {-100, "77", true, noReply.c_str(), true, Outcome::Unknown},
                                           // So does the link lost while waiting.
                                           {-100, "77", false, noReply.c_str(), true, Outcome::Unknown}}) {
        ResPlaceOrder reply;
        reply.setResult(c.result);
        reply.setMsgnum(c.msgnum);
        reply.setTimeout(c.timeout);
        reply.setStrresult(c.code);
        // 130 is the number of the request being waited for. A reply numbered 129, or one from
        // another organisation, is ignored even with result 1. The no-reply code outweighs the
        // number, so 77 still ends this request as unknown, with or without the time-out flag.
        EXPECT_EQ(classify(reply, 130, c.sameOrg), c.outcome) << c.msgnum << " " << c.code;
    }
    ResPlaceOrder refused;
    // No error message is set yet, so the refusal falls back on the kind's own words.
    EXPECT_EQ(outcomeText(Kind::Cancel, Outcome::Refused, refused), "撤单失败");
    // Stays set for the checks that follow: the broker's message replaces the text of a refusal,
    // but leaves the accepted and unknown texts as they are.
    refused.setErr_msg("余额不足");
    EXPECT_EQ(outcomeText(Kind::Place, Outcome::Refused, refused), "余额不足");
    EXPECT_EQ(outcomeText(Kind::Place, Outcome::Accepted, refused), "下单成功");
    // Never "try again later": the order may have gone through.
    EXPECT_EQ(outcomeText(Kind::Modify, Outcome::Unknown, refused), "改单结果未知，请查看当日委托");
    // Each outcome in English is the table's.
    Bundle::setPreferredLanguage("en");
    EXPECT_EQ(outcomeText(Kind::Place, Outcome::Accepted, refused), "Order placed");
    EXPECT_EQ(outcomeText(Kind::Cancel, Outcome::Accepted, refused), "Order cancelled");
    EXPECT_EQ(outcomeText(Kind::Modify, Outcome::Unknown, refused),
              "Change outcome unknown: check today's orders");
    // The fates below are compared in Chinese. A failed EXPECT does not end the test, so this line
    // is reached even after a mismatch above.
    Bundle::setPreferredLanguage("");

    // Once the broker's lists have told: in the words of the kind, the order named by side, code, quantity,
    // price and its time on the broker's clock (China time), never ours, and by its number when one is known.
    TradeOrderIntent intent;
    intent.stockCode = "00001";
    intent.side = "1";
    intent.quantity = "500";
    intent.price = "5.02";
    // Sent at 13:00:20 by our clock and 13:05:37 by the broker's; the gap shows which of the two a
    // text used.
    intent.sentAt = MarketClock::at(20261231, 130020);
    intent.brokerAt = MarketClock::at(20261231, 130537);
    struct Fate {
        TradeOrderIntent::Kind kind;
        TradeOrderIntent::State state;
        // When empty, the text ends after the time, without the order number part.
        const char* orderId;
        const char* text;
    };
    using K = TradeOrderIntent::Kind;
    using S = TradeOrderIntent::State;
    const Fate fates[] = {
        {K::Place, S::Accepted, "", "已下单：买入 00001 500股 @ 5.02（13:05:37）"},
        {K::Place, S::Accepted, "10000073", "已下单：买入 00001 500股 @ 5.02（13:05:37），委托号 10000073"},
        {K::Place, S::Refused, "", "未找到委托：买入 00001 500股 @ 5.02（13:05:37）"},
        {K::Modify, S::Accepted, "10000073", "已改单：买入 00001 500股 @ 5.02（13:05:37），委托号 10000073"},
        {K::Modify, S::Refused, "10000073",
         "改单未生效：买入 00001 500股 @ 5.02（13:05:37），委托号 10000073"},
        {K::Cancel, S::Accepted, "10000073", "已撤单：买入 00001 500股 @ 5.02（13:05:37），委托号 10000073"},
        {K::Cancel, S::Refused, "10000073",
         "撤单未生效：买入 00001 500股 @ 5.02（13:05:37），委托号 10000073"},
    };
    // The same intent goes through each row, so kind, state and order number are all set anew; the
    // other fields stay as filled in above.
    for (const Fate& fate : fates) {
        intent.kind = fate.kind;
        intent.state = fate.state;
        intent.orderId = fate.orderId;
        EXPECT_EQ(settledText(intent), fate.text);
    }
    intent.side = "2";
    intent.kind = K::Place;
    intent.state = S::Accepted;
    intent.orderId.clear();
    EXPECT_EQ(settledText(intent), "已下单：卖出 00001 500股 @ 5.02（13:05:37）");
    // And in English.
    Bundle::setPreferredLanguage("en");
    intent.kind = K::Cancel;
    intent.orderId = "10000073";
    EXPECT_EQ(settledText(intent), "Cancelled: Sell 00001 500 shares @ 5.02 (13:05:37), order no. 10000073");
    intent.kind = K::Place;
    intent.state = S::Refused;
    intent.orderId.clear();
    EXPECT_EQ(settledText(intent), "Not found at the broker: Sell 00001 500 shares @ 5.02 (13:05:37)");
    // Where the broker's time of it is not known, none is told: our clock's is not the broker's.
    intent.brokerAt.reset();
    EXPECT_EQ(settledText(intent), "Not found at the broker: Sell 00001 500 shares @ 5.02");
    Bundle::setPreferredLanguage("");
    EXPECT_EQ(settledText(intent), "未找到委托：卖出 00001 500股 @ 5.02");

    // The time is the broker's, as today's orders show it, and the price is written as the ticket does,
    // whatever the kind carried.
    intent.brokerAt = MarketClock::at(20261231, 130045);
    // Trailing zeros go, but two decimals stay: "5.050" reads 5.05, "5" reads 5.00 and "0.055"
    // keeps its third.
    intent.price = "5.050";
    for (const auto kind : {K::Place, K::Modify, K::Cancel}) {
        intent.kind = kind;
        // Only the price and time are searched for, as the opening words differ with the kind.
        EXPECT_NE(settledText(intent).find("@ 5.05（13:00:45）"), std::string::npos) << settledText(intent);
    }
    intent.price = "5";
    EXPECT_NE(settledText(intent).find("@ 5.00（"), std::string::npos) << settledText(intent);
    // This price stays on the intent and appears again in the last lookalike text below.
    intent.price = "0.055";
    EXPECT_NE(settledText(intent).find("@ 0.055（"), std::string::npos) << settledText(intent);

    // A row that fits where only the clocks cannot be compared is the broker's record of the order, said so;
    // "another login" only where something shows one.
    intent.kind = K::Place;
    intent.state = S::Unknown;
    intent.lookalikeId = "10000169";
    intent.lookalikeByClock = true;
    EXPECT_EQ(settledText(intent),
              "券商处有一笔相同委托（委托号 10000169），时间无法核对，请在当日委托中确认");
    Bundle::setPreferredLanguage("en");
    EXPECT_EQ(settledText(intent),
              "The broker has an identical order (No. 10000169); its time cannot be checked: confirm it in "
              "today's orders");
    Bundle::setPreferredLanguage("");
    // With the clocks comparable, the text speaks of another login and adds the order's side,
    // code, quantity, price and time, which the text for incomparable clocks leaves out.
    intent.lookalikeByClock = false;
    EXPECT_EQ(
        settledText(intent),
        "券商处有一笔相同委托（委托号 10000169），可能来自其他登录：卖出 00001 500股 @ 0.055（13:00:45）");

    // A held order is never told placed, in either language, whatever holds it.
    for (const char* language : {"", "en"}) {
        Bundle::setPreferredLanguage(language);
        for (const bool byClock : {true, false}) {
            intent.lookalikeByClock = byClock;
            const std::string text = settledText(intent);
            const std::string placed = LocalizedString(kTextFatePlaced);
            // The template is cut at its first "%@" to leave its fixed opening words, which must
            // not occur in the held order's text. A template starting with "%@" would leave an
            // empty string, found at position 0, and the check would fail rather than pass
            // unnoticed.
            EXPECT_EQ(text.find(placed.substr(0, placed.find("%@"))), std::string::npos) << text;
            EXPECT_NE(text.find("10000169"), std::string::npos) << text;
        }
    }
    // The loop ends in English, so the language is put back for whatever test runs next in this
    // process.
    Bundle::setPreferredLanguage("");
}

}  // namespace
}  // namespace kq
