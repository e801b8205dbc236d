#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

VEZItemHisDataDayResponse::VEZItemHisDataDayResponse() = default;
VEZItemHisDataDayResponse::~VEZItemHisDataDayResponse() = default;

std::shared_ptr<VEZItemHisDataDayResponse> VEZItemHisDataDayResponse::objectWithData(ByteView frame) {
    return VEZBaseResponse::objectWithData<VEZItemHisDataDayResponse>(frame);
}

std::shared_ptr<DayBarDiao> VEZItemHisDataDayResponse::dayBarWithData(ByteView record) {
    if (record.size() < kBarSize) {
        return nullptr;
    }
    ByteReader reader(record.first(kBarSize));
    auto bar = std::make_shared<DayBarDiao>();
    bar->setDate(reader.readInt32());
    bar->setOpen(reader.readFloat());
    bar->setHigh(reader.readFloat());
    bar->setLow(reader.readFloat());
    bar->setClose(reader.readFloat());
    bar->setShare(reader.readDouble());
    bar->setTurnover(reader.readDouble());
    return bar;
}

bool VEZItemHisDataDayResponse::appendData(ByteView frame) {
    const Bytes header = PackedRecord::zeroFilled(frame, kHeaderSize);
    ByteReader reader(header);
    reader.skip(4);
    if (reader.readInt16() != kReplyType) {
        return false;
    }
    const ByteView codeField = reader.readView(HistoryWire::kItemCodeSize);
    if (!m_itemCode) {
        m_itemCode = HistoryWire::readItemCode(codeField);
    }
    if (frame.size() <= kFlagOffset) {
        return false;
    }
    setFinished(frame[kFlagOffset] != 0);
    if (frame.size() < kBarsOffset) {
        return false;
    }
    ByteReader countReader(frame.subspan(kCountOffset, sizeof(int32_t)));
    const int32_t count = countReader.readInt32();
    if (!HistoryWire::holds(frame, kBarsOffset, count, kBarSize)) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        const size_t offset = kBarsOffset + static_cast<size_t>(i) * kBarSize;
        m_days.push_back(dayBarWithData(frame.subspan(offset, kBarSize)));
    }
    return true;
}

std::string VEZItemHisDataDayResponse::description() const {
    return "type:" + std::to_string(type()) + " code:" + m_itemCode.value_or("(null)") +
           " days:" + std::to_string(m_days.size()) + " finished:" + (isFinished() ? "1" : "0");
}

}  // namespace kq
