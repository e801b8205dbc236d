#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"

#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

constexpr size_t kItemCountOffset = 6;
constexpr size_t kRecordSize = tagBROKERSTRADESTATITEM::kRecordSize;

}  // namespace

std::shared_ptr<RDSSD_QueryBrokerAllItemsResponse> RDSSD_QueryBrokerAllItemsResponse::objectWithData(
    ByteView frame) {
    if (frame.size() < kHeadSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kItemCountOffset);
    const int16_t count = reader.readInt16();
    if (count <= 0 || (frame.size() - kHeadSize) / kRecordSize != static_cast<size_t>(count)) {
        return nullptr;
    }
    Items items;
    items.reserve(static_cast<size_t>(count));
    for (int16_t i = 0; i < count; ++i) {
        const auto record = RDSSD_QueryBrokerAllItems_Item::recordWithData(reader.readView(kRecordSize));
        if (!record) {
            return nullptr;
        }
        items.push_back(RDSSD_QueryBrokerAllItems_Item::objectWithItem(*record));
    }
    auto reply = VEZBaseResponse::objectWithData<RDSSD_QueryBrokerAllItemsResponse>(frame);
    reply->m_items = std::move(items);
    return reply;
}

std::string RDSSD_QueryBrokerAllItemsResponse::description() const {
    std::string text = fmt::format("{} items {}", type(), m_items.size());
    for (const auto& item : m_items) {
        text += "\n" + item->description();
    }
    return text;
}

}  // namespace kq
