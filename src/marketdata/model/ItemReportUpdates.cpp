/*
 * Copies the fields of parsed replies and pushed frames into a quote report. The usual path is to
 * return on a null record, stamp the date and time, set the carried fields and recompute the
 * derived values last, so that they follow the new fields. The ladder is replaced whole, edited in
 * place by a callback given to updateBid_Ask, or written through bid_askLocked while the method
 * holds the report's lock. Index and combination-series records leave the report's date and time
 * as they are.
 */
#include "marketdata/model/ItemReportUpdates.h"

#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_5_EXTResponse.h"
#include "marketdata/messages/quote/RESPONSEIndexDataExt.h"
#include "marketdata/messages/quote/VEZ_ComboSeries_QueryItemSnapshot_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_DOUBLE_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_INT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/messages/quote/VEZ_VAZFrame_PushItemData.h"
#include "marketdata/model/live/ItemReport.h"

#include <mutex>
#include <string_view>

namespace kq {

namespace {

// The Hong Kong main index, whose member counts the screens show apart from the index's own.
constexpr std::string_view kHongKongMainIndex = "EHSI";

// Level 1 and level 2 of a side.
constexpr size_t kLevel1 = 0;
constexpr size_t kLevel2 = 1;

// Takes any record type with date() and time(), so the message classes need no common base.
template <class Record>
void setDateTime(ItemReport& report, const Record& record) {
    report.setDate(record.date());
    report.setTime(record.time());
}

// True when the combination-series record is of the report's own code.
bool isReportCode(const ItemReport& report, const std::optional<std::string>& itemCode) {
    // An absent code never matches, not even a report whose own code is still empty.
    return itemCode && *itemCode == report.stockCode();
}

}  // namespace

void ItemReportUpdates::setReportDataWithVEZRequestItemsDataResponse(
    ItemReport& report, const RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
    // A record without a code empties the report's code, so the caller must have matched the
    // record to the stock beforehand, as the stock's handlers do.
    report.setStockCode(record->itemCode().value_or(std::string()));
    report.setPrevclose(record->prvClose());
    report.setOpen(record->open());
    report.setHigh(record->high());
    report.setLow(record->low());
    report.setNominal(record->nominal());
    report.setShares(record->share());
    report.setTurnover(record->turnover());
    report.setTickCount(record->TickCount());
    // A snapshot whose tag names no ratio carries none: the record keeps the ratio it knew, or none.
    if (record->carriesLb()) {
        report.setLb(record->lb());
    }
    // Nothing of the previous ladder survives this, in contrast to the one-level and five-level
    // frames, which edit the stored one.
    report.setBid_Ask(record->getItem());
    report.caculateValue();
}

void ItemReportUpdates::setReportDataWithRDSTTFRAME_DATA_BID_ASK_1Response(
    ItemReport& report, const RDSTTFRAME_DATA_BID_ASK_1Response* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
    const int16_t type = record->type();
    report.updateBid_Ask([record, type](BidAskLadder& ladder) {
        if (type == RDSTTFRAME_DATA_BID_ASK_1Response::kTypePrices) {
            // Prices only: a zero price is a side the frame does not carry.
            if (record->bid() != 0 && record->bid() != ladder.bid[kLevel1]) {
                // Only the price moves; the quantity and broker count beside it stay from an
                // earlier record.
                ladder.bid[kLevel1] = record->bid();
            }
            if (record->ask() != 0 && record->ask() != ladder.ask[kLevel1]) {
                ladder.ask[kLevel1] = record->ask();
            }
            // Leaves the callback before the level 2 comparison below, which price-only frames do
            // not go through.
            return;
        }
        // For the remaining types the broker counts keep their earlier values even when price and
        // quantity are replaced.
        const bool brokers = type == RDSTTFRAME_DATA_BID_ASK_1Response::kTypeBrokers;
        // A best price that does not better level 2 is older than the ladder: leave that side alone.
        if (ladder.bid[kLevel2] == 0 || record->bid() > ladder.bid[kLevel2]) {
            // Higher is better on the bid side, and equal is not enough: with level 2 at 10.00 a
            // bid of 10.02 is taken, while 10.00 or 9.98 leaves price, quantity and broker count
            // alone.
            ladder.bid[kLevel1] = record->bid();
            ladder.BidQunlity[kLevel1] = record->bidQunlity();
            if (brokers) {
                ladder.BidBrokerSize[kLevel1] = record->bidBrokerSize();
            }
        }
        // Lower is better on the ask side: with level 2 at 10.06 an ask of 10.04 is taken and
        // 10.06 is not. The sides are judged separately, so one frame may move just one of them.
        if (ladder.ask[kLevel2] == 0 || record->ask() < ladder.ask[kLevel2]) {
            ladder.ask[kLevel1] = record->ask();
            ladder.AskQunlity[kLevel1] = record->askQunlity();
            if (brokers) {
                ladder.AskBrokerSize[kLevel1] = record->askBrokerSize();
            }
        }
    });
}

void ItemReportUpdates::setReportDataWithRDSTTFRAME_DATA_BID_ASK_10Response(
    ItemReport& report, const RDSTTFRAME_DATA_BID_ASK_10Response* record) {
    if (!record) {
        return;
    }
    {
        // The report itself is the lockable object. Date, time and ladder change under one hold,
        // so a reader that takes the same lock does not see the new ladder with the old time.
        std::lock_guard guard(report);
        setDateTime(report, *record);
        report.bid_askLocked() = record->getItem();
    }
    // Kept outside the guard's scope: the inputs of the derived values involve the stock's locks,
    // which come before the report's. The combination-series snapshot, which recomputes under the
    // lock, reads those inputs beforehand.
    report.caculateValue();
}

void ItemReportUpdates::setReportDataWithRDSTTFRAME_DATA_BID_ASK_5_EXTResponse(
    ItemReport& report, const RDSTTFRAME_DATA_BID_ASK_5_EXTResponse* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
    const BidAskLadder5& five = record->getItem();
    report.updateBid_Ask([&five](BidAskLadder& ladder) {
        for (size_t level = 0; level < BidAskLadder5::kLevels; ++level) {
            // Copied without a test for zero, unlike the price-only best quote: a level the record
            // holds as 0 overwrites the stored one. Indices 0 to 4 are levels 1 to 5.
            ladder.bid[level] = five.bid[level];
            ladder.BidQunlity[level] = five.BidQunlity[level];
            ladder.BidBrokerSize[level] = five.BidBrokerSize[level];
            ladder.ask[level] = five.ask[level];
            ladder.AskQunlity[level] = five.AskQunlity[level];
            ladder.AskBrokerSize[level] = five.AskBrokerSize[level];
        }
    });
    report.caculateValue();
}

void ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_SHARE_TURNOVER_Response(
    ItemReport& report, const VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
    report.setShares(record->share());
    report.setTurnover(record->turnover());
    report.caculateValue();
}

void ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_LASTSNAPSHOT_Response(
    ItemReport& report, const VEZ_TTFRAME_DATA_LASTSNAPSHOT* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
    // Open, high, low and the ladder are not part of this frame and stay as the last fuller record
    // left them.
    report.setNominal(record->nominal());
    report.setShares(record->share());
    report.setTurnover(record->turnover());
    report.caculateValue();
}

void ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_INT_Response(
    ItemReport& report, const VEZ_TTFRAME_DATA_INT_Response* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
    // The value is looked at only when its type is the trade count; an unchanged count is not
    // written again. No recomputation follows, so the derived values stay as they were.
    if (record->valType() == ItemReport::kValueTradeCount && record->val() != report.tickCount()) {
        report.setTickCount(record->val());
    }
}

void ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_FLOAT_Response(
    ItemReport& report, const VEZ_TTFRAME_DATA_FLOAT_Response* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
    // The report maps the value type to its field, so support for a further type belongs there and
    // not here.
    report.FixBy_TTFRAME_DATA_FLOAT(record->valType(), record->val());
    report.caculateValue();
}

void ItemReportUpdates::setReportDataWithVEZ_TTFRAME_DATA_BOUBLE_Response(
    ItemReport& report, const VEZ_TTFRAME_DATA_DOUBLE_Response* record) {
    if (!record) {
        return;
    }
    setDateTime(report, *record);
}

void ItemReportUpdates::setReportDataWithResponseIndexDataEx(ItemReport& report,
                                                             const RESPONSEIndexDataExt* record,
                                                             bool element) {
    if (!record) {
        return;
    }
    report.setStockCode(record->itemCode());
    // Returns before the indicators, so a count-only reply cannot overwrite the ratios and totals
    // kept from an earlier full one.
    if (element) {
        report.setCsz(record->nShangzhang());
        report.setCxd(record->nXiadie());
        report.setCpp(record->nPingPan());
        return;
    }
    report.setSsl(record->fshiying());
    // The same field the full quote fills, but written here without a test that the record carries
    // a ratio.
    report.setLb(record->fliangbi());
    report.setHsl(record->fhuanshou());
    report.setTotalValue(record->fshiziall());
    report.setFshijinglv(record->fshijinglv());
    report.setNzongbi(record->nzongbi());
    report.setNmembernum(record->nmembernum());
    if (record->itemCode() == kHongKongMainIndex) {
        // For this index the two kinds of reply fill different fields: counts sent with `element`
        // true went to the general fields above, those sent with it false go here, and neither
        // overwrites the other.
        report.setHk_csz(record->nShangzhang());
        report.setHk_cxd(record->nXiadie());
        report.setHk_cpp(record->nPingPan());
    } else {
        report.setCsz(record->nShangzhang());
        report.setCxd(record->nXiadie());
        report.setCpp(record->nPingPan());
    }
}

void ItemReportUpdates::setReportDataWithVEZ_ComboSeries_QueryItemSnapshot_Response(
    ItemReport& report, const VEZ_ComboSeries_QueryItemSnapshot_Response* record) {
    if (!record || !isReportCode(report, record->itemCode())) {
        return;
    }
    const auto& item = *record->getItem();
    // Read before the report's lock: the stock's locks come first.
    const ItemReport::DerivedInputs inputs = report.derivedInputs();
    std::lock_guard guard(report);
    BidAskLadder& ladder = report.bid_askLocked();
    ladder.bid[kLevel1] = item.fBid;
    // Ladder quantities are floats, exact for whole numbers up to 16,777,216; a quantity of
    // 16,777,217 is stored as 16,777,216.
    ladder.BidQunlity[kLevel1] = static_cast<float>(item.lBidQty);
    ladder.ask[kLevel1] = item.fAsk;
    ladder.AskQunlity[kLevel1] = static_cast<float>(item.lAskQty);
    // These setters run with the report's lock held. One changed to take that lock itself would
    // deadlock here unless the lock were recursive.
    report.setOpen(item.fOpen);
    report.setHigh(item.fHigh);
    report.setLow(item.fLow);
    // A series has no previous close of its own: its last price is the reference of its change.
    report.setPrevclose(item.fLast);
    report.setShares(item.lLastQty);
    report.setTurnover(item.lTurnover);
    // Uses the inputs read before the guard, so no lock of the stock is sought while the report's
    // is held, and fields and derived values change in one hold.
    report.caculateValue(inputs);
}

void ItemReportUpdates::setReportDataWithComboSeries_PushItemData(ItemReport& report,
                                                                  const VEZ_VAZFrame_PushItemData* record) {
    if (!record || !isReportCode(report, record->itemCode())) {
        return;
    }
    const auto& item = record->getItem();
    const auto& flags = record->getRecFrame();
    // The flag decides, not the value: a flagged 0 is stored as 0, while an unflagged field is
    // ignored whatever it holds. A push with only the bid and bid quantity flagged leaves the ask
    // side, prices and turnover untouched.
    report.updateBid_Ask([&item, &flags](BidAskLadder& ladder) {
        if (flags.sAsk()) {
            ladder.ask[kLevel1] = item.fAsk;
        }
        if (flags.sBid()) {
            ladder.bid[kLevel1] = item.fBid;
        }
        if (flags.sAskQty()) {
            ladder.AskQunlity[kLevel1] = static_cast<float>(item.lAskQty);
        }
        if (flags.sBidQty()) {
            ladder.BidQunlity[kLevel1] = static_cast<float>(item.lBidQty);
        }
    });
    if (flags.sOpen()) {
        report.setOpen(item.fOpen);
    }
    if (flags.sHigh()) {
        report.setHigh(item.fHigh);
    }
    if (flags.sLow()) {
        report.setLow(item.fLow);
    }
    if (flags.sLast()) {
        // Goes to the previous close and not to the nominal price, as in the snapshot, so that
        // both records keep the same reference.
        report.setPrevclose(item.fLast);
    }
    if (flags.sLastQty()) {
        report.setShares(item.lLastQty);
    }
    if (flags.sTurnover()) {
        report.setTurnover(item.lTurnover);
    }
    // Runs even when no flag was set, and after updateBid_Ask has returned rather than inside its
    // callback.
    report.caculateValue();
}

}  // namespace kq
