#include <gtest/gtest.h>

#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/VEZServicePackage.h"
#include "marketdata/login/VEZAuthStateText.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "platform/Bundle.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "support/TestSupport.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;

// A text field as the tables give it: the ASCII bytes, then zeros to the width.
std::string padTo(const std::string& text, size_t width) {
    std::string hex = toHex(Bytes(text.begin(), text.end()));
    hex.append((width - text.size()) * 2, '0');
    return hex;
}

std::string zeros(size_t count) {
    return std::string(count * 2, '0');
}

Bytes cut(const Bytes& frame, size_t size) {
    return Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(size));
}

class LoginMessagesTest : public ::testing::Test {
protected:
    void SetUp() override { AppUser::resetForTesting(); }
    void TearDown() override {
        AppUser::resetForTesting();
        VEZLoginRequest::setPasswordSalt(std::string(VEZLoginRequest::kDefaultPasswordSalt));
    }
};

TEST_F(LoginMessagesTest, RecordAPacksTheSaltedDigest) {
    VEZLoginRequest request;
    EXPECT_EQ(request.type(), 11017);
    EXPECT_EQ(request.responseType(), 10002);
    request.setUserType("ClientMac");
    request.setUserName("abcd");
    request.setUserPassword("pw");
    const std::string expected =
        "60000000"
        "092b" +
        padTo("ClientMac", 10) + "333333333333e33f" + padTo("abcd", 20) + zeros(20) +
        toHex(Bytes{'1', '5', '0', '6', 'e', '4', '4', 'f', '9', '6', 'b', '4', 'b', '3', '1', 'd',
                    '3', '6', '8', '2', '7', 'd', '4', '6', '4', '3', '0', '2', '8', 'a', '7', '1'});
    EXPECT_EQ(toHex(request.toData()), expected);

    // The integrated and basic-quote log-ins pack the same record under their own types.
    request.setLoginType(3);
    EXPECT_EQ(toHex(cut(request.toData(), 6)), "60000000"
                                               "2b2b");
    request.setLoginType(4);
    EXPECT_EQ(toHex(cut(request.toData(), 6)), "60000000"
                                               "2c2b");
}

TEST_F(LoginMessagesTest, TheSaltIsASetting) {
    VEZLoginRequest request;
    request.setUserName("abcd");
    request.setUserPassword("secret");
    VEZLoginRequest::setPasswordSalt("39857462");
    const auto data = request.toData();
    EXPECT_EQ(std::string(data.begin() + 64, data.end()), "086ff73548dd97f39c5a9be4bd53a2dd");
    VEZLoginRequest::setPasswordSalt("00000000");
    const auto other = request.toData();
    EXPECT_NE(std::string(other.begin() + 64, other.end()), "086ff73548dd97f39c5a9be4bd53a2dd");
}

TEST_F(LoginMessagesTest, RecordAWithoutPasswordLeavesTheHashZero) {
    VEZLoginRequest request;
    request.setUserName("abcd");
    EXPECT_EQ(toHex(request.toData()).substr(128), zeros(32));
}

TEST_F(LoginMessagesTest, NamesAreCutAtTheFieldWidth) {
    VEZLoginRequest request;
    // 25 GB 18030 bytes: twelve two-byte characters and one ASCII letter.
    request.setUserName("张三丰张三丰张三丰张三丰a");
    const auto data = request.toData();
    EXPECT_EQ(toHex(Bytes(data.begin() + 24, data.begin() + 44)), "d5c5c8fdb7e1d5c5c8fdb7e1d5c5c8fdb7e1d5c5");
    EXPECT_EQ(toHex(Bytes(data.begin() + 44, data.begin() + 64)), zeros(20));
}

TEST_F(LoginMessagesTest, RecordBCarriesThePassportIdentity) {
    AppUser::defaultUser().setUAPID("uap-1");
    VEZLoginRequest::setAppShortVersion("1.2.3");
    VEZLoginRequest request;
    request.setLoginType(8);
    request.setUserType("ClientMac");
    request.setUserName("someone");
    request.setUserPassword("pw");
    EXPECT_EQ(request.type(), 11082);
    EXPECT_EQ(request.responseType(), 11083);
    const std::string expected = "00010000"
                                 "4a2b" +
                                 zeros(4) + "0100" + zeros(30) + padTo("uap-1", 64) + "0700" +
                                 padTo("ClientMac", 20) + padTo("1.2.3", 20) + zeros(108);
    EXPECT_EQ(toHex(request.toData()), expected);
    EXPECT_EQ(request.userName(), "uap-1");
}

