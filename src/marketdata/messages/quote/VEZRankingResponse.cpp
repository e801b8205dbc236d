#include "marketdata/messages/quote/VEZRankingResponse.h"

#include "marketdata/messages/quote/VEZRankingRequest.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZRankingResponse> VEZRankingResponse::objectWithData(ByteView frame) {
    if (frame.size() < kHeadSize) {
        return nullptr;
    }
    ByteReader head(frame.first(kHeadSize));
    head.skip(sizeof(int32_t));
    const int16_t type = head.readInt16();
    const uint8_t groupCode = head.readUInt8();
    const int32_t securityType = head.readInt32();
    const int32_t sortingType = head.readInt32();
    const int16_t rowCount = head.readInt16();
    if (type != kType) {
        return nullptr;
    }
    const size_t count = rowCount > 0 ? static_cast<size_t>(rowCount) : 0;
    if (frame.size() - kHeadSize < count * KQRankingTick::kRecordSize) {
        return nullptr;
    }
    std::vector<std::shared_ptr<KQRankingTick>> ranks;
    ranks.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        auto tick = KQRankingTick::objectWithSORTINGDATA(
            frame.subspan(kHeadSize + index * KQRankingTick::kRecordSize, KQRankingTick::kRecordSize));
        tick->setSortingType(sortingType);
        ranks.push_back(std::move(tick));
    }
    auto reply = VEZBaseResponse::objectWithData<VEZRankingResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->m_ranks = std::move(ranks);
    reply->m_securityType = securityType;
    reply->m_sortingType = sortingType;
    reply->m_groupCode = groupCode;
    return reply;
}

bool VEZRankingResponse::isEqualToVEZRankingRequest(const VEZRankingRequest& request) const {
    return m_securityType == request.securityType() && m_groupCode == request.groupCode() &&
           m_sortingType == request.sortingType();
}

}  // namespace kq
