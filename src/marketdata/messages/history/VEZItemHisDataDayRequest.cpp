#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/transport/TaiwanEnvelope.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZItemHisDataDayRequest::VEZItemHisDataDayRequest() {
    setType(kType);
    setResponseType(kReplyType);
}

Bytes VEZItemHisDataDayRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    writer.writeInt32(0);
    writer.writeUInt8(0);
    writer.writeInt32(m_beginDate);
    writer.writeInt32(m_endDate);
    writer.writeInt32(m_recCount);
    return TaiwanEnvelope::wrapIf(ReportBase::isTW(m_itemCode), writer.take());
}

}  // namespace kq