TEST_F(LoginMessagesTest, RecordCCarriesThePasswordAsTyped) {
    VEZLoginRequest request;
    request.setLoginType(1);
    request.setUserType("Trading");
    request.setUserName("KTH.123");
    request.setUserPassword("pw");
    EXPECT_EQ(toHex(request.toData()), "40000000"
                                       "067d" +
                                           padTo("Trading", 10) + "333333333333e33f" + padTo("KTH.123", 20) +
                                           padTo("pw", 20));
    // Another type keeps the message type and packs record C.
    request.setLoginType(9);
    EXPECT_EQ(request.type(), 32006);
    EXPECT_EQ(request.toData().size(), 64u);
}

TEST_F(LoginMessagesTest, LoginRepliesParseTheirState) {
    struct Case {
        const char* hex;
        std::optional<int32_t> state;
        const char* text;
    };
    const Case cases[] = {
        {"0a000000 1227 fcffffff", -4, "帐户或密码错误!"},
        {"0a000000 1227 fdffffff", -3, "帐户或密码错误!"},
        {"0a000000 1227 00000000", 0, "pass"},
        {"0a000000 1227 f5ffffff", -11, "用户认证错误"},
        {"0a000000 1227 05000000", 5, "用户认证错误"},
        {"09000000 1227 000000", std::nullopt, ""},
        {"0e000000 4b2b 00000000 f7ffffff", -9, "没有订阅相关服务!"},
        {"0d000000 4b2b 00000000 f7ffff", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto reply = VEZLoginResponse::objectWithData(fromHex(c.hex));
        ASSERT_EQ(reply != nullptr, c.state.has_value()) << c.hex;
        if (!reply) continue;
        EXPECT_EQ(reply->responseState(), *c.state) << c.hex;
        EXPECT_EQ(reply->msg(), c.text) << c.hex;
        EXPECT_EQ(reply->description(), c.text) << c.hex;
    }
    EXPECT_FALSE(VEZLoginResponse::objectWithData({}));
}

TEST_F(LoginMessagesTest, VerificationRecordIs206Bytes) {
    RDSUAP_VerifyAccountRequest request;
    request.setPassPortType(0);
    request.setUserPassport("user");
    request.setUserPassword("pw");
    request.setUnionid("536092417");
    request.setTermialType("VEVAVA_ZED");
    const std::string expected =
        "ce000000"
        "7175"
        "8c1b0000" +
        zeros(30) + "0000" + padTo("user", 48) + padTo("536092417", 48) + padTo("VEVAVA_ZED", 20) +
        toHex(Bytes{'8', 'f', 'e', '4', 'c', '1', '1', '4', '5', '1', '2', '8', '1', 'c', '0', '9',
                    '4', 'a', '6', '5', '7', '8', 'e', '6', 'd', 'd', 'b', 'f', '5', 'e', 'e', 'd'}) +
        zeros(16);
    EXPECT_EQ(toHex(request.toData()), expected);
}

TEST_F(LoginMessagesTest, VerificationPassportEncodingAndHashRules) {
    RDSUAP_VerifyAccountRequest request;
    request.setUserPassport("张三丰");
    request.setUserPassword("pw");
    request.setPassPortType(0);
    EXPECT_EQ(toHex(request.toData()).substr(84, 12), "d5c5c8fdb7e1");
    request.setPassPortType(1);
    EXPECT_EQ(toHex(request.toData()).substr(84, 18), "e5bca0e4b889e4b8b0");
    request.setPassPortType(4);
    EXPECT_EQ(toHex(request.toData()).substr(316), zeros(48));
    request.setSessionID("abc");
    EXPECT_EQ(toHex(request.toData()).substr(12, 8), "00000000");
}

// A 30066 frame: passport, user type 1, the UAP id field, the state, the count and `packages` records.
Bytes verifyFrame(const std::string& uapField, int32_t state, int16_t count, size_t packages,
                  size_t extra = 0) {
    std::string hex = zeros(4) + padTo("passport", 48) + "01000000" + uapField;
    char state32[9];
    std::snprintf(state32, sizeof state32, "%08x", static_cast<uint32_t>(state));
    const std::string s(state32);
    hex += s.substr(6, 2) + s.substr(4, 2) + s.substr(2, 2) + s.substr(0, 2);
    hex += (count == 2 ? std::string("0200") : std::string("0000"));
    for (size_t i = 0; i < packages; ++i)
        hex += "30750000"
               "a1483401"
               "05000000";
    hex += zeros(extra);
    Bytes body = fromHex(hex);
    Bytes frame = fromHex("00000000 7275");
    frame.insert(frame.end(), body.begin(), body.end());
    const auto size = static_cast<uint32_t>(frame.size());
    frame[0] = static_cast<uint8_t>(size);
    frame[1] = static_cast<uint8_t>(size >> 8);
    return frame;
}

TEST_F(LoginMessagesTest, VerificationRepliesParse) {
    const auto two = verifyFrame(padTo("uap-7", 20), 0, 2, 2);
    ASSERT_EQ(two.size(), 112u);
    const auto reply = RDSUAP_VerifyAccountResponse::objectWithData(two);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->uapID(), "uap-7");
    EXPECT_EQ(reply->userPassport(), "passport");
    EXPECT_EQ(reply->userType(), 1);
    EXPECT_EQ(reply->msg(), "pass");
    ASSERT_EQ(reply->servicePackages().size(), 2u);
    EXPECT_EQ(reply->servicePackages()[0]->packID(), 30000);
    EXPECT_EQ(reply->servicePackages()[0]->expireDate(), 20203681);
    EXPECT_EQ(reply->servicePackages()[0]->days(), 5);

    // Two packages announced, 100 bytes received; and one byte short of the length field.
    auto shortFrame = cut(two, 100);
    shortFrame[0] = 100;
    EXPECT_FALSE(RDSUAP_VerifyAccountResponse::objectWithData(shortFrame));
    EXPECT_FALSE(RDSUAP_VerifyAccountResponse::objectWithData(cut(two, 111)));

    // Twenty non-zero bytes: the first nineteen.
    const auto full =
        RDSUAP_VerifyAccountResponse::objectWithData(verifyFrame(padTo("ABCDEFGHIJKLMNOPQRST", 20), 0, 0, 0));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->uapID(), "ABCDEFGHIJKLMNOPQRS");

    const auto empty = RDSUAP_VerifyAccountResponse::objectWithData(verifyFrame(zeros(20), 0, 0, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->msg(), "服务器返回通行证ID为空");
    const auto refused = RDSUAP_VerifyAccountResponse::objectWithData(verifyFrame(padTo("u", 20), -9, 0, 0));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->msg(), "没有订阅相关服务!");
    EXPECT_FALSE(RDSUAP_VerifyAccountResponse::objectWithData(fromHex("06000000 7375")));
}

