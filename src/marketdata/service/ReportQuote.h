#pragma once

#include "marketdata/service/QuoteSnapshot.h"

namespace kq {

class ItemReport;

// A cached quote report's values as an immutable snapshot of version 1: every price, volume and turnover
// field counts as set, with the change against the previous close, the date, full-precision volume and name.
QuoteSnapshot quoteSnapshotOfReport(const std::string& code, const ItemReport& report);

}  // namespace kq
