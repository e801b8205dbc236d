#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"

#include "marketdata/messages/history/HFMoneyFlow.h"
#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/MinuteBarData.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/model/records/TradeTick.h"
#include "platform/ByteReader.h"

namespace kq {

namespace {

// The fields of the 32-byte packet header that the replies read; a short packet reads zeros.
struct PacketHead {
    int16_t type = 0;
    ByteView codeField;
    int32_t count = 0;
    bool last = false;
};

constexpr size_t kReplyCodeOffset = 6;
constexpr size_t kReplyCountOffset = 27;

// `head` is the zero-filled header; the code view points into it.
PacketHead readPacketHead(const Bytes& head) {
    ByteReader reader(head);
    PacketHead out;
    reader.skip(4);
    out.type = reader.readInt16();
    out.codeField = reader.readView(HistoryWire::kItemCodeSize);
    reader.skip(kReplyCountOffset - kReplyCodeOffset - HistoryWire::kItemCodeSize);
    out.count = reader.readInt32();
    out.last = reader.readUInt8() != 0;
    return out;
}

size_t recordSizeOf(int16_t type) {
    switch (type) {
    case VEZItemHistoryDataResponse::kDayBarsType:
        return DayBarData::kRecordSize;
    case VEZItemHistoryDataResponse::kMinuteBarsType:
    case VEZItemHistoryDataResponse::kFifteenMinuteBarsType:
        return MinuteBarData::kRecordSize;
    case VEZItemHistoryDataResponse::kMoneyFlowType:
        return HFMoneyFlow::kRecordSize;
    case VEZItemHistoryDataResponse::kTradeTicksType:
        return TradeTick::kRecordSize;
    default:
        return 0;
    }
}

// Every record of a packet whose size has been checked, made by `make`.
template <class Record, class Make>
std::vector<std::shared_ptr<Record>> readRecords(ByteView frame, int32_t count, size_t size, Make make) {
    std::vector<std::shared_ptr<Record>> records;
    if (count <= 0) {
        return records;
    }
    records.reserve(static_cast<size_t>(count));
    for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
        records.push_back(make(frame.subspan(VEZItemHistoryDataResponse::kPacketHeadSize + i * size, size)));
    }
    return records;
}

}  // namespace

VEZItemHistoryDataResponse::VEZItemHistoryDataResponse() = default;
VEZItemHistoryDataResponse::~VEZItemHistoryDataResponse() = default;

std::shared_ptr<VEZItemHistoryDataResponse> VEZItemHistoryDataResponse::objectWithData(ByteView frame) {
    const Bytes headBytes = PackedRecord::zeroFilled(frame, kPacketHeadSize);
    const PacketHead head = readPacketHead(headBytes);
    const size_t size = recordSizeOf(head.type);
    if (size == 0 || !HistoryWire::holds(frame, kPacketHeadSize, head.count, size)) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZItemHistoryDataResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    switch (head.type) {
    case kDayBarsType:
        reply->m_dayBars = readRecords<DayBarData>(frame, head.count, size, DayBarData::objectWithData);
        break;
    case kMinuteBarsType:
        reply->m_minuteBars =
            readRecords<MinuteBarData>(frame, head.count, size, MinuteBarData::objectWithData);
        break;
    case kFifteenMinuteBarsType:
        reply->m_fifteenMinuteBars =
            readRecords<MinuteBarData>(frame, head.count, size, MinuteBarData::objectWithData);
        break;
    case kMoneyFlowType:
        reply->m_moneyFlows = readRecords<HFMoneyFlow>(frame, head.count, size, HFMoneyFlow::objectWithData);
        break;
    case kTradeTicksType:
        reply->m_tradeTicks = readRecords<TradeTick>(frame, head.count, size, TradeTick::objectWithData);
        break;
    default:
        break;
    }
    return reply;
}

bool VEZItemHistoryDataResponse::appendData(ByteView frame) {
    const Bytes headBytes = PackedRecord::zeroFilled(frame, kPacketHeadSize);
    const PacketHead head = readPacketHead(headBytes);
    if (head.type != kDayBarsType && head.type != kMinuteBarsType && head.type != kFifteenMinuteBarsType) {
        return false;
    }
    // Before the size check: a refused last packet still ends the reply, which the parser then drops.
    if (head.last) {
        setFinished(true);
    }
    const size_t size = recordSizeOf(head.type);
    if (!HistoryWire::holds(frame, kPacketHeadSize, head.count, size)) {
        return false;
    }
    switch (head.type) {
    case kDayBarsType: {
        m_itemCode = HistoryWire::readItemCode(head.codeField);
        const auto bars = readRecords<DayBarData>(frame, head.count, size, DayBarData::objectWithData);
        for (const auto& bar : bars) {
            m_dayBars.push_back(bar);
            m_dayDiaos.push_back(DayBarDiao::objectWithBarData(*bar));
        }
        break;
    }
    case kMinuteBarsType: {
        auto bars = readRecords<MinuteBarData>(frame, head.count, size, MinuteBarData::objectWithData);
        m_minuteBars.insert(m_minuteBars.end(), bars.begin(), bars.end());
        break;
    }
    default: {
        auto bars = readRecords<MinuteBarData>(frame, head.count, size, MinuteBarData::objectWithData);
        m_fifteenMinuteBars.insert(m_fifteenMinuteBars.end(), bars.begin(), bars.end());
        break;
    }
    }
    return true;
}

std::string VEZItemHistoryDataResponse::description() const {
    return "type:" + std::to_string(type()) + " code:" + m_itemCode.value_or("(null)") +
           " dayBars:" + std::to_string(m_dayBars.size()) +
           " minuteBars:" + std::to_string(m_minuteBars.size()) +
           " fifteenMinuteBars:" + std::to_string(m_fifteenMinuteBars.size()) +
           " moneyFlows:" + (m_moneyFlows ? std::to_string(m_moneyFlows->size()) : std::string("(null)")) +
           " tradeTicks:" + (m_tradeTicks ? std::to_string(m_tradeTicks->size()) : std::string("(null)")) +
           " finished:" + (isFinished() ? "1" : "0");
}

}  // namespace kq
