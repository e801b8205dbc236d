#include <gtest/gtest.h>

#include "peers/TradeXml.h"
#include "trade/messages/KQCurrencyReq.h"
#include "trade/messages/KQ_query_ex_Req.h"
#include "trade/messages/ReqCancelOrder.h"
#include "trade/messages/ReqMaxbuy.h"
#include "trade/messages/ReqModifyOrder.h"
#include "trade/messages/ReqOrderFee.h"
#include "trade/messages/ReqPlaceOrder.h"
#include "trade/messages/ReqQueryCash.h"
#include "trade/messages/ReqQueryFundingcurrency.h"
#include "trade/messages/ReqQueryHistoryOrder.h"
#include "trade/messages/ReqQueryHistoryTrade.h"
#include "trade/messages/ReqQueryHolding.h"
#include "trade/messages/ReqQueryTodayOrder.h"
#include "trade/messages/ReqQueryTodayTrade.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kq::test::orderrequests {
namespace {

using kq::BaseReq;
using Pairs = std::vector<std::pair<std::string, std::string>>;
using Names = std::vector<std::pair<std::string, std::string>>;  // element or attribute → property

// Every property set gets its own name with the characters a document must escape and CJK text.
std::string valueOf(const std::string& property) {
    return property + " & <港股>";
}

struct Case {
    std::string name;
    std::string root;
    // Sets every property (`set`) or none; the message number is set either way.
    std::function<std::shared_ptr<BaseReq>(bool set)> make;
    Names children;
    Names extra;          // attributes of "extra", in order
    bool extraWhenUnset;  // whether "extra" is there with every property unset
};

template <class R>
std::shared_ptr<BaseReq> made(
    bool set, const std::function<void(R&, const std::function<std::string(const char*)>&)>& fill) {
    auto request = std::make_shared<R>();
    request->setMsgnum(-7);
    if (set) {
        const auto value = [](const char* property) { return valueOf(property); };
        request->setSession(value("session"));
        request->setUser_id(value("user_id"));
        request->setPassword(value("password"));
        request->setTrade_type(value("trade_type"));
        fill(*request, value);
    }
    return request;
}

using V = std::function<std::string(const char*)>;

std::vector<Case> cases() {
    return {
        {"place order",
         "place_order",
         [](bool set) {
             return made<kq::ReqPlaceOrder>(set, [](kq::ReqPlaceOrder& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 r.setOrder_price(v("order_price"));
                 r.setOrder_qty(v("order_qty"));
                 r.setOrder_side(v("order_side"));
                 r.setOption_price(v("option_price"));
                 r.setTrade_conditon(v("trade_conditon"));
                 r.setCcy_code(v("ccy_code"));
                 r.setBcan(v("bcan"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"session", "session"},
          {"password", "password"},
          {"ae", "ae_id"},
          {"user_id", "user_id"},
          {"stock_code", "stock_code"},
          {"market_code", "market_code"},
          {"order_price", "order_price"},
          {"order_qty", "order_qty"},
          {"order_side", "order_side"},
          {"trade_type", "trade_type"},
          {"ccy_code", "ccy_code"},
          {"extra", ""}},
         {{"option_price", "option_price"}, {"trade_conditon", "trade_conditon"}, {"bcan", "bcan"}},
         true},
        {"modify order",
         "modify_order",
         [](bool set) {
             return made<kq::ReqModifyOrder>(set, [](kq::ReqModifyOrder& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setOrder_id(v("order_id"));
                 r.setStock_code(v("stock_code"));
                 r.setMarket_code(v("market_code"));
                 r.setOrder_price(v("order_price"));
                 r.setStopL_price(v("stopL_price"));
                 r.setOrder_qty(v("order_qty"));
                 r.setOrder_side(v("order_side"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"ae", "ae_id"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"order_id", "order_id"},
          {"order_price", "order_price"},
          {"order_qty", "order_qty"},
          {"stock_code", "stock_code"},
          {"market_code", "market_code"},
          {"order_side", "order_side"},
          {"session", "session"}},
         {},
         false},
        {"cancel order",
         "cancel_order",
         [](bool set) {
             return made<kq::ReqCancelOrder>(set, [](kq::ReqCancelOrder& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setOrder_id(v("order_id"));
                 r.setStock_code(v("stock_code"));
                 r.setMarket_code(v("market_code"));
                 r.setOrder_side(v("order_side"));
                 r.setOrder_qty(v("order_qty"));
                 r.setOrder_price(v("order_price"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"ae", "ae_id"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"order_id", "order_id"},
          {"stock_code", "stock_code"},
          {"market_code", "market_code"},
          {"session", "session"},
          {"order_side", "order_side"},
          {"order_qty", "order_qty"},
          {"order_price", "order_price"}},
         {},
         false},
        {"fee estimate",
         "order_reference",
         [](bool set) {
             return made<kq::ReqOrderFee>(set, [](kq::ReqOrderFee& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 r.setLots(v("lots"));
                 r.setProduct_type(v("product_type"));
                 r.setStock_name(v("stock_name"));
                 r.setOrder_pricetype(v("order_pricetype"));
                 r.setOrder_price(v("order_price"));
                 r.setOrder_qty(v("order_qty"));
                 r.setOrder_side(v("order_side"));
                 r.setCcy_code(v("ccy_code"));
                 r.setStopLossPrice(v("stopLossPrice"));
                 r.setCurrcompany(v("currcompany"));
                 r.setMarginAmountMarginQuantity(v("marginAmountMarginQuantity"));
                 r.setMarginBalanceMarginQuantity(v("marginBalanceMarginQuantity"));
             });
         },
         {{"ae", "ae_id"},
          {"password", "password"},
          {"user_id", "user_id"},
          {"stock_code", "stock_code"},
          {"market_code", "market_code"},
          {"order_price", "order_price"},
          {"order_qty", "order_qty"},
          {"order_side", "order_side"},
          {"ccy_code", "ccy_code"},
          {"product_type", "product_type"},
          {"trade_type", "trade_type"},
          {"share", "lots"},
          {"session", "session"}},
         {},
         false},
        {"maximum quantity",
         "max_buy",
         [](bool set) {
             return made<kq::ReqMaxbuy>(set, [](kq::ReqMaxbuy& r, const V& v) {
                 r.setAe_account(v("ae_account"));
                 r.setCcy_code(v("ccy_code"));
                 r.setMarket_code(v("market_code"));
                 r.setStock_code(v("stock_code"));
                 r.setAvail_bal(v("avail_bal"));
                 r.setPrice(v("price"));
                 r.setEntrustAmount(v("entrustAmount"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"ae", "ae_account"},
          {"ccy_code", "ccy_code"},
          {"market_code", "market_code"},
          {"stock_code", "stock_code"},
          {"avail_bal", "avail_bal"},
          {"price", "price"},
          {"trade_type", "trade_type"},
          {"user_id", "user_id"},
          {"session", "session"},
          {"extra", ""}},
         {{"entrustAmount", "entrustAmount"}},
         true},
        {"extended query",
         "query_ex",
         [](bool set) {
             return made<kq::KQ_query_ex_Req>(set, [](kq::KQ_query_ex_Req& r, const V& v) {
                 r.setAe(v("ae"));
                 r.setEntrustId(v("entrustId"));
                 r.setPrice(v("price"));
                 r.setType(v("type"));
             });
         },
         {{"ae", "ae"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"session", "session"},
          {"type", "type"},
          {"extra", ""}},
         {{"entrustId", "entrustId"}, {"newPrice", "price"}},
         true},
        {"today's orders",
         "today_order",
         [](bool set) {
             return made<kq::ReqQueryTodayOrder>(set, [](kq::ReqQueryTodayOrder& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setCurrcompany(v("currcompany"));
                 r.setOrder_id(v("order_id"));
             });
         },
         {{"password", "password"},
          {"ae", "ae_id"},
          {"user_id", "user_id"},
          {"session", "session"},
          {"extra", ""}},
         {{"order_id", "order_id"}},
         false},
        {"today's trades",
         "today_trade",
         [](bool set) {
             return made<kq::ReqQueryTodayTrade>(set, [](kq::ReqQueryTodayTrade& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setCurrcompany(v("currcompany"));
                 r.setOrder_id(v("order_id"));
                 r.setMarket_code(v("market_code"));
             });
         },
         {{"password", "password"},
          {"ae", "ae_id"},
          {"user_id", "user_id"},
          {"session", "session"},
          {"extra", ""}},
         {{"oredr_id", "order_id"}, {"market_code", "market_code"}},
         false},
        {"history orders",
         "history_order",
         [](bool set) {
             return made<kq::ReqQueryHistoryOrder>(set, [](kq::ReqQueryHistoryOrder& r, const V& v) {
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 r.setAe_id(v("ae_id"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"ae", "ae_id"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"},
          {"session", "session"}},
         {},
         false},
        {"history trades",
         "history_trade",
         [](bool set) {
             return made<kq::ReqQueryHistoryTrade>(set, [](kq::ReqQueryHistoryTrade& r, const V& v) {
                 r.setBegin_date(v("begin_date"));
                 r.setEnd_date(v("end_date"));
                 r.setAe_id(v("ae_id"));
                 r.setCurrcompany(v("currcompany"));
                 r.setOrder_id(v("order_id"));
                 r.setEntrust_day(v("entrust_day"));
                 r.setMarket_code(v("market_code"));
             });
         },
         {{"ae", "ae_id"},
          {"user_id", "user_id"},
          {"password", "password"},
          {"begin_date", "begin_date"},
          {"end_date", "end_date"},
          {"session", "session"},
          {"extra", ""}},
         {{"oredr_id", "order_id"}, {"entrust_day", "entrust_day"}, {"market_code", "market_code"}},
         false},
        {"holdings",
         "holding_stock",
         [](bool set) {
             return made<kq::ReqQueryHolding>(set, [](kq::ReqQueryHolding& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setCurrcompany(v("currcompany"));
                 r.setIsReqData(true);
             });
         },
         {{"password", "password"}, {"user_id", "user_id"}, {"ae", "ae_id"}, {"session", "session"}},
         {},
         false},
        {"cash",
         "cash",
         [](bool set) {
             return made<kq::ReqQueryCash>(set, [](kq::ReqQueryCash& r, const V& v) {
                 r.setAe_id(v("ae_id"));
                 r.setMarket_code(v("market_code"));
                 r.setCcy_code(v("ccy_code"));
                 r.setCurrcompany(v("currcompany"));
                 r.setIsReqData(true);
             });
         },
         {{"ae", "ae_id"},
          {"password", "password"},
          {"user_id", "user_id"},
          {"session", "session"},
          {"market_code", "market_code"},
          {"ccy_code", "ccy_code"}},
         {},
         false},
        {"currency balances",
         "currency",
         [](bool set) {
             return made<kq::KQCurrencyReq>(set, [](kq::KQCurrencyReq& r, const V& v) {
                 r.setAe(v("ae"));
                 r.setCurrcompany(v("currcompany"));
             });
         },
         {{"ae", "ae"}, {"user_id", "user_id"}, {"password", "password"}, {"session", "session"}},
         {},
         false},
        {"exchange rates",
         "query_dd",
         [](bool set) {
             return made<kq::ReqQueryFundingcurrency>(
                 set, [](kq::ReqQueryFundingcurrency& r, const V& v) { r.setCurrcompany(v("currcompany")); });
         },
         {{"password", "password"}, {"user_id", "user_id"}, {"session", "session"}},
         {},
         false},
    };
}

Pairs expected(const Names& names, bool set) {
    Pairs pairs;
    for (const auto& [name, property] : names) {
        pairs.emplace_back(name, set && !property.empty() ? valueOf(property) : std::string());
    }
    return pairs;
}

// The documents read back with the trade server's own reader: every element in the order of its message,
// unset values empty, "extra" with its attributes only where the message has one, nothing of what is
// carried but not sent (currcompany, isReqData, the fee panel's and the modify panel's own values).
TEST(TradeOrderRequest, EveryFamilyWritesItsChildrenInOrder) {
    for (const auto& item : cases()) {
        for (const bool set : {false, true}) {
            SCOPED_TRACE(item.name + (set ? ", all set" : ", all unset"));
            const auto request = item.make(set);
            const kq::Bytes frame = request->toData();
            ASSERT_GT(frame.size(), 10u);
            const std::string text(frame.begin() + 10, frame.end());
            const auto root = kq::peers::TradeXml::parse(text);
            ASSERT_TRUE(root) << text;
            EXPECT_EQ(root->name, item.root);
            EXPECT_EQ(root->attributes, (Pairs{{"msgnum", "-7"}}));
            Names children = item.children;
            if (!set && !item.extraWhenUnset) {
                std::erase_if(children, [](const auto& child) { return child.first == "extra"; });
            }
            Pairs actual;
            for (const auto& child : root->children) {
                actual.emplace_back(child.name, child.text);
            }
            EXPECT_EQ(actual, expected(children, set));
            const auto* extra = root->child("extra");
            const bool hasExtra = set ? !item.extra.empty() : item.extraWhenUnset;
            ASSERT_EQ(extra != nullptr, hasExtra);
            if (extra) {
                EXPECT_EQ(extra->attributes, expected(item.extra, set));
            }
            for (const char* never : {"currcompany", "isReqData", "stock_name", "order_pricetype",
                                      "stopLossPrice", "stopL_price", "marginAmountMarginQuantity"}) {
                EXPECT_EQ(text.find(std::string(never) + " &amp;"), std::string::npos) << never;
            }
        }
    }
}

// Cancel-all fills only the order and its security: side, quantity and price travel as empty elements. An
// order number set but empty still gives the lists' "extra".
TEST(TradeOrderRequest, CancelAllAndEmptyOrderNumbers) {
    kq::ReqCancelOrder cancel;
    cancel.setOrder_id("10000001");
    cancel.setStock_code("00700");
    cancel.setMarket_code("HKG");
    const kq::Bytes frame = cancel.toData();
    const auto root = kq::peers::TradeXml::parse(std::string(frame.begin() + 10, frame.end()));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->childText("order_side"), "");
    EXPECT_EQ(root->childText("order_qty"), "");
    EXPECT_EQ(root->childText("order_price"), "");
    EXPECT_EQ(root->childText("order_id"), "10000001");

    kq::ReqQueryTodayTrade trades;
    trades.setOrder_id("");
    const kq::Bytes listFrame = trades.toData();
    const auto list = kq::peers::TradeXml::parse(std::string(listFrame.begin() + 10, listFrame.end()));
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->child("extra"));
    EXPECT_EQ(list->child("extra")->attributes, (Pairs{{"oredr_id", ""}, {"market_code", ""}}));

    // Prices and quantities go exactly as typed.
    kq::ReqPlaceOrder order;
    order.setOrder_price("12.340");
    order.setOrder_qty("1,000");
    const kq::Bytes orderFrame = order.toData();
    const auto placed = kq::peers::TradeXml::parse(std::string(orderFrame.begin() + 10, orderFrame.end()));
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->childText("order_price"), "12.340");
    EXPECT_EQ(placed->childText("order_qty"), "1,000");
}

}  // namespace
}  // namespace kq::test::orderrequests
