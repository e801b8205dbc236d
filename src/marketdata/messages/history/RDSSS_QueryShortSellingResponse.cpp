#include "marketdata/messages/history/RDSSS_QueryShortSellingResponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<RDSSS_QueryShortSellingResponse> RDSSS_QueryShortSellingResponse::objectWithData(
    ByteView frame) {
    ByteReader reader(frame);
    reader.skip(kCountOffset);
    const int32_t count = reader.readInt32();
    if (reader.failed() || count < 0 ||
        !HistoryWire::holds(frame, kHeadSize + kClosingSize, count, RDSSHORTSELLINGResponse::kRecordSize)) {
        return nullptr;
    }
    const auto records = static_cast<size_t>(count);
    Records list;
    list.reserve(records);
    for (size_t i = 0; i < records; ++i) {
        list.push_back(RDSSHORTSELLINGResponse::objectWithData(frame.subspan(
            kHeadSize + i * RDSSHORTSELLINGResponse::kRecordSize, RDSSHORTSELLINGResponse::kRecordSize)));
    }
    auto reply = VEZBaseResponse::objectWithData<RDSSS_QueryShortSellingResponse>(frame);
    reply->m_arry = std::move(list);
    return reply;
}

}  // namespace kq