// The log-in window shows a refused verification's text as it stands: in English it must come from the
// English table, whatever the state.
TEST_F(LoginMessagesTest, RefusedVerificationsReadInTheInterfaceLanguage) {
    struct LanguageScope {
        ~LanguageScope() { Bundle::setPreferredLanguage(""); }
    } const scope;
    const struct {
        int32_t state;
        const char* chinese;
        const char* english;
    } cases[] = {
        {-1, "版本不对, 请使用新版本!", "This version is out of date: please use the new version!"},
        {-2, "错误的用户类型!", "Wrong user type!"},
        {-3, "帐户或密码错误!", "Wrong account or password!"},
        {-4, "帐户或密码错误!", "Wrong account or password!"},
        {-5, "认证服务器不可用!", "The authentication server is unavailable!"},
        {-6, "不能连接服务器!", "Cannot connect to the server!"},
        {-7, "帐户已到期!", "The account has expired!"},
        {-8, "数据库错误!", "Database error!"},
        {-9, "没有订阅相关服务!", "No subscription to this service!"},
        {-10, "限定为 大陆ip使用, 不是大陆ip!", "For mainland China IP addresses only: this one is not!"},
        {-11, "用户认证错误", "User authentication failed"},
    };
    for (const char* language : {"zh-Hans", "en"}) {
        Bundle::setPreferredLanguage(language);
        const bool english = std::string_view(language) == "en";
        for (const auto& c : cases) {
            const auto reply =
                RDSUAP_VerifyAccountResponse::objectWithData(verifyFrame(padTo("u", 20), c.state, 0, 0));
            ASSERT_TRUE(reply) << c.state;
            EXPECT_EQ(reply->msg(), english ? c.english : c.chinese) << language << " " << c.state;
        }
    }
}

