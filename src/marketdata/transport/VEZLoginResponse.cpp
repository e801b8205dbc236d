#include "marketdata/transport/VEZLoginResponse.h"

#include "marketdata/transport/VEZLoginRequest.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kLoginStateOffset = 6;
constexpr size_t kServiceStateOffset = 10;

}  // namespace

std::shared_ptr<VEZLoginResponse> VEZLoginResponse::objectWithData(ByteView frame) {
    auto reply = VEZBaseResponse::objectWithData<VEZLoginResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    const size_t offset =
        reply->type() == VEZLoginRequest::kServiceReplyType ? kServiceStateOffset : kLoginStateOffset;
    if (frame.size() < offset + sizeof(int32_t)) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(offset));
    reply->setResponseState(reader.readInt32());
    reply->setMsg(reply->getErrorTipsWithCode());
    return reply;
}

std::string VEZLoginResponse::stateText(int32_t state) {
    switch (state) {
    case 0:
        return "pass";
    case -1:
        return "版本不对, 请使用新版本!";
    case -2:
        return "错误的用户类型!";
    case -3:
    case -4:
        return "帐户或密码错误!";
    case -5:
        return "认证服务器不可用!";
    case -6:
        return "不能连接服务器!";
    case -7:
        return "帐户已到期!";
    case -8:
        return "数据库错误!";
    case -9:
        return "没有订阅相关服务!";
    case -10:
        return "限定为 大陆ip使用, 不是大陆ip!";
    default:
        return "用户认证错误";
    }
}

std::string VEZLoginResponse::getErrorTipsWithCode(int32_t) const {
    return stateText(m_responseState);
}

}  // namespace kq
