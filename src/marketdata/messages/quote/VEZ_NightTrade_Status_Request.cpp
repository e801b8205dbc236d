/*
 * Builds the fixed 10-byte night-session query: 4 bytes of length, which count themselves too, 2
 * of type and 4 of query value.
 */
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Request.h"

#include "platform/ByteWriter.h"

namespace kq {

VEZ_NightTrade_Status_Request::VEZ_NightTrade_Status_Request() {
    setType(kType);
    setResponseType(kResponseType);
}

Bytes VEZ_NightTrade_Status_Request::toData() const {
    ByteWriter writer(kSize);
    writer.writeInt32(static_cast<int32_t>(kSize));
    writer.writeInt16(type());
    writer.writeInt32(kQueryValue);
    return writer.take();
}

}  // namespace kq
