#include "marketdata/messages/quote/VEZSearchItemResponse.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZSearchItemResponse> VEZSearchItemResponse::objectWithData(ByteView frame) {
    if (MarketDataFrame::readHeadPadded(frame).type != kReplyType || frame.size() < kHeadSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kCountOffset);
    const int16_t count = reader.readInt16();
    reader.skip(2);
    const int32_t state = reader.readInt32();
    const size_t ticks = count > 0 ? static_cast<size_t>(count) : 0;
    // The count is 16 bits wide, so ticks × 20 cannot overflow; the previous close follows the ticks.
    if (reader.remaining() < ticks * VEZTickData::kRecordSize + sizeof(float)) {
        return nullptr;
    }
    Ticks list;
    list.reserve(ticks);
    for (size_t i = 0; i < ticks; ++i) {
        list.push_back(VEZTickData::objectWithData(reader.readView(VEZTickData::kRecordSize)));
    }
    const float prvClose = reader.readFloat();
    auto reply = VEZBaseResponse::objectWithData<VEZSearchItemResponse>(frame);
    reply->m_responseState = state;
    reply->m_ticks = std::move(list);
    reply->m_prvClose = prvClose;
    return reply;
}

}  // namespace kq
