#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"

#include "foundation/Tools.h"
#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/transport/TaiwanEnvelope.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "platform/ByteWriter.h"

namespace kq {

VEZItemTodayTradeTicksExtRequest::VEZItemTodayTradeTicksExtRequest() {
    setType(kType);
    setResponseType(kReplyType);
}

VEZItemTodayTradeTicksExtRequest::~VEZItemTodayTradeTicksExtRequest() = default;

TickVerify VEZItemTodayTradeTicksExtRequest::verify() const {
    TickVerify verify;
    // A count alone says nothing the server can match, so it is only sent with both ends.
    if (!m_firstTick || !m_lastTick) {
        return verify;
    }
    verify.date = m_lastTick->date();
    verify.ver = TickVerify::kFilledVersion;
    verify.startID = m_firstTick->tickId();
    verify.endID = m_lastTick->tickId();
    verify.tickSize = m_tickCount;
    verify.firstTickTime = Tools::HHmmss2TTFrameTime(m_firstTick->time());
    verify.firstTickPrice = m_firstTick->price();
    verify.lastTickTime = Tools::HHmmss2TTFrameTime(m_lastTick->time());
    verify.lastTickPrice = m_lastTick->price();
    return verify;
}

Bytes VEZItemTodayTradeTicksExtRequest::toData() const {
    ByteWriter writer(kFrameSize);
    writer.writeInt32(static_cast<int32_t>(kFrameSize));
    writer.writeInt16(type());
    HistoryWire::writeItemCode(writer, m_itemCode);
    verify().write(writer);
    return TaiwanEnvelope::wrapIf(ReportBase::isTW(m_itemCode), writer.take());
}

}  // namespace kq
