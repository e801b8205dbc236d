/*
 * Pins how alarm settings travel to and from the server: the JSON that is written, the records and
 * replies that are read, and the query URLs. Writing is strict and compared as exact text, while
 * reading accepts loose input and falls back to defaults. The reply tests reuse one object for
 * several replies, so they also show that values of an earlier reply do not linger.
 */
#include "features/pricealert/core/RequestAlarmStocksList.h"
#include "features/pricealert/core/RequestSetStockAlarmInfo.h"
#include "features/pricealert/core/RequestStockAlarmInfo.h"
#include "features/pricealert/core/ResponseAlarmStocksList.h"
#include "features/pricealert/core/ResponseSetStockAlarmInfo.h"
#include "features/pricealert/core/ResponseStockAlarmInfo.h"
#include "features/pricealert/core/StockAlarmInfo.h"

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

// The wire form, written by hand: every value text, prices with four decimals (keys in the order the JSON
// library writes an object).
TEST(StockAlarmInfoTest, WireFormIsTextWithFourDecimals) {
    struct Case {
        StockAlarmInfo info;
        const char* wire;
    };
    // The initializers run code, hi, lo, zdf, notice, weixin. Signs are kept, as in -2 becoming
    // "-2", and a default record still writes its members in full, with zero prices as "0.0000".
    const Case cases[] = {
        {{"E00700", 12.5f, 10.0f, 5.0f, 0, 0},
         R"({"code":"E00700","notice":"0","price":{"hi":"12.5000","lo":"10.0000","zdf":"5.0000"},"weixin":"0"})"},
        {{"A600000", 0.0f, 0.05f, 3.25f, 1, -2},
         R"({"code":"A600000","notice":"1","price":{"hi":"0.0000","lo":"0.0500","zdf":"3.2500"},"weixin":"-2"})"},
        {{"E00001", 0.0f, 0.0f, -3.0f, 0, 0},
         R"({"code":"E00001","notice":"0","price":{"hi":"0.0000","lo":"0.0000","zdf":"-3.0000"},"weixin":"0"})"},
        {{}, R"({"code":"","notice":"0","price":{"hi":"0.0000","lo":"0.0000","zdf":"0.0000"},"weixin":"0"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.info.getParamicDic().dump(), c.wire);
    }
    RequestSetStockAlarmInfo update;
    update.setM_alarmInfo(cases[0].info);
    // The update request wraps the same record under "data", so its wire text can be reused
    // unchanged.
    EXPECT_EQ(update.requestParamsDic().dump(), std::string(R"({"data":)") + cases[0].wire + "}");
}

TEST(StockAlarmInfoTest, ServerRecordReadsLooselyAndNeverFails) {
    struct Case {
        const char* label;
        const char* dic;
        StockAlarmInfo expected;
    };
    // A member that is missing, null or of the wrong type takes its default without spoiling its
    // neighbours: with "lo":"x" beside "zdf":"3", only lo falls to 0. Number texts must be valid
    // as a whole, so "12abc" gives 0 and not 12. The same goes for values too large for their
    // type, such as "1e999" for a float.
    const Case cases[] = {
        {"texts",
         R"({"code":"E00700","price":{"hi":"12.5000","lo":"10.0000","zdf":"5.0000"},"notice":"1","weixin":"0"})",
         {"E00700", 12.5f, 10.0f, 5.0f, 1, 0}},
        {"numbers",
         R"({"code":"E00700","price":{"hi":12.5,"lo":10,"zdf":-5},"notice":1,"weixin":2})",
         {"E00700", 12.5f, 10.0f, -5.0f, 1, 2}},
        {"no price", R"({"code":"E00700","notice":"1"})", {"E00700", 0, 0, 0, 1, 0}},
        {"empty price", R"({"code":"E00700","price":{}})", {"E00700", 0, 0, 0, 0, 0}},
        {"price not an object", R"({"code":"E00700","price":"12.5"})", {"E00700", 0, 0, 0, 0, 0}},
        {"price an array", R"({"code":"E00700","price":[1,2,3]})", {"E00700", 0, 0, 0, 0, 0}},
        {"one price member", R"({"price":{"lo":"9.8"}})", {"", 0, 9.8f, 0, 0, 0}},
        {"null members",
         R"({"code":null,"price":{"hi":null,"lo":"x","zdf":"3"},"notice":null,"weixin":null})",
         {"", 0, 0, 3.0f, 0, 0}},
        {"empty code", R"({"code":""})", {}},
        {"code a number", R"({"code":700})", {}},
        {"not numbers", R"({"price":{"hi":"12abc","lo":true,"zdf":"1e999"},"notice":"9999999999"})", {}},
        {"not an object", R"([1,2])", {}},
        {"null", "null", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StockAlarmInfo::initWithDic(json::parse(c.dic)), c.expected) << c.label;
    }
}

TEST(StockAlarmInfoTest, RepliesReadTheirDataAndKeepDefaultsOtherwise) {
    ResponseStockAlarmInfo query;
    query.initWithDic(json::parse(R"({"result":1,"msg":"","data":{"code":"E00700","price":{"hi":"12.5"}}})"));
    EXPECT_EQ(query.result(), 1);
    EXPECT_EQ(query.m_alarmInfo(), StockAlarmInfo("E00700", 12.5f, 0, 0, 0, 0));
    // The same object read E00700 just before; a reply without data must bring the record back to
    // its defaults.
    query.initWithDic(json::parse(R"({"result":1})"));
    EXPECT_EQ(query.m_alarmInfo(), StockAlarmInfo());

    ResponseSetStockAlarmInfo update;
    update.initWithDic(json::parse(R"({"result":1,"msg":""})"));
    EXPECT_EQ(update.result(), 1);
    EXPECT_EQ(update.m_chkCode(), "");
    update.initWithDic(json::parse(R"({"result":1,"data":{"chk_code":"c7"}})"));
    EXPECT_EQ(update.m_chkCode(), "c7");

    ResponseAlarmStocksList list;
    list.initWithDic(
        json::parse(R"({"result":1,"data":{"uid":"demo","chk_code":null,"list":[{"code":"E1"}]}})"));
    EXPECT_EQ(list.m_uid(), "demo");
    EXPECT_EQ(list.m_chk_code(), "");
    EXPECT_EQ(list.m_items(), json::parse(R"([{"code":"E1"}])"));
    // A uid that is a number is not turned into text, and a list that is an object is not taken as
    // a single item. Both fall back to empty, replacing "demo" and the one item read before.
    list.initWithDic(json::parse(R"({"result":1,"data":{"uid":7,"list":{"code":"E1"}}})"));
    EXPECT_EQ(list.m_uid(), "");
    EXPECT_EQ(list.m_items(), json::array());
}

TEST(StockAlarmInfoTest, QueriesCarryTheirOwnParameterEvenWhenEmpty) {
    RequestStockAlarmInfo query;
    EXPECT_EQ(query.requestParamsDic().dump(), R"({"code":""})");
    EXPECT_TRUE(query.requestUrl().ends_with("/kthapp/tips/query"));
    // The ampersand after the equals sign shows that the empty code is still sent and that another
    // parameter follows it.
    EXPECT_NE(query.getRequestURL().find("code=&"), std::string::npos) << query.getRequestURL();
    query.setM_itemcode("E00700");
    EXPECT_NE(query.getRequestURL().find("code=E00700"), std::string::npos);

    RequestAlarmStocksList list;
    EXPECT_EQ(list.requestParamsDic().dump(), R"({"chk_code":""})");
    EXPECT_TRUE(list.requestUrl().ends_with("/kthapp/tips/list"));
    list.setM_chkCode("a b");
    // Names are escaped as well as values: the underscore becomes %5F, and the space becomes %20
    // rather than a plus sign.
    EXPECT_NE(list.getRequestURL().find("chk%5Fcode=a%20b"), std::string::npos) << list.getRequestURL();
}

}  // namespace
}  // namespace kq