TEST_F(LoginMessagesTest, AccountInfoRecordIs40Bytes) {
    VEZAccountInfoRequest request;
    request.setAccountType(3);
    request.setUserPassport("KTH.abc");
    EXPECT_EQ(toHex(request.toData()), "28000000"
                                       "9075" +
                                           zeros(4) + padTo("KTH.abc", 30));
    request.setAccountType(1);
    EXPECT_EQ(request.type(), 30009);
    EXPECT_EQ(request.responseType(), 30010);
    request.setAccountType(7);
    EXPECT_EQ(request.type(), 30009);
}

Bytes accountFrame(const std::string& typeHex, size_t passportWidth, int16_t count, size_t slots,
                   size_t recordSize) {
    std::string hex = "00000000" + typeHex + "2a000000" + padTo("KTH.abc", passportWidth) +
                      "31"
                      "30";
    hex += count == 7 ? "0700" : count == 3 ? "0300" : "0100";
    for (size_t i = 0; i < slots; ++i) {
        hex += "30750000"
               "a1483401"
               "fdffffff";
        if (recordSize == 13) hex += "01";
    }
    Bytes frame = fromHex(hex);
    const auto size = static_cast<uint32_t>(frame.size());
    frame[0] = static_cast<uint8_t>(size);
    frame[1] = static_cast<uint8_t>(size >> 8);
    return frame;
}

TEST_F(LoginMessagesTest, AccountInfoRepliesParseEveryForm) {
    const auto standard = accountFrame("3a75", 30, 7, 5, 12);
    ASSERT_EQ(standard.size(), 104u);
    const auto reply = VEZAccountInfoResponse::objectWithData(standard);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->sessionID(), 42);
    EXPECT_EQ(reply->userPassport(), "KTH.abc");
    EXPECT_EQ(reply->cAaccountStatus(), '1');
    EXPECT_EQ(reply->spNum(), 7);
    ASSERT_EQ(reply->sp().size(), 5u);
    EXPECT_EQ(reply->sp()[0]->days(), 0);
    EXPECT_FALSE(VEZAccountInfoResponse::objectWithData(cut(standard, 103)));

    const auto extended = accountFrame("9175", 30, 1, 10, 13);
    ASSERT_EQ(extended.size(), 174u);
    const auto ex = VEZAccountInfoResponse::objectWithData(extended);
    ASSERT_TRUE(ex);
    ASSERT_EQ(ex->sp().size(), 1u);
    EXPECT_EQ(ex->sp()[0]->cChinaLimited(), 1);
    EXPECT_FALSE(VEZAccountInfoResponse::objectWithData(cut(extended, 173)));

    const auto open = accountFrame("a575", 64, 3, 3, 13);
    ASSERT_EQ(open.size(), 117u);
    const auto flexible = VEZAccountInfoResponse::objectWithData(open);
    ASSERT_TRUE(flexible);
    EXPECT_EQ(flexible->sp().size(), 3u);
    EXPECT_FALSE(VEZAccountInfoResponse::objectWithData(cut(open, 116)));

    EXPECT_FALSE(VEZAccountInfoResponse::objectWithData(fromHex("06000000 1227")));
    EXPECT_FALSE(VEZAccountInfoResponse::objectWithData({}));
}

