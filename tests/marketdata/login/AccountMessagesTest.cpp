#include <gtest/gtest.h>

#include "marketdata/login/VEZChangePasswordRequest.h"
#include "marketdata/login/VEZChangePasswordResponse.h"
#include "marketdata/login/VEZ_RelationSetting_Request.h"
#include "marketdata/transport/VEZ_RelationSetting_Response.h"
#include "support/TestSupport.h"

#include <string>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;

std::string field(const std::string& text, size_t width) {
    std::string hex = toHex(Bytes(text.begin(), text.end()));
    hex.append((width - std::min(width, text.size())) * 2, '0');
    return hex.substr(0, width * 2);
}

TEST(AccountMessagesTest, ChangePasswordSendsSaltedDigestsOnly) {
    VEZChangePasswordRequest request;
    request.setUserName("abc");
    request.setOldPassword("pw");
    request.setNewpassword("");
    EXPECT_EQ(request.responseType(), 30006);
    // The old password's digest, then the empty new password's: the digest of the salt alone.
    const std::string expected = "6a000000"
                                 "3b75"
                                 "8c1b0000" +
                                 field("abc", 30) +
                                 "3135303665343466393662346233316433363832376434363433303238613731"
                                 "00" +
                                 "3066343635653133383135333539623065343137396637343031646361643332"
                                 "00";
    EXPECT_EQ(toHex(request.toData()), expected);
    request.setUserName(std::string(31, 'n'));
    // 31 bytes are cut at 30, with no terminator.
    EXPECT_EQ(toHex(request.toData()).substr(20, 60), field(std::string(30, 'n'), 30));
}

TEST(AccountMessagesTest, ChangePasswordReplies) {
    const Bytes full = fromHex("2c000000 3675 00000000" + field("abc", 30) + "fdffffff");
    const auto reply = VEZChangePasswordResponse::objectWithData(full);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->userName(), "abc");
    EXPECT_EQ(reply->responseState(), -3);
    EXPECT_EQ(VEZChangePasswordResponse::getErrorMsgWithCode(-3), "密码错误");
    EXPECT_EQ(VEZChangePasswordResponse::getErrorMsgWithCode(7), "修改密码失败");
    const auto cutShort = VEZChangePasswordResponse::objectWithData(Bytes(full.begin(), full.begin() + 20));
    ASSERT_TRUE(cutShort);
    EXPECT_EQ(cutShort->userName(), "abc");
    EXPECT_EQ(cutShort->responseState(), 0);
    EXPECT_FALSE(VEZChangePasswordResponse::objectWithData(fromHex("2c000000 3775 00000000")));
}

TEST(AccountMessagesTest, RelationSettingRecordIs84Bytes) {
    const auto request = VEZ_RelationSetting_Request::requestWithOperate(1, "T1", "U1");
    EXPECT_EQ(request->responseType(), 30085);
    EXPECT_EQ(toHex(request->toData()), "54000000"
                                        "8475"
                                        "8c1b0000"
                                        "0100"
                                        "0000" +
                                            field("T1", 30) + field("U1", 30) + field("MAC", 10));
}

TEST(AccountMessagesTest, RelationSettingReplies) {
    const auto duplicate =
        VEZ_RelationSetting_Response::objectWithData(fromHex("0e000000 8575 00000000 fcffffff"));
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->result(), -4);
    EXPECT_EQ(duplicate->msg(), "重复关联");
    const auto unknown =
        VEZ_RelationSetting_Response::objectWithData(fromHex("0e000000 8575 00000000 05000000"));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->msg(), "未知错误");
    EXPECT_FALSE(VEZ_RelationSetting_Response::objectWithData(fromHex("0d000000 8575 00000000 fcffff")));
    EXPECT_FALSE(VEZ_RelationSetting_Response::objectWithData(fromHex("0e000000 8675 00000000 01000000")));
}

}  // namespace
}  // namespace kq
