#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"

#include "marketdata/messages/history/JoinedPacket.h"
#include "marketdata/model/records/DayBarDiao.h"

namespace kq {

VEZItemHisDataDayResponse::VEZItemHisDataDayResponse() = default;
VEZItemHisDataDayResponse::~VEZItemHisDataDayResponse() = default;

std::shared_ptr<VEZItemHisDataDayResponse> VEZItemHisDataDayResponse::objectWithData(ByteView frame) {
    return VEZBaseResponse::objectWithData<VEZItemHisDataDayResponse>(frame);
}

bool VEZItemHisDataDayResponse::appendData(ByteView frame) {
    const JoinedPacket packet(frame, kHeaderSize);
    if (packet.type() != kReplyType) {
        return false;
    }
    if (!m_itemCode) {
        m_itemCode = packet.itemCode();
    }
    if (const auto last = packet.isLast()) {
        setFinished(*last);
    }
    const auto bars = packet.records(DayBarDiao::kRecordSize);
    if (!bars) {
        return false;
    }
    for (const ByteView bar : *bars) {
        m_days.push_back(DayBarDiao::objectWithData(bar));
    }
    return true;
}

std::string VEZItemHisDataDayResponse::description() const {
    return "type:" + std::to_string(type()) + " code:" + m_itemCode.value_or("(null)") +
           " days:" + std::to_string(m_days.size()) + " finished:" + (isFinished() ? "1" : "0");
}

}  // namespace kq