TEST_F(LoginMessagesTest, PackagesFromRecords) {
    const auto negative = VEZServicePackage::objectWithSERVICEPACKAGE(fromHex("30750000 a1483401 fdffffff"));
    ASSERT_TRUE(negative);
    EXPECT_EQ(negative->days(), 0);
    const auto flagged =
        VEZServicePackage::objectWithSERVICEPACKAGEEX(fromHex("30750000 a1483401 03000000 01"));
    ASSERT_TRUE(flagged);
    EXPECT_EQ(flagged->cChinaLimited(), 1);
    EXPECT_EQ(flagged->days(), 3);
    const auto eight = VEZServicePackage::objectWithData(fromHex("30750000 a1483401"));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->packID(), 30000);
    EXPECT_EQ(eight->expireDate(), 20203681);
    EXPECT_EQ(eight->days(), 0);
    EXPECT_FALSE(VEZServicePackage::objectWithSERVICEPACKAGEEX(fromHex("30750000 a1483401 03000000")));

    EXPECT_EQ(VEZServicePackage(30000, 20250101, 1), VEZServicePackage(30000, 20260101, 9));
    EXPECT_EQ(VEZServicePackage(30500, 0, 0).serviceName(), "");
    EXPECT_EQ(VEZServicePackage(12345, 0, 0).serviceName(), "");
    EXPECT_EQ(VEZServicePackage(30900, 0, 0).serviceName(), VEZServicePackage(30901, 0, 0).serviceName());
    EXPECT_EQ(VEZServicePackage(30000, 20251231, 0).strExpireDate(1), "2025-12-31");
    EXPECT_EQ(VEZServicePackage(30000, 20251231, 0).strExpireDate(3), "12/31/2025");
    EXPECT_EQ(VEZServicePackage(30000, 0, 0).strExpireDate(1), "--");
    // An expiry whose digits read as a year far out is unreadable, not a crash.
    EXPECT_EQ(VEZServicePackage(30000, 2147481231, 0).strExpireDate(1), "--");
}

TEST_F(LoginMessagesTest, AnArchivedPackageLosesOnlyItsChinaFlag) {
    VEZServicePackage package(30700, 20261231, 12);
    package.setCChinaLimited(1);
    const auto data = KeyedArchiver::archivedDataWithRootObject(package);
    ASSERT_FALSE(data.empty());
    const auto back = KeyedUnarchiver::unarchiveObjectWithData<VEZServicePackage>(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->packID(), 30700);
    EXPECT_EQ(back->expireDate(), 20261231);
    EXPECT_EQ(back->days(), 12);
    EXPECT_EQ(back->cChinaLimited(), 0);
}

TEST_F(LoginMessagesTest, PackagesFromTheHttpApi) {
    const auto now = std::chrono::system_clock::now();
    const auto tomorrow = now + std::chrono::hours(24);
    const auto today = VEZServicePackage::objectWithDictionary(
        {{"id", "30700"}, {"date", DateUtils::stringDate(now, "yyyy-MM-dd 23:59:59")}}, 1, now);
    EXPECT_EQ(today->packID(), 30700);
    EXPECT_EQ(today->days(), 0);
    EXPECT_EQ(today->expireDate(), DateUtils::today(now));
    const auto next = VEZServicePackage::objectWithDictionary(
        {{"id", 30000}, {"date", DateUtils::stringDate(tomorrow, "yyyy-MM-dd 00:00:01")}}, 1, now);
    EXPECT_EQ(next->days(), 1);
    // Traditional Chinese reads the day first.
    const auto traditional = VEZServicePackage::objectWithDictionary(
        {{"id", 30000}, {"date", DateUtils::stringDate(tomorrow, "dd-MM-yyyy HH:mm:ss")}}, 2, now);
    EXPECT_EQ(traditional->expireDate(), DateUtils::today(tomorrow));
    EXPECT_EQ(traditional->days(), 1);
}

