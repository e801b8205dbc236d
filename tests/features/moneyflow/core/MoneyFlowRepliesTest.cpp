#include "features/moneyflow/core/RequestIndustryMF.h"
#include "features/moneyflow/core/RequestStockMF.h"
#include "features/moneyflow/core/ResponseIndustryMF.h"
#include "features/moneyflow/core/ResponseStockMF.h"

#include "HttpTestEnvironment.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kq {
namespace {

using nlohmann::json;

class MoneyFlowRequestTest : public test::HttpTestEnvironment {};

TEST_F(MoneyFlowRequestTest, BodiesSendEmptyTextsForNullFieldsAndFixedCounts) {
    const RequestStockMF nulls(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(nulls.requestParamsDic(),
              json({{"code", ""}, {"sortid", ""}, {"asc", ""}, {"start", ""}, {"count", "20"}}));
    const RequestStockMF page("E00700,E00005", "102", "0", "20");
    EXPECT_EQ(
        page.requestParamsDic(),
        json({{"code", "E00700,E00005"}, {"sortid", "102"}, {"asc", "0"}, {"start", "20"}, {"count", "20"}}));
    const RequestIndustryMF noCount("E", "205", "1", "0", std::nullopt);
    EXPECT_EQ(noCount.requestParamsDic()["count"], "10");
    EXPECT_EQ(noCount.requestParamsDic()["asc"], "1");
    const RequestIndustryMF counted(std::nullopt, std::nullopt, std::nullopt, std::nullopt, "40");
    EXPECT_EQ(counted.requestParamsDic(),
              json({{"code", ""}, {"sortid", ""}, {"asc", ""}, {"start", ""}, {"count", "40"}}));
}

TEST_F(MoneyFlowRequestTest, StocksGoToTheF10FamilyAndIndustriesToTheMainOne) {
    ResponseServersDomain::Hosts hosts;
    hosts.mainApiHost = "api.prod.test";
    hosts.mainApiTestHost = "api.uat.test";
    ResponseServersDomain::setHosts(hosts);
    const RequestStockMF stocks("E", "102", "0", "0");
    const RequestIndustryMF industries("E", "205", "0", "0", "10");
    // The F10 family has no address of its own and falls back to the main plain one.
    EXPECT_EQ(stocks.requestUrl(), "http://api.prod.test/kthapp/price/StockMF");
    EXPECT_EQ(industries.requestUrl(), "https://api.prod.test/kthapp/price/industryMF");
    ResponseServersDomain::setTestEnvironment(true);
    EXPECT_EQ(stocks.requestUrl(), "https://api.uat.test/kthapp/price/StockMF");
    EXPECT_EQ(stocks.postRequestURL().rfind("https://api.uat.test/kthapp/price/StockMF?", 0), 0u);
}

struct ReplyCase {
    const char* name;
    const char* body;  // JSON text, or "" for no reply at all
    int32_t result;
    const char* msg;
    bool hasData;
    size_t rows;
};

const ReplyCase kStockReplyCases[] = {
    {"no reply", "", 0, "加载失败", false, 0},
    {"not an object", "[1,2,3]", 0, "加载失败", false, 0},
    {"failure with its message", R"({"result":0,"msg":"服务繁忙"})", 0, "服务繁忙", false, 0},
    {"failure without a message", R"({"result":"0","msg":""})", 0, "请求超时", false, 0},
    {"success without data", R"({"result":1,"msg":""})", 1, "", false, 0},
    {"data a list of numbers", R"({"result":1,"data":[1,2,3]})", 1, "", false, 0},
    {"data a text", R"({"result":1,"data":"list"})", 1, "", false, 0},
    {"list not an array", R"({"result":1,"data":{"list":{"Code":"E00700"}}})", 1, "", true, 0},
    {"empty list", R"({"result":1,"data":{"list":[]}})", 1, "", true, 0},
    {"elements not objects", R"({"result":1,"data":{"list":[1,"x",null,[],{"Code":"E1"}]}})", 1, "", true, 1},
    {"result as text", R"({"result":"1","data":{"list":[{},{}]},"extra":5})", 1, "", true, 2},
    // What the client's parser makes of a number out of range: no reply.
    {"a number out of range", R"({"result":1,"data":{"list":[{"Code":1e400}]}})", 0, "加载失败", false, 0},
};

TEST(MoneyFlowReplyTest, StockRepliesFromACaseTable) {
    for (const auto& c : kStockReplyCases) {
        json dic = *c.body ? json::parse(c.body, nullptr, false) : json();
        if (dic.is_discarded()) dic = json();
        const auto reply = Response::objectWithDic<ResponseStockMF>(dic);
        EXPECT_EQ(reply->result(), c.result) << c.name;
        EXPECT_EQ(reply->msg(), c.msg) << c.name;
        EXPECT_EQ(reply->data() != nullptr, c.hasData) << c.name;
        EXPECT_EQ(reply->data() ? reply->data()->list.size() : 0u, c.rows) << c.name;
        const auto industries = Response::objectWithDic<ResponseIndustryMF>(dic);
        EXPECT_EQ(industries->data() != nullptr, c.hasData) << c.name;
        EXPECT_EQ(industries->data() ? industries->data()->list.size() : 0u, c.rows) << c.name;
    }
}

TEST(MoneyFlowReplyTest, RowsTakeExactKeysAndTextsOnly) {
    const auto reply = Response::objectWithDic<ResponseStockMF>(json::parse(R"({"result":1,"data":{"list":[
        {"Code":"E00700","Name":"腾讯","NetInFlow":"1.2亿","netinflow":"x","Turnover":123,"MainNetinflow":1.5,
         "RetailNetinflow":true,"Day3Netinflow":null,"Day5Chgper":{"a":1},"Day20Chgper":-1.25e3}]}})"));
    ASSERT_TRUE(reply->data());
    ASSERT_EQ(reply->data()->list.size(), 1u);
    const StockMFList& row = reply->data()->list[0];
    EXPECT_EQ(row.Code, "E00700");
    EXPECT_EQ(row.Name, "腾讯");
    EXPECT_EQ(row.NetInFlow, "1.2亿");
    // Numbers become their text; flags, nulls, objects and numbers out of range nothing.
    EXPECT_EQ(row.Turnover, "123");
    EXPECT_EQ(row.MainNetinflow, "1.5");
    EXPECT_EQ(row.RetailNetinflow, "");
    EXPECT_EQ(row.Day3Netinflow, "");
    EXPECT_EQ(row.Day5Chgper, "");
    EXPECT_EQ(row.Day20Chgper, "-1250.0");
    EXPECT_EQ(row.Day3Chgper, "");

    const auto industry =
        Response::objectWithDic<ResponseIndustryMF>(json::parse(R"({"result":1,"data":{"list":[
        {"Code":"101","Name":"科技","netinflow":"1","NETINFLOW":"2","NetinflowRate":"12.5","IndustryLedName":"甲"}]}})"));
    ASSERT_EQ(industry->data()->list.size(), 1u);
    const IndustryMFListModel& model = industry->data()->list[0];
    EXPECT_EQ(model.Code, "101");
    EXPECT_EQ(model.Netinflow, "");
    EXPECT_EQ(model.NetinflowRate, "12.5");
    EXPECT_EQ(model.IndustryLedName, "甲");
    EXPECT_EQ(model.IndustryLedCode, "");
}

}  // namespace
}  // namespace kq
