/*
 * Copies a report into a value object getter by getter, then adds the ladder and the shared
 * snapshot, both taken from the same report by calls of their own.
 */
#include "features/brokerqueue/core/DalishiQuote.h"

#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/QuoteReportSnapshot.h"

namespace kq {

DalishiQuote DalishiQuote::ofReport(const QuoteReport& report) {
    DalishiQuote quote;
    quote.stockCode = report.stockCode();
    quote.nominal = report.nominal();
    quote.prevclose = report.prevclose();
    quote.chg = report.chg();
    quote.chgPer = report.chgPer();
    quote.open = report.open();
    quote.high = report.high();
    quote.low = report.low();
    quote.shares = report.shares();
    quote.turnover = report.turnover();
    quote.lot = report.lot();
    quote.ssl = report.ssl();
    quote.tickCount = report.tickCount();
    quote.date = report.date();
    // One call fills the whole ladder in place, whereas each field above is read by its own
    // getter.
    report.copyBid_Ask(&quote.ladder);
    quote.snapshot = screenQuoteOfReport(report);
    return quote;
}

}  // namespace kq
