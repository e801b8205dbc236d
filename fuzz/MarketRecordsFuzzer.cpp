// The fixed-size records inside market-data replies, each read straight from the input: the replies that hold
// them reach a record only when a frame of theirs carries one, and a record's reader bounds its own reads.
// The item base-information reply (31014), the share-turnover push and the money-flow block replies of every
// kind take the input as a whole frame.

#include "FuzzSupport.h"
#include "foundation/VEZServicePackage.h"
#include "marketdata/messages/history/BrokerRec.h"
#include "marketdata/messages/history/HFMoneyFlow.h"
#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"
#include "marketdata/messages/history/MoneyFlowBlock.h"
#include "marketdata/messages/history/MoneyFlowItemHistory.h"
#include "marketdata/messages/history/RDSBROKERSTRADESTATITEMResponse.h"
#include "marketdata/messages/history/RDSSHAREOWNEREVENTResponse.h"
#include "marketdata/messages/history/RDSSHORTSELLINGResponse.h"
#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"
#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"
#include "marketdata/messages/quote/KQMSG.h"
#include "marketdata/messages/quote/SnapshotAfterHourTradeInfo.h"
#include "marketdata/messages/quote/VEZItemBaseInfoResponse.h"
#include "marketdata/messages/quote/VEZMobileItemBaseInfo.h"
#include "marketdata/messages/quote/VEZMobileItemExtData.h"
#include "marketdata/messages/quote/VEZMobleItemFinanceDY.h"
#include "marketdata/messages/quote/VEZMobleStockSnapShot.h"
#include "marketdata/messages/quote/VEZTickData.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/model/records/DayBarData.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemFJ_Rec.h"
#include "marketdata/model/records/MarketStateInfo.h"
#include "marketdata/model/records/MinuteBarData.h"
#include "marketdata/model/records/MinuteRec.h"
#include "marketdata/model/records/RecAH.h"
#include "marketdata/model/records/ReportSnapShot.h"
#include "marketdata/model/records/TradeTick.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView input(data, size);
    DayBarData::objectWithData(input);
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
    SnapshotAfterHourTradeInfo::objectWithData(input);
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
    return 0;
}
