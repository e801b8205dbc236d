/*
 * Builds the read-only quote record shared by the panels: the price figures go through
 * screenQuoteOfReport(), while the session marks and list flags are copied straight from the
 * report.
 */
#include "features/stockdetail/core/DetailQuote.h"

#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/QuoteReportSnapshot.h"

namespace kq {

// code(), nominal() and prevClose() dereference `figures` without a test, so it has to be filled
// before the record is handed out.
std::shared_ptr<const DetailQuote> DetailQuote::of(const QuoteReport& report) {
    auto quote = std::make_shared<DetailQuote>();
    quote->figures = screenQuoteOfReport(report);
    quote->time = report.time();
    quote->marketStates = report.marketStates();
    quote->hgt = report.hgt();
    quote->anpan = report.anpan();
    quote->rzrq = report.rzrq();
    quote->gk = report.gk();
    quote->isVCM = report.isVCM();
    quote->isCAS = report.isCAS();
    quote->isPOS = report.isPOS();
    return quote;
}

}  // namespace kq
