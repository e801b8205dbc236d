// The warrant page's list under pushes: one ten-level push, or one last-price push, of a row in the middle
// of a list of 300 loaded rows, written into the row and its changed cells named for redrawing.

#include "QuotePushFixture.h"
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantRelatedFeed.h"
#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_10Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/service/QuoteSnapshot.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace kq;

namespace {

// Codes run from E15000 to E15299, so the pushed E15150 is index 150, with as many rows before it
// as 149 follow it.
constexpr int kListRows = 300;

// Builds the feed both benchmarks push into. The callback keeps a reference to `redraws`, so the
// caller's counter must outlive the feed; both callers declare it first, so it is destroyed last.
std::shared_ptr<WarrantRelatedFeed> loadedList(size_t& redraws) {
    auto feed = WarrantRelatedFeed::create(0, std::make_shared<kq::bench::RoutingManager>());
    WarrantRelatedFeed::View view;
    // Counting stands in for redrawing: the timing covers no painting, only the work up to naming
    // the cells.
    view.reloadCells = [&redraws](size_t, const std::vector<std::string_view>&) { ++redraws; };
    feed->setView(std::move(view));
    auto info = std::make_shared<VQWarrantInfo>("E15000");
    VQWarrantInfo::Inputs in;
    in.securityType = 'W';
    in.direction = 1;
    info->calcWarrantInfo(in);
    std::vector<std::string> codes;
    for (int i = 0; i < kListRows; ++i) {
        codes.push_back("E" + std::to_string(15000 + i));
    }
    // The lookup ignores its code and hands out one shared info, so the analytics run once here,
    // not once for each of the 300 rows.
    feed->rows().buildRows(codes, [&info](const std::string&) { return info; });
    // Filled in the order of `codes`, so entry i of the page belongs to code i of the list.
    std::vector<WarrantRelatedRows::Model> page;
    for (const auto& code : codes) {
        auto model = VQWarrantTableViewModel::objectWithStockCode(code);
        auto snapshot = std::make_shared<SnapShotInternet>();
        snapshot->setItemCode(code);
        model->setSnapShot(snapshot);
        page.push_back(std::move(model));
    }
    feed->rows().replacePage(0, codes.size(), page);
    return feed;
}

void BM_TenLevelPushIn300Rows(benchmark::State& state) {
    size_t redraws = 0;
    const auto feed = loadedList(redraws);
    auto quote = std::make_shared<QuoteSnapshot>();
    quote->code = "E15150";
    // The ladder is left as constructed: the push is a ten-level one by its kind, with no prices
    // set here.
    quote->book = std::make_shared<BidAskLadder>();
    QuoteUpdate update;
    update.kind = RDSTTFRAME_DATA_BID_ASK_10Response::kType;
    update.code = quote->code;
    update.snapshot = quote;
    // The same update is applied in each iteration; building it stays outside the timing.
    for (auto _ : state) {
        feed->applyQuote(update);
    }
    benchmark::DoNotOptimize(redraws);
}
BENCHMARK(BM_TenLevelPushIn300Rows)->Unit(benchmark::kMicrosecond);

void BM_LastPricePushIn300Rows(benchmark::State& state) {
    size_t redraws = 0;
    const auto feed = loadedList(redraws);
    auto quote = std::make_shared<QuoteSnapshot>();
    quote->code = "E15150";
    quote->version = 1;
    // The last price is the one field given a version and a value here, matching the snapshot's
    // version 1 and the update's `since` of 1.
    quote->fieldVersions[QuoteSnapshot::kLast] = 1;
    quote->values[QuoteSnapshot::kLast] = 0.25f;
    QuoteUpdate update;
    update.kind = VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType;
    update.code = quote->code;
    update.snapshot = quote;
    update.since = 1;
    for (auto _ : state) {
        feed->applyQuote(update);
    }
    benchmark::DoNotOptimize(redraws);
}
BENCHMARK(BM_LastPricePushIn300Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
