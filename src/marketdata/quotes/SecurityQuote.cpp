/*
 * Copies a cache record's figures into a plain value, or yields nothing when there is no record to
 * copy.
 */
#include "marketdata/quotes/SecurityQuote.h"

#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/QuotesPort.h"

namespace kq {

SecurityQuote SecurityQuote::of(const QuoteReport& report) {
    // The braces fill the fields by position, so this order must follow their declaration in
    // SecurityQuote.
    return {report.stockCode(), report.stockName().value_or(std::string()),
            report.nominal(),   report.prevclose(),
            report.chg(),       report.chgPer(),
            report.turnover(),  report.shares()};
}

std::optional<SecurityQuote> SecurityQuote::cachedOf(const QuotesPort& port, const std::string& code) {
    const auto report = code.empty() ? nullptr : port.quoteReport(code);
    if (!report) {
        return std::nullopt;
    }
    return of(*report);
}

}  // namespace kq
