#include "marketdata/messages/history/VEZQueryItemTradeTicksResponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

VEZQueryItemTradeTicksResponse::VEZQueryItemTradeTicksResponse() = default;
VEZQueryItemTradeTicksResponse::~VEZQueryItemTradeTicksResponse() = default;

std::shared_ptr<VEZQueryItemTradeTicksResponse> VEZQueryItemTradeTicksResponse::objectWithData(
    ByteView frame) {
    const Bytes header = PackedRecord::zeroFilled(frame, kHeaderSize);
    ByteReader reader(header);
    reader.skip(4);
    if (reader.readInt16() != kReplyType) {
        return nullptr;
    }
    reader.skip(kCountOffset - reader.position());
    const int32_t count = reader.readInt32();
    constexpr size_t kTickSize = ItemTradeTick::kFrameTradeTickSize;
    if (!HistoryWire::holds(frame, kHeaderSize, count, kTickSize)) {
        return nullptr;
    }
    Ticks ticks;
    for (int32_t i = 0; i < count; ++i) {
        const size_t offset = kHeaderSize + static_cast<size_t>(i) * kTickSize;
        if (auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(frame.subspan(offset, kTickSize))) {
            ticks.push_back(std::move(tick));
        }
    }
    auto reply = VEZBaseResponse::objectWithData<VEZQueryItemTradeTicksResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->m_ticks = std::move(ticks);
    return reply;
}

}  // namespace kq
