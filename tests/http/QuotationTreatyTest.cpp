/*
 * Checks both ends of the quotation treaty exchange without a network: the JSON body built from
 * the request's arguments, and which replies count as carrying packages.
 */
#include <gtest/gtest.h>

#include "http/RequestUQBind.h"
#include "http/ResponseUQBind.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using kq::RequestUQBind;
using kq::ResponseUQBind;
using nlohmann::json;

TEST(QuotationTreatyTest, BodySendsTheOperationAsANumberAndTheSourceAlways) {
    const RequestUQBind request(std::string("ABC"), std::nullopt, std::string(), 3);
    const json body = request.requestParamsDic();
    // A missing argument and an empty one both go out as an empty string, so the keys are present
    // either way.
    EXPECT_EQ(body,
              (json{{"org", "ABC"}, {"quotatioId", ""}, {"tradeId", ""}, {"source", "Mac"}, {"operate", 3}}));
    // Equality alone would accept a signed or floating 3, hence the separate check of the type.
    EXPECT_TRUE(body.at("operate").is_number_unsigned());
    EXPECT_NE(request.requestUrl().find("/kthapp/userservice/quotationsigntreaty"), std::string::npos);
}

TEST(QuotationTreatyTest, PackagesKeepTheWholeReplyOnlyWhenDataCarriesThem) {
    struct Case {
        const char* reply;
        bool kept;
        int result;
    };
    // What counts is that data is an object with a pkg key: a null pkg is kept, while data holding
    // the text "pkg" is not.
    const std::vector<Case> cases{
        {R"({"result":1,"msg":"","data":{"pkg":[{"id":30000,"date":"2027-01-01"}]}})", true, 1},
        {R"({"result":0,"msg":"x","data":{"pkg":null}})", true, 0},
        {R"({"result":1,"msg":"","data":{}})", false, 1},
        {R"({"result":1,"msg":"","data":null})", false, 1},
        {R"({"result":1,"msg":"","data":"pkg"})", false, 1},
        {R"([1,2])", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const json dic = json::parse(c.reply);
        const auto reply = kq::Response::objectWithDic<ResponseUQBind>(dic);
        EXPECT_EQ(reply->result(), c.result);
        EXPECT_EQ(reply->pkgService().has_value(), c.kept);
        if (c.kept) {
            EXPECT_EQ(*reply->pkgService(), dic);
        }
    }
}

}  // namespace
