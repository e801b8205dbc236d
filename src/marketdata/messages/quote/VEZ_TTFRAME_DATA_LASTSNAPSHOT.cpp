#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"

namespace kq {

std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(ByteView frame) {
    // A head that promises more than arrived marks a damaged frame, whatever its type.
    if (!holdsHeadLength(frame) || frame.size() < kFrameSize) {
        return nullptr;
    }
    return objectWithItemData<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(
        frame, [](VEZ_TTFRAME_DATA_LASTSNAPSHOT& reply, ByteReader& reader) {
            reply.m_nominal = reader.readFloat();
            reply.m_share = reader.readFloat();
            reply.m_turnover = reader.readFloat();
        });
}

}  // namespace kq
