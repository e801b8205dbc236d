#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"

namespace kq {

std::shared_ptr<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>
VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::objectWithData(ByteView frame) {
    // A head that promises more than arrived marks a damaged frame, whatever its type.
    if (!holdsHeadLength(frame) || frame.size() < kFrameSize) {
        return nullptr;
    }
    return objectWithItemData<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(
        frame, [](VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response& reply, ByteReader& reader) {
            reply.m_share = reader.readFloat();
            reply.m_turnover = reader.readFloat();
        });
}

}  // namespace kq
