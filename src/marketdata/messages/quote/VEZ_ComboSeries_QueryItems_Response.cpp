#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZ_ComboSeries_QueryItems_Response> VEZ_ComboSeries_QueryItems_Response::objectWithData(
    ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType) {
        return nullptr;
    }
    ByteReader reader(frame.subspan(kFrameHeadSize));
    const int16_t count = reader.readInt16();
    if (reader.failed() || count < 0 || count > kMaxCount) {
        return nullptr;
    }
    const size_t records = static_cast<size_t>(count);
    if (frame.size() - kRecordsOffset < records * ComboSeriesItemCode::kRecordSize) {
        return nullptr;
    }
    std::vector<std::shared_ptr<ComboSeriesItemCode>> items;
    items.reserve(records);
    for (size_t index = 0; index < records; ++index) {
        items.push_back(ComboSeriesItemCode::objectWithCSITEM_CODE(frame.subspan(
            kRecordsOffset + index * ComboSeriesItemCode::kRecordSize, ComboSeriesItemCode::kRecordSize)));
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_ComboSeries_QueryItems_Response>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->m_items = std::move(items);
    return reply;
}

}  // namespace kq
