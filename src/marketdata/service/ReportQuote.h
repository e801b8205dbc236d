#pragma once

#include "marketdata/port/QuoteSnapshot.h"

#include <memory>
#include <string>

namespace kq {

class ItemReport;

// A cached quote report's values as an immutable snapshot of version 1: every price, volume and turnover
// field counts as set, with the change against the previous close, the date, full-precision volume and name.
QuoteSnapshot quoteSnapshotOfReport(const std::string& code, const ItemReport& report);

// What a feed hands a screen of the record as it stands: the same under the record's own code, with the
// change and change in per cent the record holds (a paid snapshot sets its own) and a copy of its order book.
std::shared_ptr<const QuoteSnapshot> screenQuoteOfReport(const ItemReport& report);

}  // namespace kq
