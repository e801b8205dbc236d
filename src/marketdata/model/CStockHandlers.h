#pragma once

#include "marketdata/model/records/CStock.h"

#include <cstdint>

namespace kq {

struct TickVerify;
class RDSEXTDATA_IN_TELETEXTResponse;
class RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response;
class RDSTTFRAME_DATA_BID_ASK_10Response;
class RDSTTFRAME_DATA_BID_ASK_1Response;
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse;
class RDSTTFRAME_DATA_CASResponse;
class RDSTTFRAME_DATA_POSResponse;
class RDSTTFRAME_DATA_VCMResponse;
class RDSTTFRAME_DATA_ZQXXResponse;
class RESPONSEIndexDataExt;
class VEZItemTodayTradeTicksExtResponse;
class VEZRequestItemsDataResponse;
class VEZ_TTFRAME_DATA_DOUBLE_Response;
class VEZ_TTFRAME_DATA_FLOAT_Response;
class VEZ_TTFRAME_DATA_INT_Response;
class VEZ_TTFRAME_DATA_LASTSNAPSHOT;
class VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response;
class VEZ_VAZFrame_PushItemData;

// The stock's handlers of parsed replies and pushed frames, living here because the message classes sit above
// the stock. Each one first compares the record's code with the stock's (CStock::isStockCode): no record, or
// a record of another code, changes nothing and the handlers with a result answer false. Otherwise it takes
// the stock's lock, advances the market's day and clock with the record's date and time where the record is a
// dated quote frame (the day-change answer is the service layer's to ask for, with CStock::setToday, before
// the frame comes here), applies the record to the report (ItemReportUpdates) and releases the lock.
//
// Called on the service layer's receive queues, several at once for one stock; the stock's lock orders them.
// Never called with the stock's lock held: it is not recursive.
class CStockHandlers {
public:
    // --- Dated quote frames: the market's day and clock first. True when applied.

    static bool onReceiveL1(CStock& stock, const RDSTTFRAME_DATA_BID_ASK_1Response* record);
    static bool onReceiveL5(CStock& stock, const RDSTTFRAME_DATA_BID_ASK_5_EXTResponse* record);
    static bool onReceiveL10(CStock& stock, const RDSTTFRAME_DATA_BID_ASK_10Response* record);
    static bool onReceiveShare_TurnoverData(CStock& stock,
                                            const VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response* record);
    static bool onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(CStock& stock,
                                                       const VEZ_TTFRAME_DATA_LASTSNAPSHOT* record);
    static bool onReceiveVEZ_TTFRAME_DATA_INT_Response(CStock& stock,
                                                       const VEZ_TTFRAME_DATA_INT_Response* record);
    static bool onReceiveVEZ_TTFRAME_DATA_FLOAT_Response(CStock& stock,
                                                         const VEZ_TTFRAME_DATA_FLOAT_Response* record);
    static bool onReceiveVEZ_TTFRAME_DATA_BOUBLE_Response(CStock& stock,
                                                          const VEZ_TTFRAME_DATA_DOUBLE_Response* record);
    // The full quote with its ladder (11037). For a US code the report's market-state text first follows the
    // market's clock, since US quotes carry no status letter.
    static void setReportDataWithVEZRequestItemsDataResponse(
        CStock& stock, const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response* record);
    // The same, from the items-data holder's full-quote member.
    static void setReportDataWithVEZRequestItemsDataResponse(CStock& stock,
                                                             const VEZRequestItemsDataResponse* reply);

    // --- Undated records: the market's clock stays.

    // Combination-series push (19034). True when applied.
    static bool onReceiveComboSeries_PushItemData(CStock& stock, const VEZ_VAZFrame_PushItemData* record);
    // Index extension data; `element` false for 13002 and 13003, true for the member counts of 13005 and
    // 13006.
    static void setReportDataWithResponseIndexDataEx(CStock& stock, const RESPONSEIndexDataExt* record,
                                                     bool element);
    // Trading status (11047): the market-state text for the market's clock, the status letter and the
    // limit-down and limit-up prices.
    static void onReceiveTTFRAME_DATA_ZQXX(CStock& stock, const RDSTTFRAME_DATA_ZQXXResponse* record);
    // The volatility-control (11049), closing-auction (11048) and pre-opening (11074) marks: set while the
    // record's flag is not zero.
    static void onReceiveTTFRAME_DATA_VCM(CStock& stock, const RDSTTFRAME_DATA_VCMResponse* record);
    static void onReceiveTTFRAME_DATA_CAS(CStock& stock, const RDSTTFRAME_DATA_CASResponse* record);
    static void onReceiveTTFRAME_DATA_POS(CStock& stock, const RDSTTFRAME_DATA_POSResponse* record);

    // --- Today's ticks.

    // A today's-ticks reply merged into the stock's tick pool (CStock::updateTickData) with what the pool
    // reads of its verify record; 1 when the pool changed. No verify record changes nothing.
    static int16_t updateTickData(CStock& stock, const CStock::TickList& ticks, const TickVerify* verify);
    // The same with the reply's own ticks and verify record; no reply changes nothing.
    static int16_t updateTickData(CStock& stock, const VEZItemTodayTradeTicksExtResponse* reply);

    // The 52-week high and low of the long-term indicators (11025).
    static void onReceiveRDSEXTDATA_IN_TELETEXTResponse(CStock& stock,
                                                        const RDSEXTDATA_IN_TELETEXTResponse* record);
};

}  // namespace kq
