/*
 * Turns a cached record into a small quote value, whether the record comes through the market-data
 * port or the data manager. Both record types go through one template, and both lookups end in the
 * matching conversion.
 */
#include "marketdata/service/SecurityQuote.h"

#include "marketdata/model/records/ItemReport.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"

namespace kq {

namespace {

// The record and its copy read alike.
template <class Report>
SecurityQuote securityQuoteOf(const Report& report) {
    // Filled by position, so this order has to match the member order of SecurityQuote. A record
    // without a name gives an empty name.
    return {report.stockCode(), report.stockName().value_or(std::string()),
            report.nominal(),   report.prevclose(),
            report.chg(),       report.chgPer(),
            report.turnover(),  report.shares()};
}

}  // namespace

SecurityQuote SecurityQuote::of(const QuoteReport& report) {
    return securityQuoteOf(report);
}

SecurityQuote SecurityQuote::of(const ItemReport& report) {
    return securityQuoteOf(report);
}

std::optional<SecurityQuote> SecurityQuote::cachedOf(const MarketDataPort& port, const std::string& code) {
    const auto report = code.empty() ? nullptr : port.quoteReport(code);
    if (!report) {
        return std::nullopt;
    }
    return of(*report);
}

std::optional<SecurityQuote> SecurityQuote::cachedOf(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                                     const std::string& code) {
    // Without a manager or a code the lookup is skipped, which reads the same as a record not
    // held.
    const auto report = manager && !code.empty() ? manager->itemReportOfStockCode(code) : nullptr;
    if (!report) {
        return std::nullopt;
    }
    return of(*report);
}

}  // namespace kq
