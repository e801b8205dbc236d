#pragma once

#include <memory>

namespace kq {

class ItemReport;
class RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response;
class RDSTTFRAME_DATA_BID_ASK_10Response;
class RDSTTFRAME_DATA_BID_ASK_1Response;
class RDSTTFRAME_DATA_BID_ASK_5_EXTResponse;
class RESPONSEIndexDataExt;
class VEZ_ComboSeries_QueryItemSnapshot_Response;
class VEZ_TTFRAME_DATA_DOUBLE_Response;
class VEZ_TTFRAME_DATA_FLOAT_Response;
class VEZ_TTFRAME_DATA_INT_Response;
class VEZ_TTFRAME_DATA_LASTSNAPSHOT;
class VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response;
class VEZ_VAZFrame_PushItemData;

// The quote report's operations that take a parsed reply or pushed frame: each copies the fields its record
// carries into the report, changes the ladder under the report's lock where the record carries ladder data,
// and mostly ends with the derived values. A field a record does not carry keeps its value from any other
// record; in particular narrower frames leave the ladder levels they do not carry alone.
//
// They are the report's own, living here only because the message classes sit above the report. The stock's
// handlers (CStockHandlers) call them under the stock's lock; only the two combination-series operations are
// also called directly and so test the code themselves. A null record changes nothing.
class ItemReportUpdates {
public:
    // Full quote with its ten-level ladder (11037): date, time, code, prices, volume, turnover, trade count,
    // volume ratio, the whole ladder; then the derived values (the record's change figures are not used).
    static void setReportDataWithVEZRequestItemsDataResponse(
        ItemReport& report, const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response* record);
    // Best bid and ask (11009, 11012, 11021). 11009 moves only non-zero level-1 prices; 11012 and 11021 take
    // a side's price and quantity (11021 also its broker count) only when it betters level 2 or level 2 is
    // empty. Nothing is recomputed.
    static void setReportDataWithRDSTTFRAME_DATA_BID_ASK_1Response(
        ItemReport& report, const RDSTTFRAME_DATA_BID_ASK_1Response* record);
    // The whole ten-level ladder (11041), its own date, time and code included; then the derived values.
    static void setReportDataWithRDSTTFRAME_DATA_BID_ASK_10Response(
        ItemReport& report, const RDSTTFRAME_DATA_BID_ASK_10Response* record);
    // Levels 1 to 5 of both sides with quantities and broker counts (11022); levels 6 to 10 stay.
    static void setReportDataWithRDSTTFRAME_DATA_BID_ASK_5_EXTResponse(
        ItemReport& report, const RDSTTFRAME_DATA_BID_ASK_5_EXTResponse* record);
    // Volume and turnover (11010).
    static void setReportDataWithVEZ_TTFRAME_DATA_SHARE_TURNOVER_Response(
        ItemReport& report, const VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response* record);
    // Last price, volume and turnover (11011).
    static void setReportDataWithVEZ_TTFRAME_DATA_LASTSNAPSHOT_Response(
        ItemReport& report, const VEZ_TTFRAME_DATA_LASTSNAPSHOT* record);
    // Date and time; the trade count when the value type names it. Other types change nothing more.
    static void setReportDataWithVEZ_TTFRAME_DATA_INT_Response(ItemReport& report,
                                                               const VEZ_TTFRAME_DATA_INT_Response* record);
    // Date and time, the one field of the value type (ItemReport::FixBy_TTFRAME_DATA_FLOAT), then the derived
    // values whether or not the field changed.
    static void setReportDataWithVEZ_TTFRAME_DATA_FLOAT_Response(
        ItemReport& report, const VEZ_TTFRAME_DATA_FLOAT_Response* record);
    // Date and time only: the report keeps no double field.
    static void setReportDataWithVEZ_TTFRAME_DATA_BOUBLE_Response(
        ItemReport& report, const VEZ_TTFRAME_DATA_DOUBLE_Response* record);
    // Index extension data (13002, 13003 with `element` false: indicators and counts; 13005, 13006 with
    // `element` true: member counts only). The Hong Kong main index keeps its counts apart. Date and time
    // stay, nothing is recomputed: an index shows these figures as sent.
    static void setReportDataWithResponseIndexDataEx(ItemReport& report, const RESPONSEIndexDataExt* record,
                                                     bool element);
    // Combination-series snapshot (19033) of the report's own code, the whole update including the derived
    // values under the report's lock: it comes without the stock's lock.
    static void setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(
        ItemReport& report, const VEZ_ComboSeries_QueryItemSnapshot_Response* record);
    // Combination-series push (19034) of the report's own code: only the fields whose flags are set; then the
    // derived values.
    static void setReportDataWithComboSeries_PushItemData(ItemReport& report,
                                                          const VEZ_VAZFrame_PushItemData* record);
};

}  // namespace kq
