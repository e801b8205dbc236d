#include "marketdata/messages/history/RDSSD_QueryShareOwnerResponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<RDSSD_QueryShareOwnerResponse> RDSSD_QueryShareOwnerResponse::objectWithData(ByteView frame) {
    ByteReader reader(frame);
    reader.skip(kCountOffset);
    const int32_t count = reader.readInt32();
    const size_t eventSize = RDSSHAREOWNEREVENTResponse::kRecordSize;
    if (reader.failed() || !HistoryWire::holds(frame, kHeadSize + kClosingSize, count, eventSize)) {
        return nullptr;
    }
    const size_t events = count > 0 ? static_cast<size_t>(count) : 0;
    Events list;
    list.reserve(events);
    for (size_t i = 0; i < events; ++i) {
        list.push_back(
            RDSSHAREOWNEREVENTResponse::objectWithData(frame.subspan(kHeadSize + i * eventSize, eventSize)));
    }
    auto reply = VEZBaseResponse::objectWithData<RDSSD_QueryShareOwnerResponse>(frame);
    reply->m_arry = std::move(list);
    return reply;
}

}  // namespace kq
