/*
 * Decodes a day's money-flow reply by reading the code first, then the row count, then the rows.
 */
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"

namespace kq {

std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Response> VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(
    ByteView frame) {
    if (frame.size() < kFixedSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_MF_QueryMarketOL_Ext_Response>(frame);
    ByteReader reader = reply->readItemCode(frame);
    const int16_t count = reader.readInt16();
    // A negative count must become 0 before the cast, or -1 would ask for a huge number of rows.
    return reply->readMoneyflows(reader, count > 0 ? static_cast<size_t>(count) : 0) ? reply : nullptr;
}

}  // namespace kq
