#include <gtest/gtest.h>

#include "HttpTestEnvironment.h"
#include "features/login/core/RequestLogin.h"
#include "features/login/core/RequestThirdLogin.h"
#include "features/login/core/ResponseLogin.h"
#include "features/login/core/ResponseThirdLogin.h"
#include "foundation/Tools.h"
#include "foundation/VEZServicePackage.h"

#include <limits>
#include <optional>
#include <string>

namespace {

using kq::LoginReplyFields;
using kq::RequestLogin;
using kq::RequestThirdLogin;
using kq::ResponseAnonymousLogin;
using kq::ResponseLogin;
using kq::ResponseThirdLogin;
using nlohmann::json;

constexpr int32_t kNullInt = std::numeric_limits<int32_t>::min();

json successWith(json passport) {
    return json{{"result", 1},
                {"msg", ""},
                {"data",
                 {{"session", "s-1"}, {"uid", "u-1"}, {"profile", {{"unn", "Nick"}, {"head_url", "h"}}},
                  {"passport", std::move(passport)}}}};
}

ResponseLogin read(const json& reply) {
    ResponseLogin record;
    record.initWithDic(reply);
    return record;
}

struct IntCase {
    const char* name;
    json passport;
    int32_t mobileVerified;
};

class IntLeafTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntLeafTest, ReadsNullMissingNumberAndText) {
    const auto record = read(successWith(GetParam().passport));
    EXPECT_EQ(record.fields().mobileVerified, GetParam().mobileVerified) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Records, IntLeafTest,
                         ::testing::Values(IntCase{"null", json{{"ph_verified", nullptr}}, kNullInt},
                                           IntCase{"missing", json::object(), 0},
                                           IntCase{"text", json{{"ph_verified", "1"}}, 1},
                                           IntCase{"number", json{{"ph_verified", 1}}, 1},
                                           IntCase{"text without number", json{{"ph_verified", "x"}}, 0}));

TEST(LoginRecords, TextLeafNullIsEmptyAndMissingIsUnset) {
    EXPECT_EQ(read(successWith(json{{"mail", nullptr}})).fields().mail, std::optional<std::string>(""));
    EXPECT_EQ(read(successWith(json::object())).fields().mail, std::nullopt);
    EXPECT_EQ(read(successWith(json{{"mail", "a@b"}})).fields().mail, std::optional<std::string>("a@b"));
}

TEST(LoginRecords, NullBoundEntryIsSkippedAndEachKindKeepsItsOwnPair) {
    const auto record = read(successWith(
        json{{"_3rd_bind", {{"wb", nullptr}, {"fb", {{"uid", "fb-id"}, {"unn", "fb-name"}}}, {"qq", "text"}}}}));
    const LoginReplyFields& fields = record.fields();
    EXPECT_EQ(fields.wb, LoginReplyFields::Bound{});
    EXPECT_EQ(fields.fb.uid, std::optional<std::string>("fb-id"));
    EXPECT_EQ(fields.fb.nick, std::optional<std::string>("fb-name"));
    EXPECT_EQ(fields.qq, LoginReplyFields::Bound{});
}

TEST(LoginRecords, FailedResultReadsNothingMore) {
    json reply = successWith(json{{"un", "x"}});
    reply["result"] = 0;
    const auto record = read(reply);
    EXPECT_EQ(record.result(), 0);
    EXPECT_EQ(record.session(), std::nullopt);
    EXPECT_EQ(record.userId(), std::nullopt);
    EXPECT_EQ(record.msg(), "请求超时");
}

TEST(LoginRecords, AbsentReplyIsLoadFailure) {
    const auto record = read(json());
    EXPECT_EQ(record.result(), 0);
    EXPECT_EQ(record.msg(), "加载失败");
    EXPECT_EQ(record.fields(), LoginReplyFields{});
}

TEST(LoginRecords, NestedObjectOfWrongTypeHidesItsFields) {
    json reply = successWith(json::array());
    reply["data"]["profile"] = "text";
    const auto record = read(reply);
    EXPECT_EQ(record.session(), std::optional<std::string>("s-1"));
    EXPECT_EQ(record.fields().unn, std::nullopt);
    EXPECT_EQ(record.fields().un, std::nullopt);
}

TEST(LoginRecords, AnonymousKeepsItsSessionWhateverTheResult) {
    ResponseAnonymousLogin failed;
    failed.initWithDic(json{{"result", 0}, {"msg", "no"}, {"data", {{"session", "anon"}}}});
    EXPECT_EQ(failed.result(), 0);
    EXPECT_EQ(failed.session(), std::optional<std::string>("anon"));
    ResponseAnonymousLogin noData;
    noData.initWithDic(json{{"result", 1}, {"msg", ""}});
    EXPECT_EQ(noData.session(), std::nullopt);
}

