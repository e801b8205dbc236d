#include "devconsole/client/VEZPushDataHanler.h"

#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "net/MarketDataFrame.h"

#include <optional>
#include <utility>

namespace kq::devconsole {

namespace {

struct Parsed {
    std::shared_ptr<VEZBaseResponse> reply;
    std::optional<std::string> code;
};

template <class T>
Parsed parseItem(ByteView frame) {
    auto reply = T::objectWithData(frame);
    if (!reply) return {};
    return {reply, reply->itemCode()};
}

Parsed parse(int16_t type, ByteView frame) {
    switch (type) {
    case RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities:
        return parseItem<RDSTTFRAME_DATA_BID_ASK_1Response>(frame);
    case RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType:
        return parseItem<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(frame);
    case RDSTTFRAME_DATA_BID_ASK_10Response::kType:
        return parseItem<RDSTTFRAME_DATA_BID_ASK_10Response>(frame);
    case VEZItemBrokersListResponse::kPushType:
        return parseItem<VEZItemBrokersListResponse>(frame);
    case VEZItemTodayTradeTicksExtResponse::kSerialPushType: {
        auto reply = VEZItemTodayTradeTicksExtResponse::objectWithData(frame);
        if (!reply) return {};
        return {reply, reply->stockCode()};
    }
    case VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType:
        return parseItem<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(frame);
    case VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType:
        return parseItem<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(frame);
    case VEZ_TTFRAME_DATA_FLOAT_Response::kType:
        return parseItem<VEZ_TTFRAME_DATA_FLOAT_Response>(frame);
    case VEZ_TTFRAME_DATA_DOUBLE_Response::kType:
        return parseItem<VEZ_TTFRAME_DATA_DOUBLE_Response>(frame);
    case VEZ_TTFRAME_DATA_INT_Response::kType:
        return parseItem<VEZ_TTFRAME_DATA_INT_Response>(frame);
    default:
        return {};
    }
}

}  // namespace

const std::array<int16_t, 10>& VEZPushDataHanler::parsedTypes() {
    static const std::array<int16_t, 10> types = {RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities,
                                                  RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType,
                                                  RDSTTFRAME_DATA_BID_ASK_10Response::kType,
                                                  VEZItemBrokersListResponse::kPushType,
                                                  VEZItemTodayTradeTicksExtResponse::kSerialPushType,
                                                  VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType,
                                                  VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType,
                                                  VEZ_TTFRAME_DATA_FLOAT_Response::kType,
                                                  VEZ_TTFRAME_DATA_DOUBLE_Response::kType,
                                                  VEZ_TTFRAME_DATA_INT_Response::kType};
    return types;
}

VEZPushDataHanler::VEZPushDataHanler(int32_t type, std::string stockcode, Block success, Block failed)
    : m_type(type),
      m_stockcode(std::move(stockcode)),
      m_mVEZSuccessBlock(std::move(success)),
      m_mVEZFailedBlock(std::move(failed)) {}

void VEZPushDataHanler::handlePushData(ByteView frame) const {
    const FrameHead head = MarketDataFrame::readHeadPadded(frame);
    if (frame.size() < kFrameHeadSize || static_cast<int64_t>(frame.size()) != head.length) {
        if (m_mVEZFailedBlock) {
            auto reply = std::make_shared<VEZBaseResponse>();
            reply->setResult(-1);
            reply->setMsg(std::string(kMalformedMessage));
            m_mVEZFailedBlock(reply);
        }
        return;
    }
    Parsed parsed = parse(head.type, frame);
    if (!parsed.reply || !parsed.code || *parsed.code != m_stockcode) return;
    if (m_mVEZSuccessBlock) m_mVEZSuccessBlock(std::move(parsed.reply));
}

}  // namespace kq::devconsole
