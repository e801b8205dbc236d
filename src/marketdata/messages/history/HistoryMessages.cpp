#include "marketdata/messages/history/HistoryMessages.h"

#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/messages/history/VEZQueryItem_FJ_Response.h"
#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"
#include "marketdata/messages/history/VEZUploadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "net/MarketDataFrame.h"

#include <initializer_list>
#include <map>

namespace kq {

namespace {

template <class Reply>
void route(std::map<int16_t, VEZResponseClass>& table, std::initializer_list<int16_t> types) {
    for (const int16_t type : types) {
        table[type] = VEZResponseClass::of<Reply>();
    }
}

// The money-flow lists, each frame read as the kind its reply type belongs to.
void routeMoneyFlowLists(std::map<int16_t, VEZResponseClass>& table) {
    VEZResponseClass responseClass = VEZResponseClass::of<VEZQueryMFBlockResponse>();
    responseClass.objectWithData = [](ByteView frame) -> std::shared_ptr<VEZBaseResponse> {
        const int16_t type = MarketDataFrame::readHeadPadded(frame).type;
        const auto kind = VEZQueryMFBlockResponse::kindOfReplyType(type);
        return kind ? VEZQueryMFBlockResponse::objectWithData(frame, *kind) : nullptr;
    };
    for (int64_t kind = 0; kind < VEZQueryMFBlockRequest::kKinds; ++kind) {
        table[VEZQueryMFBlockRequest::typesOfKind(kind)->responseType] = responseClass;
    }
}

KQProtocolParser::Tables historyTables() {
    KQProtocolParser::Tables tables;
    // Joined by the parser, one accumulating reply per class.
    route<VEZItemHistoryDataResponse>(tables.packaged, {10009});
    route<VEZItemHisDataMinuteResponse>(tables.packaged, {11001});
    route<VEZItemHisDataDayResponse>(tables.packaged, {11003});
    route<VEZItemTodayTradeTicksExtResponse>(tables.packaged, {11036});
    route<VEZDownloadCustomBlkResponse>(tables.packaged, {30071, 30072});
    // The legacy session joins 10009 as day bars.
    route<VEZItemHisDataDayResponse>(tables.session, {10009, 11003});
    route<VEZItemHisDataMinuteResponse>(tables.session, {11001});
    route<VEZItemTodayTradeTicksExtResponse>(tables.session, {11036});
    route<VEZDownloadCustomBlkResponse>(tables.session, {30071, 30072});
    // One frame, one reply.
    route<VEZItemTodayTradeTicksExtResponse>(tables.direct, {11015, 11040});
    route<VEZItemBrokersListResponse>(tables.direct, {11018, 15050});
    route<VEZ_MF_QueryMarketOL_Ext_Response>(tables.direct, {12030});
    route<VEZ_QueryMarketMF_SUMResponse>(tables.direct, {12032});
    route<RDSSD_QueryBrokerResponse>(tables.direct, {12103, 12105, 12107, 12119});
    route<VEZBrokerTradeTodayResponse>(tables.direct, {12109, 12113, 12117});
    route<RDSSD_QueryBrokerAllItemsResponse>(tables.direct, {12111});
    route<VEZ_QueryIndexContribution_Ext_Response>(tables.direct, {12123});
    route<RDSMONEYFLOW_ITEM_HISTORYResponse>(tables.direct, {12130});
    route<VEZQueryBrokerSearchResponse>(tables.direct, {19012});
    route<VEZUploadCustomBlkResponse>(tables.direct, {30076});
    route<VEZQueryItem_FJ_Response>(tables.direct, {11029});
    routeMoneyFlowLists(tables.direct);
    return tables;
}

}  // namespace

void registerHistoryMessages() {
    KQProtocolParser::Tables::registerStandard(historyTables());
    VEZRequestItemsDataResponse::setMoneyFlowItemHistoryClass(
        VEZResponseClass::of<RDSMONEYFLOW_ITEM_HISTORYResponse>());
}

}  // namespace kq
