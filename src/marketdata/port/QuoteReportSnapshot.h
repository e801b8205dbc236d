#pragma once

#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <memory>
#include <string>
#include <utility>

namespace kq {

// A quote record's values as an immutable snapshot of version 1: every price, volume and turnover field
// counts as set, with the change against the previous close, the date, full-precision volume and name.
// `Report` is the record or a copy of it: they read alike.
template <class Report>
QuoteSnapshot snapshotOfReport(const std::string& code, const Report& report) {
    using Field = QuoteSnapshot::Field;
    QuoteSnapshot snapshot;
    snapshot.code = code;
    snapshot.version = 1;
    const auto set = [&](Field field, float value) {
        snapshot.values[field] = value;
        snapshot.fieldVersions[field] = 1;
    };
    set(Field::kPrevClose, report.prevclose());
    set(Field::kOpen, report.open());
    set(Field::kHigh, report.high());
    set(Field::kLow, report.low());
    set(Field::kLast, report.nominal());
    set(Field::kVolume, static_cast<float>(report.shares()));
    set(Field::kTurnover, static_cast<float>(report.turnover()));
    const float close = report.prevclose();
    snapshot.change = report.nominal() - close;
    snapshot.changePercent = close != 0 ? snapshot.change / close * 100.0f : 0.0f;
    snapshot.date = report.date();
    snapshot.shares = report.shares();
    snapshot.turnover = report.turnover();
    snapshot.stockName = report.stockName();
    return snapshot;
}

// What a feed hands a screen of the record: the same under the record's own code, with the change and change
// in per cent the record holds (a paid snapshot sets its own) and a copy of its order book.
template <class Report>
std::shared_ptr<const QuoteSnapshot> screenSnapshotOfReport(const Report& report) {
    auto snapshot = std::make_shared<QuoteSnapshot>(snapshotOfReport(report.stockCode(), report));
    snapshot->change = report.chg();
    snapshot->changePercent = report.chgPer();
    auto book = std::make_shared<BidAskLadder>();
    report.copyBid_Ask(book.get());
    snapshot->book = std::move(book);
    return snapshot;
}

inline QuoteSnapshot quoteSnapshotOfReport(const std::string& code, const QuoteReport& report) {
    return snapshotOfReport(code, report);
}
inline std::shared_ptr<const QuoteSnapshot> screenQuoteOfReport(const QuoteReport& report) {
    return screenSnapshotOfReport(report);
}

}  // namespace kq
