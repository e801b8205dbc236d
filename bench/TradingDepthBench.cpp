// What the trading window's depth panel costs: the fill of one ten-level report (levels, volume factor, side
// share, header texts), and one depth push as the panel lives it at 200 pushes a second (fill, ten cells,
// the bar, and the paint the event loop then runs). A push must cost well under 5 ms for the event queue
// not to grow at that rate.

#include "features/trade/depth/core/DepthFill.h"
#include "features/trade/depth/core/TradingQuoteRights.h"
#include "features/trade/depth/ui/TradingOfBuySell_MiniView.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/port/QuoteReportSnapshot.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kq;

TradingQuoteRights benchRights() {
    TradingQuoteRights rights;
    rights.hasUSRealTime = [] { return true; };
    rights.hasUSAPermission = [] { return true; };
    rights.hkAuthority = [] { return TradingQuoteRights::kHkRealTime; };
    rights.hasOverSeaInFSPermission = [](const std::string&) { return true; };
    rights.hasChannelPermission = [](const std::string&, const std::string&) { return true; };
    rights.securityType = [](const std::string&) { return std::string("A"); };
    rights.stockName = [](const std::string&) { return std::string("腾讯控股"); };
    rights.stockType = [](const std::string&) { return 4; };
    return rights;
}

std::shared_ptr<ItemReport> tenLevelReport(int32_t tick) {
    auto report = std::make_shared<ItemReport>();
    report->setStockCode("E00700");
    report->setNominal(350.0f + 0.2f * static_cast<float>(tick % 5));
    report->setPrevclose(352.4f);
    report->setChg(report->nominal() - 352.4f);
    report->setChgPer(report->chg() * 100 / 352.4f);
    BidAskLadder ladder;
    for (size_t i = 0; i < BidAskLadder::kLevels; ++i) {
        ladder.bid[i] = 350.0f - 0.2f * static_cast<float>(i);
        ladder.ask[i] = 350.2f + 0.2f * static_cast<float>(i);
        ladder.BidQunlity[i] = static_cast<float>(1000 + (tick * 37 + static_cast<int32_t>(i) * 11) % 900);
        ladder.AskQunlity[i] = static_cast<float>(800 + (tick * 53 + static_cast<int32_t>(i) * 7) % 700);
        ladder.BidBrokerSize[i] = static_cast<int16_t>(1 + (tick + static_cast<int32_t>(i)) % 9);
        ladder.AskBrokerSize[i] = static_cast<int16_t>(1 + (tick * 3 + static_cast<int32_t>(i)) % 9);
    }
    report->setBid_Ask(ladder);
    return report;
}

// The fill of one ten-level report with ten levels wanted.
void BM_DepthFillTenLevels(benchmark::State& state) {
    const auto rights = benchRights();
    const auto quote = screenQuoteOfReport(tenLevelReport(1)->report());
    for (auto _ : state) {
        const auto filled = DepthFill::fill(quote.get(), true, rights);
        benchmark::DoNotOptimize(filled.levels.data());
    }
}
BENCHMARK(BM_DepthFillTenLevels);

// One push on the shown ten-level panel: the fill, the twenty cells, then the event loop's paint.
void BM_DepthPushOnScreen(benchmark::State& state) {
    TradingOfBuySell_MiniView view(benchRights());
    view.resize(2 * TradingOfBuySell_MiniView::kColumnWidth, TradingOfBuySell_MiniView::kContentHeight);
    view.onItemChangeWithStockCode("E00700");
    view.showL5L1L10Data(screenQuoteOfReport(tenLevelReport(0)->report()));
    view.chooseButtonAction();
    view.show();
    QApplication::processEvents();
    int32_t tick = 1;
    for (auto _ : state) {
        view.showL5L1L10Data(screenQuoteOfReport(tenLevelReport(tick++)->report()));
        QApplication::processEvents();
    }
    view.hide();
}
BENCHMARK(BM_DepthPushOnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