// A package id is a 32-bit number however the server writes it; one that is no such number is 0.
TEST_F(LoginMessagesTest, PackageIdsOutsideTheirWidthAreMissing) {
    const auto now = std::chrono::system_clock::now();
    const struct {
        nlohmann::json id;
        int32_t packID;
    } cases[] = {
        {30000, 30000},
        {30000.9, 30000},
        {"30700", 30700},
        {" 7days", 7},
        {1e19, 0},
        {-1e19, 0},
        {1e300, 0},
        {int64_t{5000000000}, 0},
        {"99999999999999999999", 0},
        {UINT64_MAX, 0},
        {true, 0},
        {nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.dump());
        EXPECT_EQ(VEZServicePackage::objectWithDictionary({{"id", c.id}}, 1, now)->packID(), c.packID);
    }
}

// The expiry read by hand agrees with the date formatter's reading, day and days left, for the usual texts
// and at their edges; the texts it leaves alone go through the formatter as before.
TEST_F(LoginMessagesTest, PackageExpiryReadsAsTheFormatterReadsIt) {
    const auto now = std::chrono::system_clock::now();
    struct Case {
        const char* text;
        uint64_t language;
    };
    const Case cases[] = {
        {"2027-01-15 23:59:59", 1}, {"2027-12-31 00:00:00", 1},
        {"2028-02-29 12:00:00", 1}, {"2027-02-29 12:00:00", 1},
        {"2000-02-29 08:30:00", 1}, {"1900-02-29 08:30:00", 1},
        {"2027-13-01 00:00:00", 1}, {"2027-00-10 00:00:00", 1},
        {"2027-01-32 10:00:00", 1}, {"2027-01-15 24:00:00", 1},
        {"2027-1-5 10:00:00", 1},   {"1969-12-31 10:00:00", 1},
        {"1970-01-01 00:00:00", 1}, {"2250-12-31 23:59:59", 1},
        {"2251-01-01 00:00:00", 1}, {"9999-12-31 23:59:59", 1},
        {"15-01-2027 23:59:59", 2}, {"29-02-2028 00:00:01", 3},
        {"2027-01-15 23:59:59", 2}, {"", 1},
        {"2027-01-15T23:59:59", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string_view format = c.language == 1 ? "yyyy-MM-dd HH:mm:ss" : "dd-MM-yyyy HH:mm:ss";
        int64_t expectedDate = 0;
        if (const auto day = DateUtils::convertDateToString(c.text, format, "yyyyMMdd"))
            expectedDate = std::stoll(*day);
        int64_t expectedDays = 0;
        if (const auto midnight = DateUtils::convertDateFromString(c.text, format, "yyyyMMdd")) {
            const double days = std::ceil(std::chrono::duration<double>(*midnight - now).count() / 86400.0);
            expectedDays = days > 0 ? static_cast<int64_t>(days) : 0;
        }
        const auto package =
            VEZServicePackage::objectWithDictionary({{"id", 30000}, {"date", c.text}}, c.language, now);
        EXPECT_EQ(package->expireDate(), expectedDate);
        EXPECT_EQ(package->days(), expectedDays);
    }
    for (const int32_t value : {20270115, 20280229, 20270229, 19920101, 19911231, 19700101, 17000101,
                                22501231, 22510101, 99991231, 20271301, 0, -1}) {
        SCOPED_TRACE(value);
        for (const uint64_t language : {1, 3}) {
            const std::string expected = DateUtils::convertDateToStringWithIntValue(
                value, "yyyyMMdd", language == 3 ? "MM/dd/yyyy" : "yyyy-MM-dd");
            EXPECT_EQ(VEZServicePackage(30000, value, 0).strExpireDate(language), expected);
        }
    }
}

TEST_F(LoginMessagesTest, AuthenticationTexts) {
    EXPECT_EQ(VEZAuthStateText(0), "行情认证通过");
    EXPECT_EQ(VEZAuthStateText(-11), "行情账户登录被拒绝");
    EXPECT_EQ(VEZAuthStateText(-12), "未知的行情错误类型");
    EXPECT_EQ(VEZAuthStateText(1), "未知的行情错误类型");
    EXPECT_EQ(VEZLogoutReasonText(0), "该行情用户在别的地方登录");
    EXPECT_EQ(VEZLogoutReasonText(2), "行情用户未知的原因");
}

}  // namespace
}  // namespace kq
