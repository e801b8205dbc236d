/*
 * Builds a reply from a frame that passes the type and length checks, then derives its message
 * from the result code.
 */
#include "marketdata/transport/VEZ_RelationSetting_Response.h"

#include "net/MarketDataFrame.h"
#include "platform/Bundle.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZ_RelationSetting_Response> VEZ_RelationSetting_Response::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType || frame.size() < kRecordSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_RelationSetting_Response>(frame);
    if (!reply) {
        return nullptr;
    }
    // The length check above leaves at least 14 - 10 = 4 bytes here, just enough for the int32.
    ByteReader reader(frame.subspan(10));
    reply->setResult(reader.readInt32());
    // errorMsg reads result(), so the result has to be set first.
    reply->setMsg(reply->errorMsg());
    return reply;
}

std::string VEZ_RelationSetting_Response::errorMsg() const {
    // Zero is a failure here; the successes are 1 and 2, so a caller must not test for zero.
    switch (result()) {
    case 0:
        return LocalizedString("请求失败");
    case 1:
        return LocalizedString("关联成功");
    case 2:
        return LocalizedString("解除关联成功");
    case -1:
        return LocalizedString("交易账号不存在");
    case -2:
        return LocalizedString("通行证ID不存在");
    case -3:
        return LocalizedString("关联失败");
    case -4:
        return LocalizedString("重复关联");
    default:
        return LocalizedString("未知错误");
    }
}

}  // namespace kq
