// What the stock page's key-figure grid costs per pushed report: the model's fill of a Hong Kong stock
// alone (with the allocations it makes), and the whole road from the report to the repainted grid.

#include "features/stockdetail/core/StockDetailOfIndicatorsModel.h"
#include "features/stockdetail/ui/StockDetailOfIndicatorsView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/reference/StockBaseInfor.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

std::atomic<size_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace kq;

struct HongKongStock {
    std::shared_ptr<CStock> stock = CStock::create();
    std::shared_ptr<ItemReport> report;
    // The record as a screen is handed it.
    std::shared_ptr<const QuoteReport> quote() const {
        return std::make_shared<const QuoteReport>(report->report());
    }
    HongKongStock() {
        auto base = stock->baseInfo();
        base->setItemcode("E00700");
        base->setSzSecurityType("A");
        base->setMarketType('A');
        base->setMsgs(100);
        report = stock->reportData();
        report->setStockCode("E00700");
        report->setPrevclose(348.0f);
        report->setOpen(349.2f);
        report->setHigh(353.4f);
        report->setLow(346.8f);
        report->setNominal(352.2f);
        report->setTurnover(8.8e9);
        report->setShares(2.5e7);
        report->setAvgPrice(350.1f);
        report->setLb(1.1f);
        report->setShakePer(1.9f);
        report->setWp(12000000);
        report->setLp(11000000);
        report->setHsl(0.26f);
        report->setSsl(18.4f);
        report->setJzc(112.3f);
        report->setH52(420.0f);
        report->setL52(260.0f);
        report->setLtTotalValue(3.4e12);
        report->setMgsy(19.9f);
        BidAskLadder ladder{};
        for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
            ladder.BidQunlity[i] = 1000.0f * static_cast<float>(i + 2);
            ladder.AskQunlity[i] = 900.0f * static_cast<float>(i + 1);
        }
        report->setBid_Ask(ladder);
    }
};

IndicatorsContext benchContext() {
    IndicatorsContext context =
        IndicatorsContext::fromSettings(AppSetting::defaultSetting(), AppUser::defaultUser());
    context.storedLevels = [](int32_t) { return 5; };
    context.localized = [](std::string_view key) { return std::string(key); };
    return context;
}

StockBaseInfor hongKongRecord() {
    StockBaseInfor record;
    record.stockCode = "E00700";
    record.cSecurityType = 'A';
    record.SecurityType = "A";
    return record;
}

// The model's fill of one pushed report (the trade count moves, so a flash is asked for every time).
void BM_IndicatorsModelFill(benchmark::State& state) {
    HongKongStock security;
    StockDetailOfIndicatorsModel model(AppSetting::defaultSetting(), AppUser::defaultUser());
    model.setContext(benchContext());
    const auto record = hongKongRecord();
    model.setupWithStockItem(&record);
    int32_t trades = 1000;
    model.showQuoteReportData(security.quote());
    size_t allocations = 0;
    for (auto _ : state) {
        security.report->setTickCount(++trades);
        // The snapshot is the service's, made once per update for every screen: only the fill is counted.
        const auto quote = security.quote();
        const size_t before = g_allocations.load(std::memory_order_relaxed);
        model.showQuoteReportData(quote);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(model.takeFlash(IndicatorsGridCells::kLayerTrades));
    }
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IndicatorsModelFill);

// One pushed report to the repainted grid: the fill, the flash it starts, and the paint of the whole
// 340 × 161 grid into an image, as the screen would draw it.
void BM_IndicatorsPushToPaint(benchmark::State& state) {
    HongKongStock security;
    StockDetailOfIndicatorsView view(false, AppUser::defaultUser(), AppSetting::defaultSetting());
    view.model().setContext(benchContext());
    view.resize(340, 161);
    const auto record = hongKongRecord();
    view.setupWithStockItem(&record);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    int32_t trades = 1000;
    for (auto _ : state) {
        security.report->setTickCount(++trades);
        view.showQuoteReportData(security.quote());
        QPainter painter(&image);
        view.render(&painter);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_IndicatorsPushToPaint);

}  // namespace
