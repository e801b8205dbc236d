#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/transport/TaiwanEnvelope.h"
#include "platform/ByteWriter.h"

#include <array>

namespace kq {

VEZItemHistoryDataRequest::VEZItemHistoryDataRequest() {
    setHisDataType(0);
    setType(kType);
}

std::optional<int16_t> VEZItemHistoryDataRequest::responseTypeOfKind(int64_t hisDataType) {
    static constexpr std::array<int16_t, 5> kReplyTypes = {10009, 10010, 10011, 10046, 10047};
    if (hisDataType < 0 || hisDataType >= static_cast<int64_t>(kReplyTypes.size())) {
        return std::nullopt;
    }
    return kReplyTypes[static_cast<size_t>(hisDataType)];
}

void VEZItemHistoryDataRequest::setHisDataType(int64_t hisDataType) {
    m_hisDataType = hisDataType;
    if (const auto replyType = responseTypeOfKind(hisDataType)) {
        setResponseType(*replyType);
    }
}

Bytes VEZItemHistoryDataRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    writer.writeInt32(static_cast<int32_t>(m_hisDataType));
    writer.writeInt32(m_beginDate);
    writer.writeInt32(m_endDate);
    writer.writeInt32(m_dayCount);
    return TaiwanEnvelope::wrapIf(ReportBase::isTW(m_itemCode), writer.take());
}

}  // namespace kq
