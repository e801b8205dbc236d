// The fixed-size records inside market-data replies, each read straight from the input: the replies that hold
// them reach a record only when a frame of theirs carries one, and a record's reader bounds its own reads.
// Among them the page snapshots' rows with their trailers, the Hong Kong and mainland ex-rights records (also
// worded as the day chart's tip and the ex-rights table's row word them) and an item's session table.
// The item base-information reply (31014), the share-turnover push, the money-flow block replies of every
// kind, the replies no parser table routes (the broker-tracking tables, the console's money-flow readings,
// the older searches, ticks, minutes and contributions) and the one-frame form of the replies the parser
// joins from bundles (history bars, the custom-block download) take the input as a whole frame.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/chart/core/KQPowerDataWording.h"
#include "foundation/VEZServicePackage.h"
#include "marketdata/messages/history/BrokerRec.h"
#include "marketdata/messages/history/HFMoneyFlow.h"
#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"
#include "marketdata/messages/history/MoneyFlowBlock.h"
#include "marketdata/messages/history/MoneyFlowItemHistory.h"
#include "marketdata/messages/history/RDSBROKERSTRADESTATITEMResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOLResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketOL_EXTResponse.h"
#include "marketdata/messages/history/RDSMF_QueryMarketResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerItemResponse.h"
#include "marketdata/messages/history/RDSSD_QueryItemResponse.h"
#include "marketdata/messages/history/RDSSD_QueryShareOwnerResponse.h"
#include "marketdata/messages/history/RDSSHAREOWNEREVENTResponse.h"
#include "marketdata/messages/history/RDSSHORTSELLINGResponse.h"
#include "marketdata/messages/history/RDSSS_QueryShortSellingResponse.h"
#include "marketdata/messages/history/RDSUAP_DownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZBrokersNameResponse.h"
#include "marketdata/messages/history/VEZBrokersTradeStatResponse.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkResponse.h"
#include "marketdata/messages/history/VEZIndexContributionResponse.h"
#include "marketdata/messages/history/VEZIndexContribution_ExtResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayResponse.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataResponse.h"
#include "marketdata/messages/history/VEZItemMinite1Reponse.h"
#include "marketdata/messages/history/VEZQueryItemTradeTicksResponse.h"
#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"
#include "marketdata/messages/history/VEZ_RequestRenewItemHistoryData_Response.h"
#include "marketdata/messages/quote/KQMSG.h"
#include "marketdata/messages/quote/SnapshotAfterHourTradeInfo.h"
#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZMobileItemBaseInfo.h"
#include "marketdata/messages/quote/VEZMobileItemExtData.h"
#include "marketdata/messages/quote/VEZMobleItemFinanceDY.h"
#include "marketdata/messages/quote/VEZMobleStockSnapShot.h"
#include "marketdata/messages/quote/VEZSearchItemResponse.h"
#include "marketdata/messages/quote/VEZTickData.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemFJ_Rec.h"
#include "marketdata/model/records/MarketStateInfo.h"
#include "marketdata/model/records/MinuteBarData.h"
#include "marketdata/model/records/MinuteRec.h"
#include "marketdata/model/records/RecAH.h"
#include "marketdata/model/records/ReportSnapShot.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/THongKongPowerClass.h"
#include "marketdata/model/records/TradeTick.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(MarketRecords) {
    const ByteView input(data, size);
    DayBarData::objectWithData(input);
    DayBarData::objectWithStruct(input);
    DayBarDiao::objectWithData(input);
    ItemFJ_Rec::objectWithData(input);
    MarketStateInfo::objectWithData(input);
    MarketStateInfo::objectWithREC_TurnoverInfo(input);
    MinuteBarData::objectWithData(input);
    MinuteRec::objectWithData(input);
    RecAH::objectWithData(input);
    ReportSnapShot::objectWithData(input);
    TradeTick::objectWithData(input);
    HFMoneyFlow::objectWithData(input);
    MoneyFlowBlock::objectWithData(input);
    MoneyFlowItemHistory::objectWithData(input);
    MoneyFlowItemHistoryExt::objectWithData(input);
    MONEYFLOW_ITEM_HISTORYObject::objectWithData(input);
    BrokerRec::objectWithData(input);
    RDSSHORTSELLINGResponse::objectWithData(input);
    RDSBROKERSTRADESTATITEMResponse::objectWithData(input);
    RDSSHAREOWNEREVENTResponse::objectWithData(input);
    if (const auto afterHours = SnapshotAfterHourTradeInfo::objectWithData(input)) {
        (void)afterHours->stockCode();
    }
    SnapShotInternet::objectWithSnapShotInternet(input);
    SnapShotInternet::objectWithSnapShotInternetEXT(input);
    // A row and its trailer: the input cut in two at each trailer's size from the end.
    for (const size_t trailer : {size_t{32}, size_t{36}}) {
        const size_t cut = input.size() > trailer ? input.size() - trailer : 0;
        SnapShotInternet::objectWithSnapShotInternetExt2(input.first(cut), input.subspan(cut));
        SnapShotInternet::objectWithSnapShotInternetExt3(input.first(cut), input.subspan(cut));
    }
    if (const auto hongKong = THongKongPowerClass::objectWithTHongKongPower(input)) {
        KQPowerDataWording::powerDataInfo(*hongKong);
        KQPowerDataWording::singleLinepowerDataInfo(*hongKong);
    }
    if (const auto mainland = VQPowerDataClass::objectWithVQPowerData(input)) {
        KQPowerDataWording::powerDataInfo(*mainland);
        KQPowerDataWording::singleLinepowerDataInfo(*mainland);
    }
    ItemBaseInfo().setMinuteTimeWithSession(input);
    VEZMobleItemFinanceDY::objectWithData(input);
    VEZMobileItemBaseInfo::objectWithData(input);
    VEZMobileItemExtData::objectWithData(input);
    VEZTickData::objectWithData(input);
    VEZServicePackage::objectWithData(input);
    for (const bool isIndex : {false, true}) {
        for (const bool isL10 : {false, true}) {
            VEZMobleStockSnapShot::objectWithData(input, isIndex, isL10);
        }
    }
    // Messages one after another, as the notice bundle carries them.
    size_t offset = 0;
    for (int i = 0; i < 64 && offset < input.size(); ++i) {
        const size_t before = offset;
        KQMSG::Outcome outcome{};
        KQMSG::objectWithData(input, &offset, &outcome);
        if (outcome == KQMSG::Outcome::Malformed || offset <= before) break;
        KQ_FUZZ_CHECK(offset <= input.size());
    }
    VEZItemBaseInfoResponse::objectWithData(input);
    VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::objectWithData(input);
    VEZQueryMFBlockResponse::objectWithData(input);
    for (int64_t kind = 0; kind <= VEZQueryMFBlockRequest::kKinds; ++kind) {
        VEZQueryMFBlockResponse::objectWithData(input, kind);
    }
    RDSMF_QueryMarketResponse::objectWithData(input);
    RDSMF_QueryMarketOLResponse::objectWithData(input);
    RDSMF_QueryMarketOL_EXTResponse::objectWithData(input);
    for (const int32_t codes : {0, 1, 3}) {
        RDSMF_QueryMarketOL_EXTResponse::objectWithData(input, codes);
    }
    RDSSD_QueryBrokerItemResponse::objectWithData(input);
    RDSSD_QueryItemResponse::objectWithData(input);
    RDSSD_QueryShareOwnerResponse::objectWithData(input);
    RDSSS_QueryShortSellingResponse::objectWithData(input);
    RDSUAP_DownloadCustomBlkResponse::objectWithData(input);
    VEZBrokersNameResponse::objectWithData(input);
    VEZBrokersTradeStatResponse::objectWithData(input);
    VEZIndexContributionResponse::objectWithData(input);
    VEZIndexContribution_ExtResponse::objectWithData(input);
    VEZItemMinite1Reponse::objectWithData(input);
    VEZQueryItemTradeTicksResponse::objectWithData(input);
    VEZSearchItemResponse::objectWithData(input);
    // A renewed history comes in several frames: the input is the first and then the next.
    if (const auto renewed = VEZ_RequestRenewItemHistoryData_Response::objectWithData(input)) {
        (void)renewed->appendData(input);
        (void)renewed->VEZBaseResponse::appendData(input);
    }
    VEZItemHisDataDayResponse::objectWithData(input);
    VEZItemHisDataMinuteResponse::objectWithData(input);
    VEZItemHistoryDataResponse::objectWithData(input);
    VEZDownloadCustomBlkResponse::objectWithData(input);
    return 0;
}
