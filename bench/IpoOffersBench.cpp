// The IPO tab's offers: a 1,000-row list reply from its document to the painted table, and a heading-click
// sort of it.
#include <benchmark/benchmark.h>

#include "features/trade/ipo/core/IpoSession.h"
#include "features/trade/ipo/core/IpoSorting.h"
#include "features/trade/ipo/ui/IpoScreenHooks.h"
#include "features/trade/ipo/ui/NewStockBuyViewController.h"
#include "trade/messages/ResEIPOQueryList.h"
#include "trade/messages/TradeXml.h"

#include <QPixmap>

#include <string>

namespace {

using namespace kq;

// Fixed answers in place of a logged-in session. Account and link lookups return null, and the
// benchmark hands the tab its offers directly through takeOfferReply.
class BenchIpoSession final : public IpoSession {
public:
    std::string currTradeOrg() const override { return "KQLM"; }
    std::string editionOrg() const override { return ""; }
    std::shared_ptr<UserTradeAccountInfor> tradeAccount(std::string_view) const override { return nullptr; }
    std::shared_ptr<TradeProxy> link(std::string_view) const override { return nullptr; }
    std::string disclaimerUrl(std::string_view) const override { return {}; }
    std::string userConfirmationUrl(std::string_view) const override { return {}; }
};

std::string offerDocument(int rows) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ipolist_response msgnum=\"121\"><result>1</result>"
        "<err_msg/><records>";
    for (int i = 0; i < rows; ++i) {
        // Adding 10000 and dropping the first digit pads the number to four digits: row 7 gives
        // 10007, then "0007", and the stock code "00007". Codes stay unique up to 10000 rows; row
        // 10000 would repeat "0000".
        const std::string code = std::to_string(10000 + i).substr(1);
        // Start days cycle through 10 to 27, so a long list has many equal dates for the sort to
        // handle. Prices repeat every 97 rows, and odd rows have a loan percentage of 90 while
        // even rows have 0.
        text +=
            "<row market_code=\"HKG\" stock_code=\"0" + code + "\" stock_name=\"Offer " + code +
            "\" start_time=\"2026-12-" + std::to_string(10 + i % 18) +
            " 09:00:00\" stop_time=\"2026-12-23 "
            "12:00:00\" trade_date=\"2026-12-28\" loan_stop_time=\"2026-12-22 12:00:00\" offer_price=\"" +
            std::to_string(1 + i % 97) + ".50\" highest_price=\"" + std::to_string(2 + i % 97) +
            ".00\" loan_interest=\"0.05\" loan_amount=\"100.00\" cash_amount=\"50.00\" loan_percentage=\"" +
            (i % 2 ? "90" : "0") + "\" eipo=\"Y\"/>";
    }
    return text + "</records></ipolist_response>";
}

void BM_OfferReplyToPaintedTable(benchmark::State& state) {
    const std::string document = offerDocument(static_cast<int>(state.range(0)));
    // Declared before the tab so that it is destroyed after it.
    BenchIpoSession session;
    NewStockBuyViewController tab(session, std::make_shared<IpoScreenHooks>(IpoScreenHooks::screens()));
    tab.resize(1200, 700);
    for (auto _ : state) {
        // Parsing stays inside the loop because its cost is part of the measurement. The root is
        // dereferenced unchecked, so offerDocument must produce well-formed XML.
        const auto root = TradeXml::parse(document);
        ResEIPOQueryList reply;
        reply.parseXmlData(*root);
        tab.takeOfferReply(reply);
        // Grabbing renders the widget into a pixmap at once, which brings painting into the timing
        // without waiting for the event loop.
        benchmark::DoNotOptimize(tab.grab());
    }
    // Reports the rows the tab holds, whereas the benchmark argument only says how many were sent.
    state.counters["rows"] = static_cast<double>(tab.dataSource().size());
}
BENCHMARK(BM_OfferReplyToPaintedTable)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SortOffers(benchmark::State& state) {
    const auto root = TradeXml::parse(offerDocument(static_cast<int>(state.range(0))));
    ResEIPOQueryList reply;
    reply.parseXmlData(*root);
    const TradeRecords stored = reply.records().value_or(TradeRecords{});
    bool ascending = false;
    for (auto _ : state) {
        // Each pass sorts a new copy in document order; reusing the vector would time the sorting
        // of already sorted rows. The copy itself is included in the time.
        TradeRecords rows = stored;
        IpoSorting::sort(rows, "iposgrqstart", false, ascending);
        // Passes alternate direction, beginning with descending, so the reported mean covers both.
        ascending = !ascending;
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_SortOffers)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
