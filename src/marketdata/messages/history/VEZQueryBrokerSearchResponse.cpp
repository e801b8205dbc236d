#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

constexpr size_t kBrokerNoOffset = 6;
constexpr size_t kUnreadBytes = 4;

}  // namespace

std::shared_ptr<VEZQueryBrokerSearchResponse> VEZQueryBrokerSearchResponse::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kReplyType || frame.size() < kHeadSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kBrokerNoOffset);
    const int16_t brokerNo = reader.readInt16();
    reader.skip(kUnreadBytes);
    const int8_t isMore = reader.readInt8();
    const int32_t count = reader.readInt32();
    const size_t records = count > 0 ? static_cast<size_t>(count) : 0;
    if (reader.failed() || reader.remaining() / BrokerRec::kRecordSize < records) {
        return nullptr;
    }
    Records brokerRecs;
    brokerRecs.reserve(records);
    for (size_t i = 0; i < records; ++i) {
        brokerRecs.push_back(BrokerRec::objectWithData(reader.readView(BrokerRec::kRecordSize)));
    }
    auto reply = VEZBaseResponse::objectWithData<VEZQueryBrokerSearchResponse>(frame);
    reply->m_brokerNo = brokerNo;
    reply->m_isMore = isMore;
    reply->m_brokerRecs = std::move(brokerRecs);
    return reply;
}

std::string VEZQueryBrokerSearchResponse::description() const {
    std::string text =
        fmt::format("{} seat {} more {} records {}", type(), m_brokerNo, m_isMore, m_brokerRecs.size());
    for (const auto& rec : m_brokerRecs) {
        text += "\n" + rec->description();
    }
    return text;
}

}  // namespace kq
