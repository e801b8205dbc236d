/*
 * Finds the security code in a parsed message by testing its dynamic type against a fixed chain of
 * response classes. The first class that matches supplies the code through its own accessor, and
 * an absent code becomes an empty string. A message outside the chain also gives an empty string.
 */
#include "marketdata/service/EchoedCode.h"

#include "marketdata/messages/history/ItemMoneyFlowsResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_StatusResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"

#include <optional>

namespace kq {
namespace {

// Returns a copy, so the result does not depend on the message staying alive.
std::string orEmpty(const std::optional<std::string>& code) {
    return code.value_or(std::string());
}

}  // namespace

std::string echoedCodeOf(const VEZBaseResponse& message) {
    // The pointer form of dynamic_cast gives null on a mismatch, which lets the chain go on; the
    // reference form would throw. It needs the complete class, hence the include for each type
    // tested.
    if (const auto* item = dynamic_cast<const VEZ_TTFRAME_DATA_ItemResponse*>(&message)) {
        return orEmpty(item->itemCode());
    }
    // The accessors are spelled differently from class to class (itemCode, ItemCode, stockCode),
    // so each type needs a branch of its own. Should one tested class derive from another, the
    // derived one must come first, or the base's branch would answer for it.
    if (const auto* status = dynamic_cast<const RDSTTFRAME_DATA_StatusResponse*>(&message)) {
        return orEmpty(status->ItemCode());
    }
    if (const auto* report = dynamic_cast<const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response*>(&message)) {
        return orEmpty(report->itemCode());
    }
    if (const auto* ticks = dynamic_cast<const VEZItemTodayTradeTicksExtResponse*>(&message)) {
        return orEmpty(ticks->stockCode());
    }
    if (const auto* state = dynamic_cast<const RDSTTFRAME_DATA_ZQXXResponse*>(&message)) {
        return orEmpty(state->ItemCode());
    }
    if (const auto* teletext = dynamic_cast<const RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse*>(&message)) {
        return orEmpty(teletext->itemCode());
    }
    if (const auto* index = dynamic_cast<const RESPONSEIndexDataExt*>(&message)) {
        // This accessor's result is no optional and is returned directly; an empty code passes
        // through as it is.
        return index->itemCode();
    }
    if (const auto* flows = dynamic_cast<const ItemMoneyFlowsResponse*>(&message)) {
        return orEmpty(flows->itemCode());
    }
    if (const auto* sum = dynamic_cast<const VEZ_QueryMarketMF_SUMResponse*>(&message)) {
        return orEmpty(sum->itemCode());
    }
    if (const auto* brokers = dynamic_cast<const VEZItemBrokersListResponse*>(&message)) {
        return orEmpty(brokers->itemCode());
    }
    if (const auto* contribution = dynamic_cast<const VEZ_QueryIndexContribution_Ext_Response*>(&message)) {
        return orEmpty(contribution->itemCode());
    }
    if (const auto* days = dynamic_cast<const VEZItemHisDataDayResponse*>(&message)) {
        return orEmpty(days->itemCode());
    }
    if (const auto* minutes = dynamic_cast<const VEZItemHisDataMinuteResponse*>(&message)) {
        return orEmpty(minutes->itemCode());
    }
    if (const auto* search = dynamic_cast<const VEZ_WarrantSearch_Response*>(&message)) {
        return search->stockCode();
    }
    // The caller cannot tell a type without a branch from a listed type whose code is absent: both
    // give "". A new message type that is to be routed by security therefore needs a branch above.
    return {};
}

}  // namespace kq
