#include "marketdata/messages/quote/VEZQueryItemDataResponse.h"

#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

#include <optional>

namespace kq {
namespace {

// The record size of each reply type.
std::optional<size_t> itemDataRecordSize(int16_t type) {
    switch (type) {
    case VEZQueryItemDataResponse::kIndexType:
        return VEZMobleStockSnapShot::kIndexSize;
    case VEZQueryItemDataResponse::kFiveLevelType:
        return VEZMobleStockSnapShot::kFiveLevelSize;
    case VEZQueryItemDataResponse::kTenLevelType:
        return VEZMobleStockSnapShot::kTenLevelSize;
    case VEZQueryItemDataResponse::kFinanceType:
        return VEZMobleItemFinanceDY::kRecordSize;
    case VEZQueryItemDataResponse::kExtDataType:
        return VEZMobileItemExtData::kRecordSize;
    default:
        return std::nullopt;
    }
}

}  // namespace

std::shared_ptr<VEZQueryItemDataResponse> VEZQueryItemDataResponse::objectWithData(ByteView frame) {
    if (frame.size() < kRecordOffset) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kStateOffset);
    const int32_t state = reader.readInt32();
    if (state == kFailed) {
        // The server's error text has no agreed place in the frame: the reply carries the state alone.
        auto reply = VEZBaseResponse::objectWithData<VEZQueryItemDataResponse>(frame);
        reply->m_responseState = kFailed;
        return reply;
    }
    const int16_t type = MarketDataFrame::readHeadPadded(frame).type;
    const auto recordSize = itemDataRecordSize(type);
    if (!recordSize || reader.remaining() < *recordSize) {
        return nullptr;
    }
    const ByteView record = reader.readView(*recordSize);
    auto reply = VEZBaseResponse::objectWithData<VEZQueryItemDataResponse>(frame);
    switch (type) {
    case kFinanceType:
        reply->m_financeDY = VEZMobleItemFinanceDY::objectWithData(record);
        break;
    case kExtDataType:
        reply->m_extData = VEZMobileItemExtData::objectWithData(record);
        break;
    default:
        reply->m_stockSnapShot = VEZMobleStockSnapShot::objectWithData(record, type == kIndexType,
                                                                       type == kTenLevelType);
        break;
    }
    reply->m_responseState = state;
    return reply;
}

}  // namespace kq
