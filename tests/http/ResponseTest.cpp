/*
 * Checks how Response and ResponseServersDomain read JSON replies: which result, message and
 * fields come out when values are missing, null or of another type, and how numbers and text
 * become 32-bit integers. Replies are built through objectWithDic and read back through their
 * accessors. Tables of JSON text hold most cases, and the text is printed with a failure to
 * identify the row.
 */
#include <gtest/gtest.h>

#include "http/Response.h"
#include "http/ResponseServersDomain.h"

#include <string>
#include <vector>

namespace {

using kq::Response;
using kq::ResponseServersDomain;

TEST(ResponseTest, ReadsResultAndMessage) {
    struct Case {
        const char* reply;  // JSON text; "" stands for no reply at all
        int32_t result;
        std::string msg;
    };
    // An absent, empty or null msg is replaced by the timeout text unless result is 1, where it
    // stays empty. An empty object or a reply that is no object gets the loading failure text
    // instead. A null result reads as the smallest 32-bit value, while a missing one reads as 0.
    // Text is read up to the first character that is no digit, so "12abc" gives 12.
    const std::vector<Case> cases = {
        {R"({"result":1})", 1, ""},
        {R"({"result":1,"msg":"ok"})", 1, "ok"},
        {R"({"result":0})", 0, "请求超时"},
        {R"({"result":0,"msg":""})", 0, "请求超时"},
        {R"({"result":"-1000","msg":"登录已失效"})", -1000, "登录已失效"},
        {R"({"result":-1000,"msg":null})", -1000, "请求超时"},
        {R"({"result":null})", std::numeric_limits<int32_t>::min(), "请求超时"},
        {R"({"msg":"x"})", 0, "x"},
        {R"({"result":"12abc"})", 12, "请求超时"},
        {R"({"result":" +3"})", 3, "请求超时"},
        {R"({"result":2.9})", 2, "请求超时"},
        {R"({"result":99999999999})", std::numeric_limits<int32_t>::max(), "请求超时"},
        {R"({})", 0, "加载失败"},
        {R"([1,2])", 0, "加载失败"},
        {R"("text")", 0, "加载失败"},
        {"", 0, "加载失败"},
    };
    for (const auto& c : cases) {
        // parse() throws on empty text, so the row without a reply is passed as a null JSON value.
        const nlohmann::json dic = *c.reply ? nlohmann::json::parse(c.reply) : nlohmann::json();
        const auto reply = Response::objectWithDic<Response>(dic);
        EXPECT_EQ(reply->result(), c.result) << c.reply;
        EXPECT_EQ(reply->msg(), c.msg) << c.reply;
    }
}

// Whole parts within 32 bits pass as they are; beyond them, of any source, the value clamps toward its sign.
TEST(ResponseTest, IntValueAtThe32BitBounds) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Fractions are cut toward zero, so 2147483646.5 gives kMax - 1 and -0.9 gives 0. An integer
    // too large for 64 bits is parsed by the JSON library as floating point, which makes
    // 33914900065006561424 test another path than 18446744073709551615. Leading zeros in text do
    // not count toward overflow, and an array reads as 0.
    const struct {
        const char* value;  // JSON text
        int32_t expected;
    } cases[] = {
        {"2147483647", kMax},
        {"2147483648", kMax},
        {"-2147483648", kMin},
        {"-2147483649", kMin},
        {"18446744073709551615", kMax},
        {"-9223372036854775808", kMin},
        {"2147483647.9", kMax},
        {"2147483646.5", kMax - 1},
        {"2147483648.0", kMax},
        {"-2147483648.9", kMin},
        {"-2147483647.5", kMin + 1},
        {"-2147483649.0", kMin},
        {"-0.9", 0},
        {"1e308", kMax},
        {"-1e308", kMin},
        {"33914900065006561424", kMax},
        {R"("2147483647")", kMax},
        {R"("2147483648")", kMax},
        {R"("-2147483647")", kMin + 1},
        {R"("-99999999999999999999999")", kMin},
        {R"("00000000000000000000042")", 42},
        {"true", 1},
        {"[1]", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Response::intValue(nlohmann::json::parse(c.value)), c.expected) << c.value;
    }
}

TEST(ResponseTest, ReinitClears) {
    auto reply = Response::objectWithDic<Response>(nlohmann::json{{"result", 5}, {"msg", "m"}});
    // After this the message is truly empty, not the fallback text that a parsed reply with result
    // 0 would carry.
    reply->reinit();
    EXPECT_EQ(reply->result(), 0);
    EXPECT_EQ(reply->msg(), "");
}

TEST(ResponseServersDomainReplyTest, ReadsTheListUnderData) {
    // Once data has content, a null, empty or missing text field becomes an empty string, and a
    // number given as text, such as "3", is converted.
    const auto reply = Response::objectWithDic<ResponseServersDomain>(nlohmann::json::parse(R"({
        "result": 1,
        "data": {"price_server": "p", "news_server": null, "f10_server": "", "mainsvr": "m",
                 "ggt": "3", "showloginPage": 1}})"));
    EXPECT_EQ(reply->result(), 1);
    EXPECT_EQ(reply->priceServers(), "p");
    EXPECT_EQ(reply->newsServers(), "");
    EXPECT_EQ(reply->f10Servers(), "");
    EXPECT_EQ(reply->gateServers(), "");  // missing
    EXPECT_EQ(reply->mainServers(), "m");
    EXPECT_EQ(reply->ggt(), 3);
    EXPECT_EQ(reply->showloginPage(), 1);
}

// Here the text fields stay nullopt, which lets a caller tell a reply without a usable list from
// one whose entries are blank.
TEST(ResponseServersDomainReplyTest, DataThatIsEmptyOrNoObjectLeavesTheFields) {
    for (const char* text : {R"({"result":1,"data":{}})", R"({"result":1,"data":[1]})",
                             R"({"result":1,"data":"x"})", R"({"result":1})"}) {
        const auto reply = Response::objectWithDic<ResponseServersDomain>(nlohmann::json::parse(text));
        EXPECT_EQ(reply->priceServers(), std::nullopt) << text;
        EXPECT_EQ(reply->mainServers(), std::nullopt) << text;
        EXPECT_EQ(reply->ggt(), 0) << text;
        EXPECT_EQ(reply->showloginPage(), 0) << text;
    }
    const auto numeric = Response::objectWithDic<ResponseServersDomain>(
        nlohmann::json::parse(R"({"result":1,"data":{"ggt":7,"showloginPage":null}})"));
    EXPECT_EQ(numeric->ggt(), 7);
    // A null number in the list reads as 0, unlike a null result, which reads as the smallest
    // 32-bit value.
    EXPECT_EQ(numeric->showloginPage(), 0);
}

}  // namespace
