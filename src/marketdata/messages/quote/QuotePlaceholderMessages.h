#pragma once

#include <string_view>

#include "marketdata/messages/quote/PlaceholderRequest.h"
#include "marketdata/messages/quote/PlaceholderResponse.h"

namespace kq {

// Quote exchanges the servers never gave a layout: item and several-item data, item snapshots, page
// snapshots, sorting information, night-trading status, option items, months and month data, several
// items' base information, odd-lot orders, Hong Kong industry levels, basic reports, basic data and prices
// for trading, extended item search, XML queries and the older combo-series list. A request packs nothing
// (message type 1, no reply type) and a reply parses nothing; the developer console's per-message operations
// name the replies, and every answer they get therefore reaches their failure path. The working exchanges of
// similar names are classes of their own.
#define KQ_QUOTE_PLACEHOLDER_RESPONSE(Name)                                   \
    class Name final : public PlaceholderResponse<Name> {                    \
    public:                                                                  \
        static constexpr std::string_view kClassName = #Name;                \
    }
#define KQ_QUOTE_PLACEHOLDER_PAIR(Stem)                                       \
    class Stem##Request final : public PlaceholderRequest {};                \
    KQ_QUOTE_PLACEHOLDER_RESPONSE(Stem##Response)

KQ_QUOTE_PLACEHOLDER_PAIR(VEZItemData);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZMultiItemsData);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZItemSnapshot);
// The page snapshot request has no members at all: message and reply type stay -1 and it packs to nothing.
class VEZPageSnapShot final : public VEZBaseRequest {};
KQ_QUOTE_PLACEHOLDER_RESPONSE(VEZPageSnapShotResponse);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZSortingInfo);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZNightTrade_Status);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZOptions_QueryItems);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZOptions_QueryItemMonths);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZOptions_QueryItemMonthData);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZItemsBaseInfo);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZOddLotOrder);
KQ_QUOTE_PLACEHOLDER_PAIR(RDSHKBlockIndustriesLeve);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZItemsReport_Basic);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZBasicData_ForTrading);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZItemsPrice_ForTrading);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZSearchItemExt);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZQueryXML);
KQ_QUOTE_PLACEHOLDER_PAIR(VEZComboSeries_QueryItems);

#undef KQ_QUOTE_PLACEHOLDER_PAIR
#undef KQ_QUOTE_PLACEHOLDER_RESPONSE

}  // namespace kq
