#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"

#include "marketdata/messages/quote/VEZQueryPageMarketStateRequest.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/model/records/tagREC_TurnoverInfo.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZQueryPageMarketStateResponse> VEZQueryPageMarketStateResponse::objectWithData(
    ByteView frame) {
    const Bytes headBytes = PackedRecord::zeroFilled(frame, kHeadSize);
    ByteReader head(headBytes);
    head.skip(sizeof(int32_t));
    const int16_t type = head.readInt16();
    head.skip(sizeof(uint8_t));
    const int32_t stateType = head.readInt32();
    head.skip(sizeof(int16_t));
    const int16_t pageCount = head.readInt16();
    if (type != kType || frame.size() < kRecordsOffset) {
        return nullptr;
    }
    ByteReader totals(frame.subspan(kHeadSize));
    const int32_t totalCount = totals.readInt32();

    const size_t count = pageCount > 0 ? static_cast<size_t>(pageCount) : 0;
    const bool turnover = stateType == VEZQueryPageMarketStateRequest::kStateTurnover;
    const size_t recordSize = turnover ? tagREC_TurnoverInfo::kSize : MarketStateInfo::kRecordSize;
    if (frame.size() - kRecordsOffset < count * recordSize) {
        return nullptr;
    }
    std::vector<std::shared_ptr<MarketStateInfo>> infos;
    infos.reserve(count);
    for (size_t index = 0; index < count; ++index) {
        const ByteView record = frame.subspan(kRecordsOffset + index * recordSize, recordSize);
        auto info = turnover ? MarketStateInfo::objectWithREC_TurnoverInfo(record)
                             : MarketStateInfo::objectWithData(record);
        if (info) {
            infos.push_back(std::move(info));
        }
    }
    auto reply = VEZBaseResponse::objectWithData<VEZQueryPageMarketStateResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->m_marketInfos = std::move(infos);
    reply->m_totalCount = totalCount;
    return reply;
}

}  // namespace kq
