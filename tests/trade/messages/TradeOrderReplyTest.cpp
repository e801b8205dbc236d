/*
 * Checks how order, holding, cash and currency replies turn parsed XML into values and rows, and
 * how pushes change what an earlier reply left behind. Each document goes through rootOf(), which
 * decodes and parses it, and then into parseXmlData() or, for an order push, parsePushXmlData().
 * Reply objects are used for several documents in a row, because much depends on the state kept
 * between calls: lists are replaced, kept or merged, and a missing value stays distinct from an
 * empty one. The fixture resets the global user and settings around each test, since organisation
 * and language steer the results.
 */
#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"
#include "trade/messages/KQCurrencyRes.h"
#include "trade/messages/KQ_query_ex_Res.h"
#include "trade/messages/ResCancelOrder.h"
#include "trade/messages/ResMaxBuy.h"
#include "trade/messages/ResModifyOrder.h"
#include "trade/messages/ResPlaceOrder.h"
#include "trade/messages/ResQueryCash.h"
#include "trade/messages/ResQueryFundingcurrency.h"
#include "trade/messages/ResQueryHistoryOrder.h"
#include "trade/messages/ResQueryHistoryTrade.h"
#include "trade/messages/ResQueryHoldingStock.h"
#include "trade/messages/ResQueryTodayOrder.h"
#include "trade/messages/ResQueryTodayTrade.h"
#include "trade/messages/ResQueryTradeFee.h"
#include "trade/messages/TradeXml.h"

#include <optional>
#include <string>
#include <vector>

namespace kq {
namespace {

using Text = std::optional<std::string>;

// Decodes and parses one document. It uses EXPECT because the ASSERT macros cannot be used in a
// function that returns a value; if a step fails, the test is marked as failed and goes on with an
// empty element instead of reading an empty optional.
TradeXmlElement rootOf(std::string_view bytes) {
    const auto text = TradeXml::decodeReply(bytes);
    EXPECT_TRUE(text);
    auto root = TradeXml::parse(text.value_or(""));
    EXPECT_TRUE(root) << bytes;
    return root.value_or(TradeXmlElement{});
}

// The user's language and trading organisation are the test's own.
class TradeOrderReplyTest : public testing::Test {
protected:
    // The order matters: the settings are first bound to this test's store, and the language is
    // set after that, so it is not lost in the reset.
    void SetUp() override {
        AppUser::resetForTesting();
        AppSetting::resetForTesting(&m_defaults);
        AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
        // The organisation for which the lists read "filled_qty". One test below switches to
        // another code to get the other attribute.
        AppUser::defaultUser().setCurrTradeOrg("KQLM");
    }
    // The global settings outlive the fixture, so they have to let go of m_defaults before that
    // member is destroyed. TearDown() runs while the members still exist.
    void TearDown() override {
        AppSetting::resetForTesting(nullptr);
        AppUser::resetForTesting();
    }

