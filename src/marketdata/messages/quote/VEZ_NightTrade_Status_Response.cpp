/*
 * Turns a status frame into a single flag. The type in the head is not compared here, so picking
 * the right frames is left to the caller.
 */
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZ_NightTrade_Status_Response> VEZ_NightTrade_Status_Response::objectWithData(
    ByteView frame) {
    if (frame.size() < kSize) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize, sizeof(int32_t)));
    const int32_t status = reader.readInt32();
    auto reply = VEZBaseResponse::objectWithData<VEZ_NightTrade_Status_Response>(frame);
    if (!reply || !reader.ok()) {
        return nullptr;
    }
    // Zero and negative values both read as closed.
    reply->setNightTrade(status >= 1);
    return reply;
}

}  // namespace kq
