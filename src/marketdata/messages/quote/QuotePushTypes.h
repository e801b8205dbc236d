#pragma once

#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace kq {

// The pushes that change a security's order-book ladder: the cache merges each into the report's ladder, so
// whichever of them arrives, the report holds the whole ladder afterwards.
inline constexpr std::array<int16_t, 5> kLadderPushTypes = {
    RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices, RDSTTFRAME_DATA_BID_ASK_1Response::kTypeQuantities,
    RDSTTFRAME_DATA_BID_ASK_1Response::kTypeBrokers, RDSTTFRAME_DATA_BID_ASK_5_EXTResponse::kType,
    RDSTTFRAME_DATA_BID_ASK_10Response::kType};

// The pushes that move a quote row's prices, volume and turnover.
inline constexpr std::array<int16_t, 3> kRowPushTypes = {VEZ_TTFRAME_DATA_FLOAT_Response::kType,
                                                         VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType,
                                                         VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType};

constexpr bool isLadderPushType(int16_t type) {
    return std::find(kLadderPushTypes.begin(), kLadderPushTypes.end(), type) != kLadderPushTypes.end();
}

constexpr bool isRowPushType(int16_t type) {
    return std::find(kRowPushTypes.begin(), kRowPushTypes.end(), type) != kRowPushTypes.end();
}

// Every push and reply that changes what a panel shows of one security's live quote.
constexpr bool isQuotePushType(int16_t type) {
    return isRowPushType(type) || isLadderPushType(type) ||
           type == RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType;
}

// A list row's prices and its order book, for a subscription to them.
inline std::vector<int16_t> rowAndLadderPushTypes() {
    std::vector<int16_t> kinds(kRowPushTypes.begin(), kRowPushTypes.end());
    kinds.insert(kinds.end(), kLadderPushTypes.begin(), kLadderPushTypes.end());
    return kinds;
}

// The kinds isQuotePushType() accepts, for a subscription to them.
inline std::vector<int16_t> quotePushTypes() {
    std::vector<int16_t> kinds = rowAndLadderPushTypes();
    kinds.push_back(RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType);
    return kinds;
}

}  // namespace kq
