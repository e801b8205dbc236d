#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>
#include <spdlog/fmt/ranges.h>

namespace kq {
namespace {

// Reply form.
constexpr size_t kReplyItemCodeOffset = 41;
constexpr size_t kReplyMarkerOffset = 52;
// Push form.
constexpr size_t kPushDateOffset = 6;
constexpr uint8_t kBidSide = 1;

VEZItemBrokersListResponse::Queue readQueue(ByteReader& reader) {
    VEZItemBrokersListResponse::Queue queue{};
    for (int16_t& entry : queue) {
        entry = reader.readInt16();
    }
    return queue;
}

std::string queueText(const std::optional<VEZItemBrokersListResponse::Queue>& queue) {
    return queue ? fmt::format("{}", fmt::join(*queue, " ")) : std::string("-");
}

}  // namespace

std::shared_ptr<VEZItemBrokersListResponse> VEZItemBrokersListResponse::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return nullptr;
    }
    switch (head->type) {
    case kReplyType:
        return objectByRequestWithData(frame);
    case kPushType:
        return objectByTTFrameWithData(frame);
    default:
        return nullptr;
    }
}

std::shared_ptr<VEZItemBrokersListResponse> VEZItemBrokersListResponse::objectByRequestWithData(
    ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kReplyType || frame.size() < kReplyFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kReplyItemCodeOffset);
    auto itemCode = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    if (reader.readInt32() == kNoQueue) {
        return nullptr;
    }
    Queue bid = readQueue(reader);
    Queue ask = readQueue(reader);
    if (reader.failed()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZItemBrokersListResponse>(frame);
    reply->m_itemCode = std::move(itemCode);
    reply->m_bid = bid;
    reply->m_ask = ask;
    return reply;
}

std::shared_ptr<VEZItemBrokersListResponse> VEZItemBrokersListResponse::objectByTTFrameWithData(
    ByteView frame) {
    if (frame.size() < kPushFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kPushDateOffset);
    const int32_t date = reader.readInt32();
    const uint16_t time = reader.readUInt16();
    auto itemCode = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    const uint8_t side = reader.readUInt8();
    Queue entries = readQueue(reader);
    if (reader.failed()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZItemBrokersListResponse>(frame);
    reply->m_date = date;
    reply->m_time = time;
    reply->m_itemCode = std::move(itemCode);
    if (side == kBidSide) {
        reply->m_bid = entries;
    } else {
        reply->m_ask = entries;
    }
    return reply;
}

std::string VEZItemBrokersListResponse::description() const {
    return fmt::format("{} {} {} {} bid [{}] ask [{}]", type(), m_itemCode.value_or(std::string()), m_date,
                       m_time, queueText(m_bid), queueText(m_ask));
}

}  // namespace kq
