#pragma once

#include <memory>
#include <string_view>

#include "marketdata/messages/history/RDSMF_QueryItem_His3DayRequest.h"
#include "marketdata/messages/quote/PlaceholderRequest.h"
#include "marketdata/messages/quote/PlaceholderResponse.h"

namespace kq {

// History, tick, notice-page, news-page, news-content and F10-content exchanges, and the period rankings
// other than the 3-day one, that the servers never gave a layout: a request packs nothing (message type 1,
// no reply type) and a reply parses nothing. The developer console's per-message operations name them, and
// every answer they get therefore reaches their failure path.
#define KQ_HISTORY_PLACEHOLDER_RESPONSE(Name)                                 \
    class Name final : public PlaceholderResponse<Name> {                    \
    public:                                                                  \
        static constexpr std::string_view kClassName = #Name;                \
    }
#define KQ_HISTORY_PLACEHOLDER_PAIR(Stem)                                     \
    class Stem##Request final : public PlaceholderRequest {};                \
    KQ_HISTORY_PLACEHOLDER_RESPONSE(Stem##Response)

KQ_HISTORY_PLACEHOLDER_PAIR(VEZItemHisData);
KQ_HISTORY_PLACEHOLDER_PAIR(VEZItemTicks);
KQ_HISTORY_PLACEHOLDER_PAIR(VEZItemMines_page);
KQ_HISTORY_PLACEHOLDER_PAIR(VEZItemMines_PageExt);
KQ_HISTORY_PLACEHOLDER_PAIR(VEZClassifyNews_Page);
KQ_HISTORY_PLACEHOLDER_PAIR(VEZClassifyNews_PageExt);
KQ_HISTORY_PLACEHOLDER_PAIR(VEZNews_Context);
KQ_HISTORY_PLACEHOLDER_PAIR(VEZMobileF10_Context);

KQ_HISTORY_PLACEHOLDER_RESPONSE(RDSMF_QueryItem_HisWeekResponse);
KQ_HISTORY_PLACEHOLDER_PAIR(RDSMF_QueryItem_His3Day_Ext);
KQ_HISTORY_PLACEHOLDER_PAIR(RDSMF_QueryItem_HisWeek_Ext);
KQ_HISTORY_PLACEHOLDER_PAIR(RDSMF_QueryItem_HisMonthExt);
class RDSMF_QueryItem_HisMonthRequest final : public PlaceholderRequest {};

#undef KQ_HISTORY_PLACEHOLDER_PAIR
#undef KQ_HISTORY_PLACEHOLDER_RESPONSE

// The one-month ranking reply reads nothing of its own: a frame gives a reply with only its type set.
class RDSMF_QueryItem_HisMonthResponse final : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryItem_HisMonthResponse";

    // Null for fewer than 6 bytes.
    static std::shared_ptr<RDSMF_QueryItem_HisMonthResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<RDSMF_QueryItem_HisMonthResponse>(frame);
    }
};

}  // namespace kq
