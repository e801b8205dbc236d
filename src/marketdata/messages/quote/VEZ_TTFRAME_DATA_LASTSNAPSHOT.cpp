#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(ByteView frame) {
    // A head that promises more than arrived marks a damaged frame, whatever its type.
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->length < 0 || frame.size() < static_cast<size_t>(head->length) ||
        frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(frame);
    if (!reply) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize));
    reply->m_date = reader.readInt32();
    reply->m_time = reader.readInt32();
    reply->m_itemCode = reader.readOptionalFixedText(kCodeSize, TextEncoding::UTF8);
    reply->m_nominal = reader.readFloat();
    reply->m_share = reader.readFloat();
    reply->m_turnover = reader.readFloat();
    if (!reader.ok()) {
        return nullptr;
    }
    return reply;
}

}  // namespace kq
