#include "marketdata/service/ReportQuote.h"

#include "marketdata/model/records/ItemReport.h"

namespace kq {

QuoteSnapshot quoteSnapshotOfReport(const std::string& code, const ItemReport& report) {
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

std::shared_ptr<const QuoteSnapshot> screenQuoteOfReport(const ItemReport& report) {
    auto snapshot = std::make_shared<QuoteSnapshot>(quoteSnapshotOfReport(report.stockCode(), report));
    snapshot->change = report.chg();
    snapshot->changePercent = report.chgPer();
    auto book = std::make_shared<BidAskLadder>();
    report.copyBid_Ask(book.get());
    snapshot->book = std::move(book);
    return snapshot;
}

}  // namespace kq
