// The warrant analytics of an underlying's list: calcWarrantInfo of 500 warrants, each running the Black-76
// implied-volatility bisection (up to 51 model evaluations), as the list does on every row update.

#include "foundation/CBSMWrapper.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "platform/MarketClock.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace kq;

namespace {

constexpr int kWarrants = 500;

struct Row {
    std::unique_ptr<VQWarrantInfo> info;
    VQWarrantInfo::Inputs inputs;
};

std::vector<Row> warrantRows() {
    std::vector<Row> rows;
    rows.reserve(kWarrants);
    for (int i = 0; i < kWarrants; ++i) {
        Row row;
        row.info = std::make_unique<VQWarrantInfo>("E" + std::to_string(15000 + i));
        VQWarrantInfo::Inputs& in = row.inputs;
        // Strikes about the index, a quarter to two years out, calls and puts, prices from 1 to 60 points.
        in.fund = {18000.0f + 10.0f * static_cast<float>(i), 20270330 + (i % 8) * 100, 1.0f, 10000, "HSI"};
        in.securityType = 'W';
        in.direction = i % 2 == 0 ? 1 : 2;
        in.warrantPrice = 0.01f + 0.0001f * static_cast<float>(i % 60);
        in.corrStockPrice = 19800;
        in.corrStockNominal = 19800;
        in.corrStockSecurityType = 'I';
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_CalcWarrantInfo500(benchmark::State& state) {
    auto rows = warrantRows();
    const auto now = MarketClock::at(20270105, 100000);
    for (auto _ : state) {
        for (Row& row : rows) {
            row.info->calcWarrantInfo(row.inputs, now);
        }
        benchmark::DoNotOptimize(rows.front().info->getWarrantInfo()->bsminfo.impliedVolitility);
    }
    state.SetItemsProcessed(state.iterations() * kWarrants);
}
BENCHMARK(BM_CalcWarrantInfo500)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// One implied-volatility search of a share warrant by Black-Scholes-Merton: the bisection's runs and the
// time-decay run, as the analytics make for each warrant on a share.
void BM_BSMImpliedVolatility(benchmark::State& state) {
    tagWARRANTOPT opt;
    opt.isCall = 1;
    opt.warrantPrice = 0.35;
    opt.conversionRatio = 10;
    opt.currentAssetPrice = 380;
    opt.exercisePrice = 400;
    opt.T_t = 0.5;
    opt.riskFreeInterestRate = 0.05;
    tagBSMCALINFO info;
    for (auto _ : state) {
        tagWARRANTOPT search = opt;
        benchmark::DoNotOptimize(CBSMWrapper::CalIV_BySection(search, info));
        benchmark::DoNotOptimize(info.impliedVolitility);
    }
}
BENCHMARK(BM_BSMImpliedVolatility)->Unit(benchmark::kMicrosecond);

}  // namespace
