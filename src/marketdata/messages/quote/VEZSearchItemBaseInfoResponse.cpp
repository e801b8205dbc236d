#include "marketdata/messages/quote/VEZSearchItemBaseInfoResponse.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZSearchItemBaseInfoResponse> VEZSearchItemBaseInfoResponse::objectWithData(ByteView frame) {
    return objectWithData(frame, false);
}

std::shared_ptr<VEZSearchItemBaseInfoResponse> VEZSearchItemBaseInfoResponse::objectWithData(ByteView frame,
                                                                                           bool isExt) {
    const int16_t expected = isExt ? kExtReplyType : kReplyType;
    const size_t stateOffset = isExt ? kExtStateOffset : kStateOffset;
    if (MarketDataFrame::readHeadPadded(frame).type != expected ||
        frame.size() < stateOffset + sizeof(int32_t)) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kCountOffset);
    const int16_t count = reader.readInt16();
    reader.skip(stateOffset - reader.position());
    const int32_t state = reader.readInt32();
    const size_t records = count > 0 ? static_cast<size_t>(count) : 0;
    // The count is 16 bits wide, so records × 45 cannot overflow.
    if (reader.remaining() < records * VEZMobileItemBaseInfo::kRecordSize) {
        return nullptr;
    }
    Records list;
    list.reserve(records);
    for (size_t i = 0; i < records; ++i) {
        const ByteView record = reader.readView(VEZMobileItemBaseInfo::kRecordSize);
        list.push_back(VEZMobileItemBaseInfo::objectWithData(record));
    }
    auto reply = VEZBaseResponse::objectWithData<VEZSearchItemBaseInfoResponse>(frame);
    reply->m_responseState = state;
    reply->m_itemBaseInfo = std::move(list);
    return reply;
}

}  // namespace kq