class LoginRequests : public kq::test::HttpTestEnvironment {};

TEST_F(LoginRequests, AccountRequestSendsUnsetPasswordAsEmpty) {
    const RequestLogin request("alice", std::nullopt);
    EXPECT_EQ(request.requestParamsDic(), (json{{"userName", "alice"}, {"password", ""}}));
    EXPECT_NE(request.requestUrl().find("/kthapp/login/base-login"), std::string::npos);
}

TEST_F(LoginRequests, ThirdRequestSendsUnsetTokenAndUnionAsEmpty) {
    const RequestThirdLogin request(std::string("qq"), std::string("id"), std::nullopt);
    EXPECT_EQ(request.requestParamsDic(),
              (json{{"_3rd_type", "qq"}, {"_3rd_uid", "id"}, {"_3rd_token", ""}, {"unionid", ""}}));
}

TEST(LoginRecords, ThirdReplyPackagesFirstOfAnIdWins) {
    const json package = {{"id", 30000}, {"date", "2030-01-02 00:00:00"}};
    json reply = successWith(json::object());
    reply["data"]["PkgData"] = {{"pkg", json::array({package, {{"id", 30000}, {"date", "2031-01-02 00:00:00"}},
                                                     "not an object", {{"id", 30700}, {"date", "2030-01-02 00:00:00"}}})}};
    ResponseThirdLogin record;
    record.initWithDic(reply);
    ASSERT_TRUE(record.sp().has_value());
    ASSERT_EQ(record.sp()->size(), 2u);
    EXPECT_EQ(record.sp()->at(0)->packID(), 30000);
    EXPECT_EQ(record.sp()->at(0)->expireDate(), 20300102);
    EXPECT_EQ(record.sp()->at(1)->packID(), 30700);
}

TEST(LoginRecords, ThirdReplyPackageIdNoIntegerHoldsIsMissing) {
    ResponseThirdLogin record;
    record.initWithDic(json::parse(R"({"result":1,"data":{"PkgData":{"pkg":[{"id":1e19}]}}})"));
    ASSERT_TRUE(record.sp().has_value());
    ASSERT_EQ(record.sp()->size(), 1u);
    EXPECT_EQ(record.sp()->at(0)->packID(), 0);
}

struct PackageCase {
    const char* name;
    std::optional<json> pkgData;  // nothing: no "PkgData" key
    int result;
    std::optional<size_t> packages;  // nothing: sp unset
};

class ThirdPackagesTest : public ::testing::TestWithParam<PackageCase> {};

TEST_P(ThirdPackagesTest, ReadsPackageListShape) {
    json reply = successWith(json::object());
    reply["result"] = GetParam().result;
    if (GetParam().pkgData) {
        reply["data"]["PkgData"] = *GetParam().pkgData;
    }
    ResponseThirdLogin record;
    record.initWithDic(reply);
    ASSERT_EQ(record.sp().has_value(), GetParam().packages.has_value()) << GetParam().name;
    if (record.sp()) {
        EXPECT_EQ(record.sp()->size(), *GetParam().packages) << GetParam().name;
    }
    EXPECT_EQ(record.isNewUser(), GetParam().result == 0);
    EXPECT_EQ(record.userName(), std::nullopt);
    EXPECT_EQ(record.setedPassword(), 0);
}

INSTANTIATE_TEST_SUITE_P(Records, ThirdPackagesTest,
                         ::testing::Values(PackageCase{"pkg null", json{{"pkg", nullptr}}, 1, std::nullopt},
                                           PackageCase{"PkgData missing", std::nullopt, 1, 0u},
                                           PackageCase{"PkgData null", json(nullptr), 1, std::nullopt},
                                           PackageCase{"pkg not array", json{{"pkg", "x"}}, 1, 0u},
                                           PackageCase{"failed result", json{{"pkg", json::array()}}, 0,
                                                       std::nullopt}));

struct PhoneCase {
    const char* text;
    bool phone;
};

class PhoneNumberTest : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(PhoneNumberTest, DecidesPhoneLogin) {
    EXPECT_EQ(kq::Tools::validatePhone(std::string_view(GetParam().text)), GetParam().phone) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Records, PhoneNumberTest,
                         ::testing::Values(PhoneCase{"13812345678", true}, PhoneCase{"013812345678", true},
                                           PhoneCase{"0013812345678", false}, PhoneCase{"61234567", true},
                                           PhoneCase{"51234567", true}, PhoneCase{"41234567", false},
                                           PhoneCase{"1381234567a", false}, PhoneCase{"demo", false},
                                           PhoneCase{"12012345678", false}, PhoneCase{"", false}));

}  // namespace
