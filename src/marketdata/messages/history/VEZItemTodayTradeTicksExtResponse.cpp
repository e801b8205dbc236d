#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/transport/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {

VEZItemTodayTradeTicksExtResponse::VEZItemTodayTradeTicksExtResponse() = default;
VEZItemTodayTradeTicksExtResponse::~VEZItemTodayTradeTicksExtResponse() = default;

std::shared_ptr<VEZItemTodayTradeTicksExtResponse> VEZItemTodayTradeTicksExtResponse::objectWithData(
    ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || (head->length > 0 && frame.size() < static_cast<size_t>(head->length))) {
        return nullptr;
    }
    const bool withBroker = head->length != kShortPushLength;
    const size_t recordSize =
        withBroker ? ItemTradeTick::kFrameTradeTickExtSize : ItemTradeTick::kFrameTradeTickSize;
    if (frame.size() < kPushRecordOffset + recordSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZItemTodayTradeTicksExtResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    const ByteView record = frame.subspan(kPushRecordOffset, recordSize);
    auto tick = withBroker ? ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK_EXT(record)
                           : ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(record);
    reply->m_stockCode = HistoryWire::readItemCode(record.subspan(6, HistoryWire::kItemCodeSize));
    if (tick) {
        reply->m_tradeTicks.push_back(std::move(tick));
    }
    return reply;
}

bool VEZItemTodayTradeTicksExtResponse::appendData(ByteView frame) {
    const Bytes header = PackedRecord::zeroFilled(frame, kHeaderSize);
    ByteReader reader(header);
    reader.skip(4);
    if (reader.readInt16() != kReplyType) {
        return false;
    }
    const ByteView codeField = reader.readView(HistoryWire::kItemCodeSize);
    m_verify = TickVerify::read(reader.readView(TickVerify::kSize));
    m_stockCode = HistoryWire::readItemCode(codeField);
    if (frame.size() <= kFlagOffset) {
        return false;
    }
    setFinished(frame[kFlagOffset] != 0);
    if (frame.size() < kTicksOffset) {
        return false;
    }
    ByteReader countReader(frame.subspan(kCountOffset, sizeof(int32_t)));
    const int32_t count = countReader.readInt32();
    if (!HistoryWire::holds(frame, kTicksOffset, count, kTickSize)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const size_t offset = kTicksOffset + static_cast<size_t>(i) * kTickSize;
        auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK2_EXT(frame.subspan(offset, kTickSize));
        if (!tick) {
            return false;
        }
        tick->setDate(m_verify.date);
        tick->setItemCode(m_stockCode);
        m_tradeTicks.push_back(std::move(tick));
    }
    m_date = m_verify.date;
    m_time = m_tradeTicks.empty() ? 0 : m_tradeTicks.back()->time();
    return true;
}

void VEZItemTodayTradeTicksExtResponse::clean() {
    m_stockCode.reset();
    m_tradeTicks.clear();
    m_verify = TickVerify{};
}

std::string VEZItemTodayTradeTicksExtResponse::description() const {
    return "type:" + std::to_string(type()) + " code:" + m_stockCode.value_or("(null)") +
           " date:" + std::to_string(m_date) + " time:" + std::to_string(m_time) +
           " ticks:" + std::to_string(m_tradeTicks.size()) + " finished:" + (isFinished() ? "1" : "0");
}

}  // namespace kq
