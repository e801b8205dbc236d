/*
 * Forwards both calls unchanged to the port's functions, so that code on the service side can keep
 * using these names.
 */
#include "marketdata/service/ReportQuote.h"

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/port/QuoteReportSnapshot.h"

namespace kq {

QuoteSnapshot quoteSnapshotOfReport(const std::string& code, const ItemReport& report) {
    return snapshotOfReport(code, report);
}

std::shared_ptr<const QuoteSnapshot> screenQuoteOfReport(const ItemReport& report) {
    return screenSnapshotOfReport(report);
}

}  // namespace kq
