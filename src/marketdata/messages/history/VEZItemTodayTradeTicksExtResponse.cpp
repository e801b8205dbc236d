#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/messages/history/JoinedPacket.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "net/MarketDataFrame.h"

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
    if (tick) {
        // The tick has just decoded the same code field, by the same rule.
        reply->m_stockCode = tick->itemCode();
        reply->m_tradeTicks.push_back(std::move(tick));
    } else {
        reply->m_stockCode = HistoryWire::readItemCode(record.subspan(6, HistoryWire::kItemCodeSize));
    }
    return reply;
}

bool VEZItemTodayTradeTicksExtResponse::appendData(ByteView frame) {
    const JoinedPacket packet(frame, kHeaderSize);
    if (packet.type() != kReplyType) {
        return false;
    }
    m_verify = TickVerify::read(packet.headerFields());
    m_stockCode = packet.itemCode();
    if (const auto last = packet.isLast()) {
        setFinished(*last);
    }
    const auto records = packet.records(kTickSize);
    if (!records) {
        return false;
    }
    for (const ByteView record : *records) {
        auto tick = ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK2_EXT(record);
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
