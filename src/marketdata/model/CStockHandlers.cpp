/*
 * Applies replies and pushed frames to the live report of one stock. Each handler names the report
 * change and leaves the rest to a shared road: the record must exist and carry this stock's code,
 * then the stock is locked and its report changed. Dated frames also move the market's day and
 * clock before the report changes; undated ones leave the clock alone. Tick replies take another
 * way and are passed to the stock's own tick list together with their verify figures.
 */
#include "marketdata/model/CStockHandlers.h"

#include "marketdata/messages/history/TickVerify.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/quote/RDSEXTDATA_IN_TELETEXTResponse.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_CASResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_POSResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_VCMResponse.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_ZQXXResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZRequestItemsDataResponse.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/ItemReportUpdates.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/StockMarket.h"

#include <mutex>

namespace kq {

namespace {

// Moves the market's day and clock with a dated record; the caller holds the stock's lock. A new day's answer
// is not wanted here: the service layer asked for it before handing the frame over.
template <class Record>
void advanceMarket(CStock& stock, const Record& record) {
    // A stock may have no market; its report is still updated, just without a clock to move.
    if (const auto market = stock.market()) {
        market->setToday(record.date(), record.time());
    }
}

// The common road of a dated quote frame: code test, stock lock, market clock, report operation.
template <class Record, class Apply>
bool applyDated(CStock& stock, const Record* record, Apply apply) {
    // Tested before the lock, so a null record or one for another stock changes neither the report
    // nor the market's clock. False tells the caller that nothing was applied.
    if (!record || !stock.isStockCode(record->itemCode())) {
        return false;
    }
    // The stock itself is the lock object: lock_guard calls its lock and unlock, and holds it
    // until this function returns.
    const std::lock_guard lock(stock);
    // Comes before the report change, so the report operation already finds the market on the
    // record's day and time.
    advanceMarket(stock, *record);
    apply(*stock.reportData(), record);
    return true;
}

// The common road of an undated record: code test, stock lock, report change.
template <class Record, class Apply>
bool applyUndated(CStock& stock, const Record* record, const std::optional<std::string>& code, Apply apply) {
    // `code` comes separately because the record types name their code getter differently,
    // itemCode in some and ItemCode in others.
    if (!record || !stock.isStockCode(code)) {
        return false;
    }
    const std::lock_guard lock(stock);
    // The record goes in as a reference here, while applyDated passes the pointer; a handler moved
    // from one road to the other must change its operation to match.
    apply(*stock.reportData(), *record);
    return true;
}

}  // namespace

bool CStockHandlers::onReceiveL1(CStock& stock, const RDSTTFRAME_DATA_BID_ASK_1Response* record) {
    // The operation is given as a plain function address, so applyDated can call it with the
    // report and the record directly.
    return applyDated(stock, record, &ItemReportUpdates::setReportDataWithRDSTTFRAME_DATA_BID_ASK_1Response);
}

bool CStockHandlers::onReceiveL5(CStock& stock, const RDSTTFRAME_DATA_BID_ASK_5_EXTResponse* record) {
    return applyDated(stock, record,
                      &ItemReportUpdates::setReportDataWithRDSTTFRAME_DATA_BID_ASK_5_EXTResponse);
}

bool CStockHandlers::onReceiveL10(CStock& stock, const RDSTTFRAME_DATA_BID_ASK_10Response* record) {
    return applyDated(stock, record, &ItemReportUpdates::setReportDataWithRDSTTFRAME_DATA_BID_ASK_10Response);
}

bool CStockHandlers::onReceiveShare_TurnoverData(CStock& stock,
                                                 const VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response* record) {
    // The true or false of applyDated goes straight to the caller: true means the frame was for
    // this stock and has been applied.
    return applyDated(stock, record,
                      &ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_SHARE_TURNOVER_Response);
}

bool CStockHandlers::onReceiveVEZ_TTFRAME_DATA_LASTSNAPSHOT(CStock& stock,
                                                            const VEZ_TTFRAME_DATA_LASTSNAPSHOT* record) {
    return applyDated(stock, record,
                      &ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_LASTSNAPSHOT_Response);
}

bool CStockHandlers::onReceiveVEZ_TTFRAME_DATA_INT_Response(CStock& stock,
                                                            const VEZ_TTFRAME_DATA_INT_Response* record) {
    return applyDated(stock, record, &ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_INT_Response);
}

bool CStockHandlers::onReceiveVEZ_TTFRAME_DATA_FLOAT_Response(CStock& stock,
                                                              const VEZ_TTFRAME_DATA_FLOAT_Response* record) {
    return applyDated(stock, record, &ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_FLOAT_Response);
}

bool CStockHandlers::onReceiveVEZ_TTFRAME_DATA_BOUBLE_Response(
    CStock& stock, const VEZ_TTFRAME_DATA_DOUBLE_Response* record) {
    return applyDated(stock, record, &ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_BOUBLE_Response);
}

void CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(
    CStock& stock, const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response* record) {
    // A lambda instead of a plain function address, because US stocks need an extra step that
    // reads the stock's time. It runs inside the lock taken by applyDated, so it must not outlive
    // this call, and it does not.
    applyDated(
        stock, record,
        [&stock](ItemReport& report, const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response* reply) {
            // For US codes the state text is worked out from the stock's time. It is set before
            // the snapshot is applied, so anything the snapshot operation writes to the same field
            // wins.
            if (ReportBase::isUS(*reply->itemCode())) {
                report.setMarketStates(RDSTTFRAME_DATA_ZQXXResponse::getUSMarketStateWithTime(stock.time()));
            }
            ItemReportUpdates::setReportDataWithVEZRequestItemsDataResponse(report, reply);
        });
}

void CStockHandlers::setReportDataWithVEZRequestItemsDataResponse(CStock& stock,
                                                                  const VEZRequestItemsDataResponse* reply) {
    if (!reply) {
        return;
    }
    // A reply without a snapshot part passes null here, which applyDated turns into no change.
    setReportDataWithVEZRequestItemsDataResponse(stock,
                                                 reply->mRDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response().get());
}

bool CStockHandlers::onReceiveComboSeries_PushItemData(CStock& stock,
                                                       const VEZ_VAZFrame_PushItemData* record) {
    // The code is read while the arguments are built, before applyUndated can test the record, so
    // the null test is needed here as well.
    return applyUndated(stock, record, record ? record->itemCode() : std::nullopt,
                        [](ItemReport& report, const VEZ_VAZFrame_PushItemData& push) {
                            ItemReportUpdates::setReportDataWithComboSeries_PushItemData(report, &push);
                        });
}

void CStockHandlers::setReportDataWithResponseIndexDataEx(CStock& stock, const RESPONSEIndexDataExt* record,
                                                          bool element) {
    // Follows the steps of applyUndated by hand: here the code is wrapped as a string_view, and
    // the operation also takes the `element` flag.
    if (!record || !stock.isStockCode(std::string_view(record->itemCode()))) {
        return;
    }
    const std::lock_guard lock(stock);
    ItemReportUpdates::setReportDataWithResponseIndexDataEx(*stock.reportData(), record, element);
}

void CStockHandlers::onReceiveTTFRAME_DATA_ZQXX(CStock& stock, const RDSTTFRAME_DATA_ZQXXResponse* record) {
    applyUndated(stock, record, record ? record->ItemCode() : std::nullopt,
                 [&stock](ItemReport& report, const RDSTTFRAME_DATA_ZQXXResponse& status) {
                     // The frame moves no clock, so the state text is worked out with the time the
                     // stock has now. The raw status is kept beside the text in the next line.
                     report.setMarketStates(status.stringOfStateWithTime(stock.time()));
                     report.setCMarketStates(status.cStatus());
                     report.setFDtjg(status.fDtjg());
                     report.setFZtjg(status.fZtjg());
                 });
}

void CStockHandlers::onReceiveTTFRAME_DATA_VCM(CStock& stock, const RDSTTFRAME_DATA_VCMResponse* record) {
    applyUndated(stock, record, record ? record->ItemCode() : std::nullopt,
                 [](ItemReport& report, const RDSTTFRAME_DATA_VCMResponse& vcm) {
                     // The flag works both ways: any value other than 0 switches the mark on, and
                     // a later frame with 0 switches it off again.
                     report.setIsVCM(vcm.cFlag() != 0);
                 });
}

void CStockHandlers::onReceiveTTFRAME_DATA_CAS(CStock& stock, const RDSTTFRAME_DATA_CASResponse* record) {
    // The answer of applyUndated is dropped, so a caller cannot tell a frame for another stock
    // from one that was applied.
    applyUndated(stock, record, record ? record->ItemCode() : std::nullopt,
                 [](ItemReport& report, const RDSTTFRAME_DATA_CASResponse& cas) {
                     report.setIsCAS(cas.cFlag() != 0);
                 });
}

void CStockHandlers::onReceiveTTFRAME_DATA_POS(CStock& stock, const RDSTTFRAME_DATA_POSResponse* record) {
    applyUndated(stock, record, record ? record->ItemCode() : std::nullopt,
                 [](ItemReport& report, const RDSTTFRAME_DATA_POSResponse& pos) {
                     // Only this one mark changes; the VCM and CAS marks have their own frames and
                     // stay as they were.
                     report.setIsPOS(pos.cFlag() != 0);
                 });
}

int16_t CStockHandlers::updateTickData(CStock& stock, const CStock::TickList& ticks,
                                       const TickVerify* verify) {
    // Without verify figures the ticks are not handed over at all, and the answer is 0.
    if (!verify) {
        return 0;
    }
    // The values are given by position, so their order must match the fields of TickVerifyIDs. The
    // struct is local and its address is valid only during the call below.
    const CStock::TickVerifyIDs ids{verify->date, verify->startID, verify->endID, verify->tickSize};
    return stock.updateTickData(ticks, &ids);
}

int16_t CStockHandlers::updateTickData(CStock& stock, const VEZItemTodayTradeTicksExtResponse* reply) {
    if (!reply) {
        return 0;
    }
    // getVerify gives a reference, so its address is never null: with a reply present, the ticks
    // always reach the stock.
    return updateTickData(stock, reply->tradeTicks(), &reply->getVerify());
}

void CStockHandlers::onReceiveRDSEXTDATA_IN_TELETEXTResponse(CStock& stock,
                                                             const RDSEXTDATA_IN_TELETEXTResponse* record) {
    applyUndated(stock, record, record ? record->itemCode() : std::nullopt,
                 [](ItemReport& report, const RDSEXTDATA_IN_TELETEXTResponse& indicators) {
                     // Both 52-week limits are set under one lock, so a reader that takes the same
                     // lock sees them change together.
                     report.setH52(indicators.week52_High());
                     report.setL52(indicators.week52_Low());
                 });
}

}  // namespace kq
