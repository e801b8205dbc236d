#pragma once

#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"

#include <array>
#include <cstdint>

namespace kq {

// The push kinds screens name when they subscribe to quotes (screens reach the messages only through the
// service): the row and ladder pushes of QuotePushTypes.h, and these.

// The pushes that set a security's volume (QuoteSnapshot::kVolume): one for each round of its trades.
inline constexpr std::array<int16_t, 2> kVolumePushTypes = {VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType,
                                                            VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType};

// The reply that brings a security's minute history (of one or fifteen minutes a bar), routed under the code
// it names once the cache has merged it.
inline constexpr int16_t kMinuteHistoryReplyType = VEZItemHisDataMinuteResponse::kReplyType;

// The answer to a today's-ticks request, for screens that subscribe to it.
inline constexpr int16_t kTodayTicksReplyType = VEZItemTodayTradeTicksExtResponse::kReplyType;

// A security's teletext message, routed under the code it names once the cache has stored it as the
// report's free text.
inline constexpr int16_t kTeletextPushType = RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse::kType;

}  // namespace kq