    // Must stay declared before m_defaults, whose path is made from it. Members are destroyed in
    // reverse order, so the directory also outlasts the store.
    test::TempDir m_dir;
    UserDefaults m_defaults{m_dir / "defaults.plist"};
};

// One fixture per reply root of the order family: envelope and values as text, missing elements unset.
TEST_F(TradeOrderReplyTest, EnvelopeAndValueReplies) {
    ResPlaceOrder placed;
    placed.parseXmlData(
        rootOf(R"(<place_order_response msgnum="130"><result>0</result><err_msg>现金不足</err_msg>
        <order_id>1</order_id></place_order_response>)"));
    // msgnum() is text while result() is a number. With result 0 the message is still read.
    EXPECT_EQ(placed.msgnum(), "130");
    EXPECT_EQ(placed.result(), 0);
    EXPECT_EQ(placed.err_msg(), "现金不足");

    ResModifyOrder modified;
    modified.parseXmlData(
        rootOf(R"(<modify_order_response msgnum="131"><result>1</result></modify_order_response>)"));
    EXPECT_EQ(modified.result(), 1);
    // No err_msg element gives nullopt. The cancelled order below has an empty element and gives
    // empty text instead.
    EXPECT_EQ(modified.err_msg(), std::nullopt);
    // Another family's root leaves a reply as it was.
    modified.parseXmlData(
        rootOf(R"(<cancel_order_response msgnum="9"><result>0</result></cancel_order_response>)"));
    // The foreign root carried msgnum 9 and result 0; the number from the reply before it has to
    // remain.
    EXPECT_EQ(modified.msgnum(), "131");

    ResCancelOrder cancelled;
    cancelled.parseXmlData(rootOf(
        R"(<cancel_order_response msgnum="132"><result>1</result><err_msg/></cancel_order_response>)"));
    EXPECT_EQ(cancelled.result(), 1);
    EXPECT_EQ(cancelled.err_msg(), "");

    ResQueryTradeFee fee;
    fee.parseXmlData(rootOf(R"(<order_reference_response msgnum="133"><result>1</result><ccass>2.00</ccass>
        <commission>50.00</commission><stamp_duty>13</stamp_duty><levy>0.27</levy><tariff>0.50</tariff>
        <total_fee>99.99</total_fee><trade_value>12340.000</trade_value><ccy_code>HKD</ccy_code>
        </order_reference_response>)"));
    // The parts sent add up to 2.00 + 50.00 + 13 + 0.27 + 0.50 = 65.77, well away from the 99.99
    // in total_fee, so a computed total would show.
    EXPECT_EQ(fee.ccass(), "2.00");
    EXPECT_EQ(fee.total_fee(), "99.99");  // the server's total, not the sum of the parts
    EXPECT_EQ(fee.trade_value(), "12340.000");
    EXPECT_EQ(fee.ccy_code(), "HKD");
    EXPECT_EQ(fee.tfee(), std::nullopt);

    ResMaxBuy maximum;
    maximum.parseXmlData(rootOf(R"(<max_buy_response msgnum="134"><result>1</result><max_buy>4000</max_buy>
        <saleEnableAmount>0</saleEnableAmount><maxPurchasingPower>1,000,000.00</maxPurchasingPower>
        </max_buy_response>)"));
    EXPECT_EQ(maximum.max_buy(), "4000");
    // The values stay text, so the thousands separators are kept as sent.
    EXPECT_EQ(maximum.maxPurchasingPower(), "1,000,000.00");
    EXPECT_EQ(maximum.cashEnableIntAmount(), std::nullopt);
    // A later reply without an element clears it; an empty one is empty, not zero.
    maximum.parseXmlData(
        rootOf(R"(<max_buy_response msgnum="135"><result>1</result><max_buy/></max_buy_response>)"));
    EXPECT_EQ(maximum.max_buy(), "");
    EXPECT_EQ(maximum.maxPurchasingPower(), std::nullopt);

    KQ_query_ex_Res query;
    query.parseXmlData(
        rootOf(R"(<query_ex_response msgnum="136"><result>1</result><type>get_encrpt_channel</type>
        <count>A1B2C3</count><maxqty>9000</maxqty><minqty>100</minqty></query_ex_response>)"));
    EXPECT_EQ(query.type(), "get_encrpt_channel");
    // Read from the element "count", which this reply uses for a text and not for a number.
    EXPECT_EQ(query.encryptTradePassword(), "A1B2C3");
    EXPECT_EQ(query.maxqty(), "9000");
    EXPECT_EQ(query.minqty(), "100");
    query.parseXmlData(rootOf(
        R"(<query_ex_response msgnum="137"><result>VARO_000_00007</result><err_msg>x</err_msg></query_ex_response>)"));
    // A result that is not a number reads as 0, and strresult() keeps the text that was sent.
    EXPECT_EQ(query.result(), 0);
    EXPECT_EQ(query.strresult(), "VARO_000_00007");
}

TEST_F(TradeOrderReplyTest, TodayListsReadTheirRows) {
    ResQueryTodayOrder orders;
    // Before the first reply there is no list at all, which callers can tell from the empty list
    // checked further down.
    EXPECT_EQ(orders.records(), std::nullopt);
    orders.parseXmlData(
        rootOf(R"(<today_order_response msgnum="140"><result>1</result><err_msg></err_msg><records>
        <row order_id="10000001" market_code="HKG" stock_code="700" order_side="1" order_price="320.000"
             order_qty="1000" order_date="2026/12/18" order_time="09:31:02" order_status="2" order_status_name="部分成交"
             origin_status="E" filled_qty="400" filled_price="320.000" trade_type="2" terminal="KQ" ccy_code="HKD"
             stop_price="" seat_no="7"/>
        <row order_id="10000002" market_code="SHA" stock_code="600000" order_status="2" origin_status="e"/>
        <row order_id="10000003" market_code="SZA" stock_code="1"/>
        </records></today_order_response>)"));
    ASSERT_TRUE(orders.records());
    ASSERT_EQ(orders.records()->size(), 3u);
    const auto& first = *orders.records()->at(0);
    // The code is padded with zeros according to the market: 700 becomes 00700 for HKG, and 1
    // becomes 000001 for SZA below. The six digits of the SHA row stay as they are.
    EXPECT_EQ(first.stock_code(), "00700");
    EXPECT_EQ(first.order_status(), "100");  // state 2 whose back office says "E"
    EXPECT_EQ(first.filled_qty(), "400");
    // The attribute is named stop_price. It is present but empty here, so the value is empty text
    // and not nullopt.
    EXPECT_EQ(first.stopLoss_price(), "");
    EXPECT_EQ(first.seat_no(), "7");
    EXPECT_EQ(first.order_status_name(), "部分成交");
    EXPECT_EQ(orders.records()->at(1)->order_status(), "2");  // "e" is not "E"
    EXPECT_EQ(orders.records()->at(1)->stock_code(), "600000");
    const auto& third = *orders.records()->at(2);
    EXPECT_EQ(third.stock_code(), "000001");
    EXPECT_EQ(third.order_price(), std::nullopt);  // missing, not empty
    EXPECT_EQ(third.filled_qty(), std::nullopt);

    // A refusal keeps the orders known so far; its own envelope is read.
    orders.parseXmlData(rootOf(
        R"(<today_order_response msgnum="145"><result>0</result><err_msg>系统繁忙</err_msg></today_order_response>)"));
    EXPECT_EQ(orders.result(), 0);
    EXPECT_EQ(orders.err_msg(), "系统繁忙");
    ASSERT_TRUE(orders.records());
    EXPECT_EQ(orders.records()->size(), 3u);

    // Without "records": an empty list, not none.
    orders.parseXmlData(
        rootOf(R"(<today_order_response msgnum="141"><result>1</result></today_order_response>)"));
    // The refusal above had no "records" either and kept three orders. The result makes the
    // difference: with 1 the absence means that there are no orders.
    ASSERT_TRUE(orders.records());
    EXPECT_TRUE(orders.records()->empty());

    ResQueryTodayTrade trades;
    trades.parseXmlData(rootOf(R"(<today_trade_response msgnum="142"><result>1</result><records>
        <row trade_id="50000001" order_id="10000001" market_code="HKG" stock_code="700" filled_qty="400"
             filled_price="320.000" filled_time="09:40:00" order_status="2" origin_status="E" opp_seat_no=" &#9;1234 "
             log_status="0" stop_price="1" remark="甲" fund_account="F1" iasia_subseqid="3"/>
        </records></today_trade_response>)"));
    ASSERT_TRUE(trades.records());
    ASSERT_EQ(trades.records()->size(), 1u);
    const auto& fill = *trades.records()->front();
    EXPECT_EQ(fill.stock_code(), "00700");
    // The same rule as for orders: state 2 with the origin "E" becomes 100.
    EXPECT_EQ(fill.order_status(), "100");
    // The reference &#9; is a tab. Blanks and tabs around the number are removed, so " \t1234 "
    // becomes 1234.
    EXPECT_EQ(fill.opp_seat_no(), "1234");
    EXPECT_EQ(fill.stopLoss_price(), "1");
    EXPECT_EQ(fill.remark(), "甲");
    EXPECT_EQ(fill.iasia_subseqid(), "3");
}

// The history lists keep their states as sent; the ZuvaRozar family reads "filled_qty_s" in every list.
TEST_F(TradeOrderReplyTest, HistoryListsAndTheZuvaRozarFilledQuantity) {
    // Used for both history lists and for the list of today. The second row has 7 in one quantity
    // and 8 in the other, so the value shows which attribute was read; the first row has just
    // filled_qty.
    const std::string rows = R"(<records><row order_id="1" market_code="HKG" stock_code="5" order_status="2"
        origin_status="E" filled_qty="100" opp_seat_no=" 9 "/><row order_id="2" filled_qty="7" filled_qty_s="8"/></records>)";
    ResQueryHistoryOrder orders;
    orders.parseXmlData(rootOf("<history_order_response msgnum=\"150\"><result>1</result>" + rows +
                               "</history_order_response>"));
    ASSERT_TRUE(orders.records());
    ASSERT_EQ(orders.records()->size(), 2u);
    // In the list of today this pair of state 2 and origin "E" would read 100. The padding of the
    // code still applies here, as 5 becoming 00005 shows.
    EXPECT_EQ(orders.records()->at(0)->order_status(), "2");
    EXPECT_EQ(orders.records()->at(0)->stock_code(), "00005");
    EXPECT_EQ(orders.records()->at(0)->filled_qty(), "100");
    EXPECT_EQ(orders.records()->at(0)->origin_status(), "E");

    ResQueryHistoryTrade trades;
    trades.parseXmlData(rootOf("<history_trade_response msgnum=\"151\"><result>1</result>" + rows +
                               "</history_trade_response>"));
    ASSERT_TRUE(trades.records());
    EXPECT_EQ(trades.records()->at(0)->opp_seat_no(), "9");
    EXPECT_EQ(trades.records()->at(0)->order_status(), "2");

    // Holds for the rest of this test; SetUp() puts the usual organisation back for the next one.
    AppUser::defaultUser().setCurrTradeOrg("WUE");
    const std::string today =
        "<today_order_response msgnum=\"152\"><result>1</result>" + rows + "</today_order_response>";
    ResQueryTodayOrder zuva;
    zuva.parseXmlData(rootOf(today));
    // The row has filled_qty 100 but no filled_qty_s, and the one does not stand in for the other.
    EXPECT_EQ(zuva.records()->at(0)->filled_qty(), std::nullopt);
    EXPECT_EQ(zuva.records()->at(1)->filled_qty(), "8");
    // This object was created under the earlier organisation. Its next reply follows the current
    // one, so the choice is made when parsing and not when constructing.
    orders.parseXmlData(rootOf("<history_order_response msgnum=\"153\"><result>1</result>" + rows +
                               "</history_order_response>"));
    EXPECT_EQ(orders.records()->at(0)->filled_qty(), std::nullopt);
    // The push still reads "filled_qty".
    zuva.parsePushXmlData(rootOf(R"(<today_order_notify><order_id>1</order_id><filled_qty>100</filled_qty>
        <filled_qty_s>5</filled_qty_s></today_order_notify>)"));
    // The push carries both quantities, 100 and 5. Its order number 1 matches the first row, which
    // it replaces, so the list shows 100.
    EXPECT_EQ(zuva.records()->at(0)->filled_qty(), "100");
}

// The order push: child elements, its time split into date and time, merged by order number.
TEST_F(TradeOrderReplyTest, OrderPushMerge) {
    struct Case {
        const char* name;
        // False leaves out the reply, to show what a push does to an object that has no list yet.
        bool replyFirst;
        std::string push;
        std::vector<std::string> ids;  // the list's order numbers afterwards; empty: no list
        // Expected of pushOrder(), the record made from the push, and compared in each case, so
        // nullopt demands an unset value.
        Text date, time;
    };
    // The third row has no order_id at all. The pushes without a number and with an empty number
    // are tried against it.
    const std::string listed = R"(<today_order_response><result>1</result><records><row order_id="A"/>
        <row order_id="B" order_qty="100"/><row/></records></today_order_response>)";
    // A time with one space is split there and the dashes of the date become slashes: "2026-12-18
    // 09:45:01" gives 2026/12/18 and 09:45:01. With no space or with two, the whole text stays in
    // the time and the date is unset.
    const std::vector<Case> cases = {
        {"listed order replaced in place",
         true,
         "<order_id>B</order_id><order_time>2026-12-18 09:45:01</order_time><order_status>2</order_status>"
         "<origin_status>E</origin_status><stock_code>700</stock_code><market_code>HKG</market_code>",
         {"A", "B", ""},
         "2026/12/18",
         "09:45:01"},
        {"unknown order appended",
         true,
         "<order_id>C</order_id><order_time>09:45:01</order_time>",
         {"A", "B", "", "C"},
         std::nullopt,
         "09:45:01"},
        {"two spaces keep the time whole",
         true,
         "<order_id>A</order_id><order_time>2026-12-18  09:45</order_time>",
         {"A", "B", ""},
         std::nullopt,
         "2026-12-18  09:45"},
        {"no order number equals nothing",
         true,
         "<order_qty>5</order_qty>",
         {"A", "B", "", ""},
         std::nullopt,
         std::nullopt},
        {"empty order numbers are equal",
         true,
         "<order_id></order_id>",
         {"A", "B", "", ""},
         std::nullopt,
         std::nullopt},
        {"before any reply only pushOrder", false, "<order_id>A</order_id>", {}, std::nullopt, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ResQueryTodayOrder orders;
        if (item.replyFirst) {
            orders.parseXmlData(rootOf(listed));
        }
        orders.parsePushXmlData(rootOf("<today_order_notify>" + item.push + "</today_order_notify>"));
        ASSERT_TRUE(orders.pushOrder());
        EXPECT_EQ(orders.pushOrder()->order_date(), item.date);
        EXPECT_EQ(orders.pushOrder()->order_time(), item.time);
        if (!item.replyFirst) {
            EXPECT_EQ(orders.records(), std::nullopt);
            // A push alone does not create a list, so there are no rows to compare in this case.
            continue;
        }
        std::vector<std::string> ids;
        for (const auto& record : *orders.records()) {
            // A missing and an empty order number look the same here, so the number of entries
            // tells the outcome. The last two cases with a reply expect four: neither push matched
            // the listed row without a number, and each was appended.
            ids.push_back(record->order_id().value_or(""));
        }
        EXPECT_EQ(ids, item.ids);
        // The pushed record itself stands in the list.
        EXPECT_NE(std::find(orders.records()->begin(), orders.records()->end(), orders.pushOrder()),
                  orders.records()->end());
    }
    // The push's code is kept as sent, its status rule applied; the next reply replaces the merged list.
    ResQueryTodayOrder orders;
    orders.parseXmlData(rootOf(listed));
    orders.parsePushXmlData(rootOf(R"(<today_order_notify><order_id>B</order_id><stock_code>700</stock_code>
        <market_code>HKG</market_code><order_status>2</order_status><origin_status>E</origin_status>
        </today_order_notify>)"));
    EXPECT_EQ(orders.records()->at(1)->stock_code(), "700");
    EXPECT_EQ(orders.records()->at(1)->order_status(), "100");
    // B had a quantity of 100 in the list, and the push sent none. The pushed record takes the
    // row's place as a whole; fields it lacks are not filled from the old row.
    EXPECT_EQ(orders.records()->at(1)->order_qty(), std::nullopt);
    orders.parsePushXmlData(rootOf("<today_order_notify><order_id>Z</order_id></today_order_notify>"));
    orders.parseXmlData(rootOf(listed));
    // Z had been appended as a fourth row. The new reply brings the list back to its own three,
    // and B has its quantity again.
    EXPECT_EQ(orders.records()->size(), 3u);
    EXPECT_EQ(orders.records()->at(1)->order_qty(), "100");
}

// A push's stop price is read where the back office sends one, as the list's rows carry it; a push without
// one leaves it unset.
TEST_F(TradeOrderReplyTest, OrderPushCarriesItsStopPriceWhereSent) {
    struct Case {
        const char* name;
        std::string element;
        Text stop;
    };
    const std::vector<Case> cases = {
        {"stop sent", "<stop_price>9.870</stop_price>", "9.870"},
        {"empty stop of a limit order", "<stop_price></stop_price>", ""},
        {"no stop element", "", std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ResQueryTodayOrder orders;
        // The listed row starts with a stop of 9.500, so a value carried over from it would show
        // in the cases with an empty or a missing stop.
        orders.parseXmlData(rootOf(R"(<today_order_response><result>1</result><records>
            <row order_id="S" trade_type="4" stop_price="9.500"/></records></today_order_response>)"));
        orders.parsePushXmlData(
            rootOf("<today_order_notify><order_id>S</order_id><trade_type>4</trade_type>" + item.element +
                   "</today_order_notify>"));
        EXPECT_EQ(orders.pushOrder()->stopLoss_price(), item.stop);
        // The list must show the push's stop too, even if that means losing the one it had.
        EXPECT_EQ(orders.records()->at(0)->stopLoss_price(), item.stop);
    }
}

// Holdings: the name in the interface language of each row, the two prices falling back to each other, the
// currency from "ccy"; a push is a whole new list.
TEST_F(TradeOrderReplyTest, HoldingsNamesAndPriceFallback) {
    struct Case {
        const char* name;
        // In the cases below, 1 goes with stock_namegb, 2 with stock_namebig5 and 3 with the plain
        // stock_name.
        uint64_t lang;
        std::string attributes;
        // All three are compared in each case, so nullopt means that the value must be unset, not
        // that it does not matter.
        Text stockName, cost, average;
    };
    // A price that reads as zero, text that is no number included, takes the other one as sent, so
    // " 3" keeps its blank. Both fallbacks start from the sent values: cost 0.000 with average 0
    // ends as 0 and 0.000, while working on an already replaced cost would give 0 twice. An empty
    // simplified name falls back to the plain name.
    const std::vector<Case> cases = {
        {"both prices", 1, R"(cost_price="10" avg_price="12.5")", std::nullopt, "10", "12.5"},
        {"cost 0 takes the average", 1, R"(cost_price="0" avg_price="12.5")", std::nullopt, "12.5", "12.5"},
        {"cost 0 and no average", 1, R"(cost_price="0")", std::nullopt, std::nullopt, "0"},
        {"cost 0.000 and average 0", 1, R"(cost_price="0.000" avg_price="0")", std::nullopt, "0", "0.000"},
        {"cost not a number", 1, R"(cost_price="abc" avg_price=" 3")", std::nullopt, " 3", " 3"},
        {"simplified name", 1, R"(stock_name="Tencent" stock_namegb="腾讯" stock_namebig5="騰訊")", "腾讯",
         std::nullopt, std::nullopt},
        {"empty simplified name", 1, R"(stock_name="Tencent" stock_namegb="" stock_namebig5="騰訊")",
         "Tencent", std::nullopt, std::nullopt},
        {"traditional name", 2, R"(stock_name="Tencent" stock_namegb="腾讯" stock_namebig5="騰訊")", "騰訊",
         std::nullopt, std::nullopt},
        {"English always the plain name", 3,
         R"(stock_name="Tencent" stock_namegb="腾讯" stock_namebig5="騰訊")", "Tencent", std::nullopt,
         std::nullopt},
        {"no plain name", 3, R"(stock_namegb="腾讯")", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Set before the reply is parsed and left alone until the row is read, so the name belongs
        // to this case's language.
        AppSetting::defaultSetting().setLang(item.lang);
        ResQueryHoldingStock holdings;
        holdings.parseXmlData(
            rootOf("<holding_stock_response><result>1</result><records><row market_code=\"HKG\" "
                   "stock_code=\"700\" ccy=\"HKD\" ccy_code=\"USD\" " +
                   item.attributes + "/></records></holding_stock_response>"));
        ASSERT_TRUE(holdings.records());
        ASSERT_EQ(holdings.records()->size(), 1u);
        const auto& row = *holdings.records()->front();
        EXPECT_EQ(row.stock_name(), item.stockName);
        EXPECT_EQ(row.cost_price(), item.cost);
        EXPECT_EQ(row.avg_price(), item.average);
        // The row sends ccy HKD and ccy_code USD; the value has to come from the first.
        EXPECT_EQ(row.ccy_code(), "HKD");
        EXPECT_EQ(row.stock_code(), "00700");
        // Two accessors with similar names: stock_code() gives the padded code, and this one gives
        // it with an E in front.
        EXPECT_EQ(row.stockCode(), "E00700");
    }

    // A reply of GB 18030 bytes (not UTF-8): the names arrive as text.
    AppSetting::defaultSetting().setLang(AppSetting::kLangSimplifiedChinese);
    ResQueryHoldingStock holdings;
    holdings.parseXmlData(
        rootOf("<?xml version=\"1.0\" encoding=\"GB18030\"?><holding_stock_response><result>1"
               "</result><records><row stock_code=\"700\" stock_namegb=\"\xcc\xda\xd1\xb6\xbf\xd8"
               "\xb9\xc9\" stock_namebig5=\"\xf2\x76\xd3\x8d\xbf\xd8\xb9\xc9\"/><row/><row/><row/>"
               "<row/></records></holding_stock_response>"));
    // Four of the rows have no attributes and still count as rows.
    ASSERT_EQ(holdings.records()->size(), 5u);
    EXPECT_EQ(holdings.records()->front()->stock_name(), "腾讯控股");
    holdings.parseXmlData(rootOf(R"(<holding_stock_response><result>1</result><records><row stock_code="1"/>
        <row stock_code="2"/></records></holding_stock_response>)"));
    // Two and not seven: a further reply replaces the list and does not add to it.
    EXPECT_EQ(holdings.records()->size(), 2u);
    holdings.clearLists();
    // Back to no list, as before the first reply. The exchange rates tested at the end keep an
    // empty list after the same call.
    EXPECT_EQ(holdings.records(), std::nullopt);
}

TEST_F(TradeOrderReplyTest, CashRowsAndTheirMap) {
    ResQueryCash cash;
    // Comes from the caller and not from a reply, so parsing must leave it as it is.
    cash.setCurrentCCYCode("USD");
    cash.parseXmlData(rootOf(R"(<cash_response msgnum="160"><result>0</result><err_msg>部分</err_msg>
        <currency_qty>3</currency_qty><records>
        <row ccy_code="HKD" avail_bal="1" avail_balance="2" stockMarketValue="3" market_value="4" withdraw="5"
             equity="6" balance_wait_deal="7" marginRatioYear="8"/>
        <row ccy_code="HKD" avail_bal="11"/>
        <row avail_bal="99"/>
        </records></cash_response>)"));
    // With result 0 the rows of this reply are still read, as the checks below need them.
    EXPECT_EQ(cash.result(), 0);
    EXPECT_EQ(cash.currency_qty(), 3);
    EXPECT_EQ(cash.currentCCYCode(), "USD");
    ASSERT_TRUE(cash.records());
    ASSERT_EQ(cash.records()->size(), 3u);
    const auto& first = *cash.records()->front();
    // Names of attributes and accessors cross here: avail_bal is read by avail_balance(), and the
    // attribute avail_balance by total_balance(). The numbers 1 to 8 in the row make a mix-up
    // visible.
    EXPECT_EQ(first.avail_balance(), "1");
    EXPECT_EQ(first.total_balance(), "2");
    EXPECT_EQ(first.marketValue(), "3");
    EXPECT_EQ(first.market_value(), "4");
    EXPECT_EQ(first.marginRatioYear(), "8");
    EXPECT_EQ(first.ipo(), std::nullopt);
    // The second HKD row is the map's; the row without a currency is in the list only.
    ASSERT_EQ(cash.currenyMap().size(), 1u);
    // Compares the pointers: the map shares the row objects of the list and does not hold copies.
    // The cash push depends on this.
    EXPECT_EQ(cash.currenyMap().at("HKD"), cash.records()->at(1));

    cash.parseXmlData(rootOf(R"(<cash_response msgnum="161"><result>1</result><records/></cash_response>)"));
    EXPECT_TRUE(cash.records()->empty());
    EXPECT_TRUE(cash.currenyMap().empty());
    // This reply has no currency_qty. As a number it falls to 0, where a missing text would be
    // nullopt.
    EXPECT_EQ(cash.currency_qty(), 0);
}

// The cash push replaces a stored row only where the map's row object stands in the list.
TEST_F(TradeOrderReplyTest, CashPushReplacesRowsByIdentity) {
    const std::string reply =
        R"(<cash_response msgnum="170"><result>1</result><currency_qty>2</currency_qty><records>
        <row ccy_code="HKD" balance="100" withdraw="90"/><row ccy_code="USD" balance="10" withdraw="9"/>
        </records></cash_response>)";
    struct Case {
        const char* name;
        bool replyFirst;
        std::string rows;
        Text hkd, usd;  // the balances afterwards
        // Whether the USD entry of the list is a new object afterwards, which equal balances alone
        // would not tell.
        bool usdReplaced;
    };
    const std::vector<Case> cases = {
        {"USD row replaced", true, R"(<row ccy_code="USD" balance="11" avail_bal="1"/>)", "100", "11", true},
        {"unknown currency ignored", true, R"(<row ccy_code="EUR" balance="1"/>)", "100", "10", false},
        {"row without currency ignored", true, R"(<row balance="1"/>)", "100", "10", false},
        {"both rows", true, R"(<row ccy_code="HKD" balance="101"/><row ccy_code="USD" balance="12"/>)", "101",
         "12", true},
        {"push before any reply", false, R"(<row ccy_code="USD" balance="11"/>)", std::nullopt, std::nullopt,
         false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        ResQueryCash cash;
        if (item.replyFirst) {
            cash.parseXmlData(rootOf(reply));
        }
        // A copy of the list with its pointers. It keeps the old row objects alive, so they can be
        // compared with those in the list after the push.
        const auto before = cash.records();
        // A cash push goes through parseXmlData() like a reply; the root cash_notify sets it
        // apart, and it leaves the other rows standing.
        cash.parseXmlData(rootOf("<cash_notify><records>" + item.rows + "</records></cash_notify>"));
        if (!item.replyFirst) {
            // Without stored rows there is nothing to replace, so a push creates neither list nor
            // map.
            EXPECT_EQ(cash.records(), std::nullopt);
            EXPECT_TRUE(cash.currenyMap().empty());
            continue;
        }
        ASSERT_EQ(cash.records()->size(), 2u);
        EXPECT_EQ(cash.records()->at(0)->balance(), item.hkd);
        EXPECT_EQ(cash.records()->at(1)->balance(), item.usd);
        // Map and list have to point to the same object after the replacement too, or the next
        // push for this currency would no longer find its row.
        EXPECT_EQ(cash.currenyMap().at("USD"), cash.records()->at(1));
        EXPECT_EQ(cash.currenyMap().at("HKD"), cash.records()->at(0));
        EXPECT_EQ(cash.records()->at(1) != before->at(1), item.usdReplaced);
        // A replaced row carries only the pushed fields.
        EXPECT_EQ(cash.records()->at(1)->withdraw(), item.usdReplaced ? Text{} : Text{"9"});
        // The push has neither msgnum nor currency_qty. Those of the reply stay and are not
        // cleared.
        EXPECT_EQ(cash.msgnum(), "170");
        EXPECT_EQ(cash.currency_qty(), 2);
    }
    // A row the screens replaced in the map is no longer the list's: the push leaves both alone.
    ResQueryCash cash;
    cash.parseXmlData(rootOf(reply));
    auto map = cash.currenyMap();
    // Makes a new object with the same values, so the rows of map and list are equal but not
    // identical. A comparison by value would still let the push through.
    map["USD"] = std::make_shared<TradeStuctData>(*map["USD"]);
    cash.setCurrenyMap(map);
    cash.parseXmlData(
        rootOf(R"(<cash_notify><records><row ccy_code="USD" balance="11"/></records></cash_notify>)"));
    EXPECT_EQ(cash.records()->at(1)->balance(), "10");
    EXPECT_EQ(cash.currenyMap().at("USD")->balance(), "10");
}

TEST_F(TradeOrderReplyTest, CurrencyBalancesAndRates) {
    KQCurrencyRes currencies;
    EXPECT_EQ(currencies.list(), std::nullopt);
    currencies.parseXmlData(rootOf(R"(<currency_response msgnum="180"><result>1</result><records>
        <row ccy_code="HKD" balance="1" frozen_bal="2" gf_fetch_balance_t="3"/><row ccy_code="USD" frozen_balance="4"/>
        </records></currency_response>)"));
    ASSERT_TRUE(currencies.list());
    ASSERT_EQ(currencies.list()->size(), 2u);
    // frozen_bal and frozen_balance are separate attributes. Each row sends one of them, and the
    // other must stay unset.
    EXPECT_EQ(currencies.list()->at(0)->frozen_bal(), "2");
    EXPECT_EQ(currencies.list()->at(0)->frozen_balance(), std::nullopt);
    EXPECT_EQ(currencies.list()->at(0)->gf_fetch_balance_t(), "3");
    EXPECT_EQ(currencies.list()->at(1)->frozen_balance(), "4");
    EXPECT_EQ(currencies.list()->at(1)->frozen_bal(), std::nullopt);

    ResQueryFundingcurrency rates;
    rates.parseXmlData(rootOf(R"(<query_dd_response msgnum="181"><result>1</result><exrate>
        <row base_ccy="HKD" fore_ccy="USD" value="7.8"/>
        <row base_ccy="HKD" fore_ccy="CNY" value="0.92"/>
        <row base_ccy="CNY" fore_ccy="HKD" value="1.09"/>
        <row base_ccy="USD" fore_ccy="HKD" value="0.128"/>
        <row base_ccy="HKD" fore_ccy="JPY"/>
        <row base_ccy="hkd" fore_ccy="EUR" value="8.5"/>
        </exrate><records><row base_ccy="HKD" fore_ccy="GBP" value="9.9"/></records></query_dd_response>)"));
    ASSERT_TRUE(rates.records());
    // The rows come from "exrate"; the GBP row under "records" is not among them. Rows without a
    // value or with a lower-case base currency are still listed.
    EXPECT_EQ(rates.records()->size(), 6u);
    EXPECT_EQ(rates.records()->at(0)->forevalue(), "7.8");
    // USD has the 7.8 of the row with base HKD, while CNY has the 1.09 of the row with base CNY
    // and not 0.92. The rate 0.128 for USD is not used, and neither JPY, which has no value, nor
    // EUR, whose base is written hkd, gets an entry.
    EXPECT_EQ(rates.ccyMap(),
              (std::optional<ResQueryFundingcurrency::RateMap>{{{"USD", "7.8"}, {"CNY", "1.09"}}}));
    rates.clearLists();
    EXPECT_TRUE(rates.records()->empty());
    EXPECT_EQ(rates.ccyMap()->size(), 2u);  // the last rates stay known
    rates.parseXmlData(rootOf(R"(<query_dd_response><result>1</result></query_dd_response>)"));
    EXPECT_TRUE(rates.records()->empty());
    // A reply with result 1 and no "exrate" empties the map as well, which clearLists() did not
    // do.
    EXPECT_TRUE(rates.ccyMap()->empty());
}

}  // namespace
}  // namespace kq
