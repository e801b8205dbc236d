#include "marketdata/messages/history/VEZQueryItem_FJ_Response.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZQueryItem_FJ_Response> VEZQueryItem_FJ_Response::objectWithData(ByteView frame) {
    if (MarketDataFrame::readHeadPadded(frame).type != kReplyType) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kStateOffset);
    const int32_t state = reader.readInt32();
    reader.skip(kCountOffset - reader.position());
    const int32_t count = reader.readInt32();
    if (reader.failed() || !HistoryWire::holds(frame, kHeadSize, count, ItemFJ_Rec::kRecordSize)) {
        return nullptr;
    }
    const size_t levels = count > 0 ? static_cast<size_t>(count) : 0;
    Levels list;
    list.reserve(levels);
    for (size_t i = 0; i < levels; ++i) {
        list.push_back(ItemFJ_Rec::objectWithData(reader.readView(ItemFJ_Rec::kRecordSize)));
    }
    auto reply = VEZBaseResponse::objectWithData<VEZQueryItem_FJ_Response>(frame);
    reply->m_responseState = state;
    reply->m_fj_rects = std::move(list);
    return reply;
}

}  // namespace kq
