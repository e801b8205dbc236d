/*
 * Checks what the phone-binding requests put in their bodies and what their replies are read as,
 * without a server. Requests are built directly and their parameter objects inspected; for
 * RequestBindMobile that means decrypting the single "key" member back to the inner object.
 * Replies are made from literal JSON through Response::objectWithDic. The fixture signs in "u-42",
 * which the tests then expect in the inner object and in the URL.
 */
#include "features/account/core/RequestBindMobile.h"
#include "features/account/core/RequestGetCaptcheCode.h"
#include "features/account/core/RequestPhoneMessage.h"
#include "features/account/core/ResponseBindMobile.h"
#include "features/account/core/ResponseGetCaptcheCode.h"

#include "AccountPeerTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using nlohmann::json;

class BindPhoneRequestsTest : public test::HttpTestEnvironment {
protected:
    // The base set-up runs first, then the uid is set, because the requests read the signed-in
    // user rather than taking a uid argument.
    void SetUp() override {
        HttpTestEnvironment::SetUp();
        user().setUid("u-42");
    }
};

TEST_F(BindPhoneRequestsTest, InnerObjectHasNineMembersOrTenWithThePassword) {
    // With all five arguments absent the members must still be there as empty strings, not be
    // dropped or sent as null.
    RequestBindMobile request(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    json inner = request.needSecurityString();
    EXPECT_EQ(inner.size(), 9u);
    EXPECT_FALSE(inner.contains("new_pwd"));
    for (const char* key :
         {"uid", "method", "old", "_new", "verify_code", "keycode", "captchecode", "outuid", "smstype"}) {
        ASSERT_TRUE(inner.contains(key)) << key;
        EXPECT_TRUE(inner[key].is_string()) << key;
    }
    EXPECT_EQ(inner["method"], "");
    EXPECT_EQ(inner["_new"], "");
    EXPECT_EQ(inner["old"], "");
    EXPECT_EQ(inner["smstype"], "local");
    EXPECT_EQ(inner["uid"], "u-42");
    // The flag is read when the object is built, so the same request gains new_pwd, its tenth
    // member, on the next call.
    request.setIsCheck(true);
    inner = request.needSecurityString();
    EXPECT_EQ(inner.size(), 10u);
    EXPECT_EQ(inner["new_pwd"], "");
}

TEST_F(BindPhoneRequestsTest, KeyDecryptsToThePrettyPrintedInnerObject) {
    RequestBindMobile request(std::string("sendCode"), std::string("ab12"), std::string("13912345678"),
                              std::string("9"), std::string("x"));
    // The encrypted text is the only member sent; the phone number and codes appear nowhere else
    // in the body.
    const json body = request.requestParamsDic();
    ASSERT_EQ(body.size(), 1u);
    ASSERT_TRUE(body["key"].is_string());
    const std::string key(SecurityUtil::kDefaultFieldKey);
    const auto plain = SecurityUtil::decryptAES128Data(body["key"].get<std::string>(), key, key);
    ASSERT_TRUE(plain);
    EXPECT_EQ(*plain, request.securityText());
    // A compact dump would hold no line break, since JSON escapes those inside strings. Finding
    // one shows that the indented form is what gets encrypted.
    EXPECT_NE(plain->find('\n'), std::string::npos);
    const json inner = json::parse(*plain);
    EXPECT_EQ(inner["_new"], "13912345678");
    EXPECT_EQ(inner["captchecode"], "ab12");
    EXPECT_EQ(inner["outuid"], "x");
    EXPECT_NE(request.postRequestURL().find("/kthapp/SendMsgService/BindPhone?"), std::string::npos);
    EXPECT_NE(request.postRequestURL().find("uid=u-42"), std::string::npos);
}

TEST_F(BindPhoneRequestsTest, PlainBodiesSendTextForNumbersAndFlags) {
    RequestGetCaptcheCode captcha;
    captcha.setRequestType(RequestGetCaptcheCode::kTypeBindPhone);
    const json captchaBody = captcha.requestParamsDic();
    // The type goes out as the text "2", not as a number. Comparing with a string would fail on a
    // JSON number.
    EXPECT_EQ(captchaBody["requestType"], "2");
    EXPECT_TRUE(captchaBody["keycode"].is_string());
    EXPECT_EQ(captchaBody.size(), 2u);

    // An absent action and an empty one differ from a given one: the empty string here becomes
    // "sendCode", while "check" below is kept.
    const RequestPhoneMessage message(std::nullopt, std::nullopt, std::string());
    EXPECT_EQ(message.requestParamsDic(), (json{{"phoneNumber", ""},
                                                {"verifyCode", ""},
                                                {"action", "sendCode"},
                                                {"isVerify", "false"},
                                                {"msgContent", ""}}));
    const RequestPhoneMessage other(std::string("5"), std::string("1"), std::string("check"));
    EXPECT_EQ(other.requestParamsDic()["action"], "check");
}

// Replies: (JSON, captcha imgUrl, bind outUid); "-" for none.
struct ReplyCase {
    const char* dic;
    const char* imgUrl;
    const char* outUid;
    // Expected result code; 0 when the reply has no result or is not an object.
    int result;
};

TEST_F(BindPhoneRequestsTest, RepliesReadTheAddressAndTheOtherAccount) {
    // For -491 the other account is read from data.outuid, and only when data is an object holding
    // that member. A null or a number there gives an empty string, a missing member gives none.
    // The image address is msg when result is 1: null or an object becomes empty, and any other
    // result in the table gives none.
    const ReplyCase cases[] = {
        {R"({"result":1,"msg":"https://h/p.png"})", "https://h/p.png", "-", 1},
        {R"({"result":1,"msg":null})", "", "-", 1},
        {R"({"result":0,"msg":"bad"})", "-", "-", 0},
        {R"({"result":-491,"msg":"","data":{"outuid":"o1"}})", "-", "o1", -491},
        {R"({"result":-491,"data":{}})", "-", "-", -491},
        {R"({"result":-491,"data":[{"outuid":"o1"}]})", "-", "-", -491},
        {R"({"result":-491,"data":"o1"})", "-", "-", -491},
        {R"({"result":-491,"data":{"outuid":null}})", "-", "", -491},
        {R"({"result":-491,"data":{"outuid":7}})", "-", "", -491},
        {R"({"result":1,"msg":{"a":1}})", "", "-", 1},
        {R"([1,2])", "-", "-", 0},
        {R"({})", "-", "-", 0},
        {"null", "-", "-", 0},
    };
    for (const auto& c : cases) {
        const json dic = json::parse(c.dic);
        const auto captcha = Response::objectWithDic<ResponseGetCaptcheCode>(dic);
        const auto bind = Response::objectWithDic<ResponseBindMobile>(dic);
        // "-" stands in for nullopt, so an absent value and an empty one stay apart in the
        // comparison.
        EXPECT_EQ(captcha->imgUrl().value_or("-"), c.imgUrl) << c.dic;
        EXPECT_EQ(bind->outUid().value_or("-"), c.outUid) << c.dic;
        EXPECT_EQ(bind->result(), c.result) << c.dic;
        // Any result other than 1 must carry a message, so the row with -491 and an empty msg
        // expects a text to be filled in.
        EXPECT_FALSE(bind->msg().empty() && bind->result() != 1) << c.dic;
    }
}

}  // namespace
}  // namespace kq
