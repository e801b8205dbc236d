/*
 * Builds the tables that map a message type to the reply class that reads it, and the factory of
 * request makers, then registers both. One table serves replies that fit in a single frame, the
 * other replies that arrive in packets. The makers are lambdas that hand out concrete requests as
 * base pointers, so code that uses the factory need not name the concrete classes. The helpers
 * have internal linkage, which leaves registerQuoteMessages as the one way in.
 */
#include "marketdata/messages/quote/QuoteMessages.h"

#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_IEPVResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_NIGHTTRADEResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/REQUESTIndexDataEx.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZGroupDataResponse.h"
#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZQueryItemDataResponse.h"
#include "marketdata/messages/quote/VEZQueryPageMarketStateResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotAHNewResponse.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/messages/quote/VEZSearchItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItems_Response.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Response.h"
#include "marketdata/messages/quote/VEZ_NightTrade_Status_Response.h"
#include "marketdata/messages/quote/VEZ_SnapshotAfterHourTradeInfoResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/messages/quote/VEZ_WarrantSearch_Response.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/KQQuoteRequestFactory.h"

#include <initializer_list>

namespace kq {

namespace {

// Files one reply class under each listed type. The entry is assigned, so routing a type a second
// time replaces the class it had before.
template <class Reply>
void route(KQProtocolParser::Tables& tables, std::initializer_list<int16_t> types) {
    for (const int16_t type : types) {
        tables.direct[type] = VEZResponseClass::of<Reply>();
    }
}

// A reply class whose frames of `type` are read in its second form (`Reply::objectWithData(frame, true)`):
// the group snapshot, the extended item search.
template <class Reply>
void routeSecondForm(KQProtocolParser::Tables& tables, int16_t type) {
    // Starts from the ordinary entry so that its other members stay as of() set them; only the
    // parse function is exchanged.
    VEZResponseClass responseClass = VEZResponseClass::of<Reply>();
    // The fixed `true` has to live inside the lambda, because the entry's function takes nothing
    // but the frame. The stated return type gives a base pointer whichever reply class is used.
    responseClass.objectWithData = [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
        return Reply::objectWithData(frame, true);
    };
    tables.direct[type] = responseClass;
}

// Each type belongs in one direct route only: since a later entry silently replaces an earlier
// one, a number listed twice would take its frames away from the first class.
KQProtocolParser::Tables quoteTables() {
    KQProtocolParser::Tables tables;
    // Order-book, snapshot, value and teletext pushes.
    route<VEZ_TTFRAME_DATA_FLOAT_Response>(tables, {11007});
    route<VEZ_TTFRAME_DATA_DOUBLE_Response>(tables, {11008});
    // Three types lead to one class here, so after routing only the frame's own type field still
    // tells them apart.
    route<RDSTTFRAME_DATA_BID_ASK_1Response>(tables, {11009, 11012, 11021});
    route<VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response>(tables, {11010});
    route<VEZ_TTFRAME_DATA_LASTSNAPSHOT>(tables, {11011});
    route<RDSTTFRAME_DATA_BID_ASK_5_EXTResponse>(tables, {11022});
    route<VEZ_TTFRAME_DATA_INT_Response>(tables, {11023});
    route<RDSTTFRAME_DATA_MESSAGE_IN_TELETEXTResponse>(tables, {11024});
    // The number has to equal the class's kType, which its reader checks again; under any other
    // number every frame would come back null.
    route<RDSEXTDATA_IN_TELETEXTResponse>(tables, {11025});
    route<RDSTTFRAME_DATA_BID_ASK_10Response>(tables, {11041});
    // Items data: the ten-level snapshot, trading-status pushes and pushed item data.
    route<RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response>(tables, {11037});
    route<RDSTTFRAME_DATA_NIGHTTRADEResponse>(tables, {11042});
    route<RDSTTFRAME_DATA_ZQXXResponse>(tables, {11047});
    route<RDSTTFRAME_DATA_CASResponse>(tables, {11048});
    route<RDSTTFRAME_DATA_VCMResponse>(tables, {11049});
    route<RDSTTFRAME_DATA_IEPVResponse>(tables, {11060});
    route<RDSTTFRAME_DATA_POSResponse>(tables, {11074});
    route<VEZ_VAZFrame_PushItemData>(tables, {19034});
    // Properties, after-hours and night-trading status, warrants, index data.
    route<VEZ_NightTrade_Status_Response>(tables, {10049});
    route<VEZ_SnapshotAfterHourTradeInfoResponse>(tables, {10095, 11073});
    route<VEZ_ITEM_PROPS_Response>(tables, {11033});
    route<RESPONSEIndexDataExt>(tables, {13002, 13003, 13005, 13006});
    route<VEZ_WarrantSearch_Response>(tables, {18008});
    // Page snapshots, the A+H page, market state, rankings, combo series.
    route<VEZQueryPageSnapShotResponse>(tables, {18002, 18016, 18018, 18020, 19006});
    route<VEZRankingResponse>(tables, {18006});
    route<VEZQueryPageMarketStateResponse>(tables, {19008});
    route<VEZ_ComboSeries_QueryItems_Response>(tables, {19031});
    route<VEZ_ComboSeries_QueryItemSnapshot_Response>(tables, {19033});
    route<VEZQueryPageSnapShotAHNewResponse>(tables, {19036});
    // Today's classified news: the day's list in packets, a pushed headline in one frame.
    tables.packaged[KQClassifyNews_TodayResponse::kPackagedType] =
        VEZResponseClass::of<KQClassifyNews_TodayResponse>();
    // This class stands in both tables. Its appendData takes only packets of type 10025, its
    // objectWithData only frames of type 10020, so swapping the two entries would make both refuse
    // their input.
    route<KQClassifyNews_TodayResponse>(tables, {KQClassifyNews_TodayResponse::kType});
    // Group data, item search, item base information and item data. The item ticks (15070) stay unrouted:
    // the developer console's money-flow readings answer under the same type.
    route<VEZGroupDataResponse>(tables, {10004});
    // Type 10000 shares the class of 10004 but needs the second form, so it cannot simply join the
    // list above.
    routeSecondForm<VEZGroupDataResponse>(tables, 10000);
    route<VEZSearchItemBaseInfoResponse>(tables, {15005});
    routeSecondForm<VEZSearchItemBaseInfoResponse>(tables, 15038);
    route<VEZItemBaseInfoResponse>(tables, {31014});
    route<VEZQueryItemDataResponse>(tables, {15007, 15008, 15064, 15071, 15072});
    return tables;
}

// Every maker returns a newly made request. The lambdas capture nothing, so the factory stays
// usable after this function's locals are gone.
KQQuoteRequestFactory quoteRequestMakers() {
    KQQuoteRequestFactory factory;
    factory.itemsData = [](int32_t dataType, const std::string& code) -> std::shared_ptr<VEZBaseRequest> {
        return RDSREQUESTITEMSDATAHEADRequest::make(dataType, code);
    };
    // Asks for a page of one security: the code list has a single entry and the page count of 1
    // matches it. Whatever is not set here keeps the request's own defaults.
    factory.lightPageSnapShot = [](const std::string& code) -> std::shared_ptr<VEZBaseRequest> {
        auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
        request->setItemCodes({code});
        request->setPageCount(1);
        return request;
    };
    factory.indexDataEx = [](int32_t indexType, const std::string& code) -> std::shared_ptr<VEZBaseRequest> {
        return REQUESTIndexDataEx::requestWithIndexType(indexType, code);
    };
    factory.itemProps = [](const std::string& code) -> std::shared_ptr<VEZBaseRequest> {
        return VEZ_ITEM_PROPS_Request::requestWithItemCode(code);
    };
    return factory;
}

}  // namespace

// Replies and requests are set up together because they depend on each other at run time: the
// answer to a request from the factory can be read only if its type has an entry in the tables.
void registerQuoteMessages() {
    KQProtocolParser::Tables::registerStandard(quoteTables());
    KQQuoteRequestFactory::install(quoteRequestMakers());
}

}  // namespace kq
