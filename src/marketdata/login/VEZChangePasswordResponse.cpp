/*
 * Decodes the change-password reply and turns its failure codes into text. The type is checked on
 * a zero-padded copy before the base class builds the reply, whose own fields then come from that
 * copy.
 */
#include "marketdata/login/VEZChangePasswordResponse.h"

#include "marketdata/transport/FixedTextField.h"
#include "platform/ByteReader.h"

#include <algorithm>
#include <array>

namespace kq {

std::shared_ptr<VEZChangePasswordResponse> VEZChangePasswordResponse::objectWithData(ByteView frame) {
    std::array<uint8_t, kRecordSize> record{};
    std::copy_n(frame.begin(), std::min(frame.size(), record.size()), record.begin());
    ByteReader reader(record);
    reader.skip(4);
    if (reader.readInt16() != kType) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZChangePasswordResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    // The reader stands at byte 6 after the type; the name takes bytes 10 to 39, the state 40 to
    // 43.
    reader.skip(4);
    reply->setUserName(FixedTextField::read(reader.readView(30)).value_or(std::string()));
    reply->setResponseState(reader.readInt32());
    return reply;
}

std::string VEZChangePasswordResponse::getErrorMsgWithCode(int32_t code) {
    switch (code) {
    case -3:
        return "密码错误";
    case -2:
        return "用户没有权限修改此账户密码";
    case -1:
        return "认证服务器不可用";
    default:
        return "修改密码失败";
    }
}

}  // namespace kq
