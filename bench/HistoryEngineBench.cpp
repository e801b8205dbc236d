// What the history engine costs on series of realistic length: ex-rights adjustment with period roll-ups of
// day bars, N-minute grouping of minute history, and today's time-sharing series from a full tick pool.
#include "foundation/Tools.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/VQPowerDataClass.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using kq::CHistoryFile;
using kq::DayBarDiao;

// Trading days from 1990 on, weekdays only: enough for 10,000 bars.
std::vector<int32_t> tradingDays(size_t count) {
    std::vector<int32_t> days;
    int32_t y = 1990;
    int32_t m = 1;
    int32_t d = 1;
    int weekday = 1;  // 1 January 1990 was a Monday
    constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (days.size() < count) {
        if (weekday <= 5) {
            days.push_back(y * 10000 + m * 100 + d);
        }
        weekday = weekday % 7 + 1;
        const int32_t length = kMonthDays[m - 1] + (m == 2 && y % 4 == 0 ? 1 : 0);
        if (++d > length) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    return days;
}

CHistoryFile::Bars dayBars(size_t count) {
    CHistoryFile::Bars bars;
    bars.reserve(count);
    float price = 10;
    for (const int32_t date : tradingDays(count)) {
        DayBarDiao bar;
        bar.setDate(date);
        bar.setOpen(price);
        bar.setHigh(price * 1.02f);
        bar.setLow(price * 0.98f);
        price *= (date % 3 == 0) ? 1.01f : 0.995f;
        bar.setClose(price);
        bar.setShare(1e6);
        bar.setTurnover(1e7);
        bars.push_back(bar);
    }
    return bars;
}

// One record every `count / records` bars, alternating dividends, bonus shares and rights.
CHistoryFile::PowerList powerRecords(const CHistoryFile::Bars& bars, size_t records) {
    CHistoryFile::PowerList list;
    for (size_t i = 1; i <= records; ++i) {
        auto power = std::make_shared<kq::VQPowerDataClass>();
        power->m_time = bars[i * bars.size() / (records + 1)].date();
        if (i % 3 == 0) {
            power->m_fGive = 0.3f;
        } else if (i % 3 == 1) {
            power->m_fProfit = 0.05f;
        } else {
            power->m_fPei = 0.1f;
            power->m_fPeiPrice = 4;
        }
        list.push_back(power);
    }
    return list;
}

// Adjust 10,000 copies (5,000 for the brief's figure) with 100 records and roll them up into weeks.
void BM_AdjustAndWeekBars(benchmark::State& state) {
    const auto bars = dayBars(static_cast<size_t>(state.range(0)));
    const auto power = powerRecords(bars, 100);
    const auto flag = static_cast<int16_t>(state.range(1));
    for (auto _ : state) {
        auto weeks =
            CHistoryFile::makeHistoryDataWithType(CHistoryFile::kTypeWeek, flag, bars, false, power, {});
        benchmark::DoNotOptimize(weeks);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AdjustAndWeekBars)
    ->ArgNames({"bars", "flag"})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Args({5000, 2})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Unit(benchmark::kMicrosecond);

void BM_MonthBars(benchmark::State& state) {
    const auto bars = dayBars(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto months = CHistoryFile::makeHistoryDataWithType(CHistoryFile::kTypeMonth, 0, bars, false, {}, {});
        benchmark::DoNotOptimize(months);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MonthBars)->ArgName("bars")->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A stock of a mainland market trading 09:30–11:30 and 13:00–15:00, the market clock at 15:05.
struct BenchStock {
    std::shared_ptr<kq::CMarket> market = kq::CMarket::initWithMarketType('B', "/nowhere", "SH");
    std::shared_ptr<kq::CStock> stock = kq::CStock::create(market);

    BenchStock() {
        market->setDate(20240110);
        market->setTime(150500);
        stock->baseInfo()->setItemcode(std::string("B600000"));
        stock->baseInfo()->setSzSecurityType(std::string("A"));
        stock->baseInfo()->setMinuteTime({{93000, 113000}, {130000, 150000}});
        stock->reportData()->setPrevclose(10);
    }
};

// 20,000 one-minute history bars (about 83 days) grouped into five-minute bars.
void BM_GroupMinutes(benchmark::State& state) {
    BenchStock fixture;
    CHistoryFile engine;
    CHistoryFile::Bars minutes;
    const auto days = tradingDays(100);
    for (size_t day = 0; minutes.size() < 20000; ++day) {
        for (const auto& [open, close] : {std::pair{34200, 41400}, std::pair{46800, 54000}}) {
            for (int32_t t = open; t <= close && minutes.size() < 20000; t += 60) {
                DayBarDiao bar;
                bar.setDate(days[day]);
                bar.setTime(kq::Tools::totalSeconds2HHmmss(t));
                bar.setOpen(10);
                bar.setHigh(10.1f);
                bar.setLow(9.9f);
                bar.setClose(10);
                bar.setShare(100);
                minutes.push_back(bar);
            }
        }
    }
    const auto period = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        auto grouped = engine.makePeriodDataWithMinutesData(minutes, period, *fixture.stock);
        benchmark::DoNotOptimize(grouped);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(minutes.size()));
}
BENCHMARK(BM_GroupMinutes)->ArgName("period")->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

// 50,000 ticks of one day in the pool made into today's time-sharing series.
void BM_TicksToTimeSharing(benchmark::State& state) {
    BenchStock fixture;
    CHistoryFile engine;
    const auto count = static_cast<size_t>(state.range(0));
    {
        const std::lock_guard lock(*fixture.stock);
        auto pool = fixture.stock->tickPool();
        pool->reserve(count);
        for (size_t i = 0; i < count; ++i) {
            // Spread evenly over the 240 trading minutes.
            const int32_t minute = static_cast<int32_t>(i * 240 / count);
            const int32_t seconds =
                (minute < 120 ? 34200 : 46800 - 120 * 60) + minute * 60 + static_cast<int32_t>(i % 30) * 2;
            auto tick = std::make_shared<kq::ItemTradeTick>();
            tick->setTime(kq::Tools::totalSeconds2HHmmss(seconds));
            tick->setPrice(10 + static_cast<float>(i % 50) * 0.01f);
            tick->setShares(100);
            tick->setTurnover(1000);
            tick->setType(' ');
            pool->push_back(std::move(tick));
        }
    }
    for (auto _ : state) {
        auto series = engine.createFSData(*fixture.stock);
        benchmark::DoNotOptimize(series);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TicksToTimeSharing)->ArgName("ticks")->Arg(50000)->Unit(benchmark::kMicrosecond);

// One more tick on a live series built from a full day's 50,000 ticks, and the series read again.
void BM_AddTickToTimeSharing(benchmark::State& state) {
    BenchStock fixture;
    CHistoryFile engine;
    {
        const std::lock_guard lock(*fixture.stock);
        auto pool = fixture.stock->tickPool();
        for (int32_t i = 0; i < 50000; ++i) {
            auto tick = std::make_shared<kq::ItemTradeTick>();
            tick->setTime(kq::Tools::totalSeconds2HHmmss(34200 + i * 7200 / 50000));
            tick->setPrice(10);
            tick->setShares(100);
            tick->setTurnover(1000);
            tick->setType(' ');
            pool->push_back(std::move(tick));
        }
    }
    fixture.market->setTime(113000);
    auto series = engine.createTimeSharingSeries(*fixture.stock);
    kq::ItemTradeTick tick;
    tick.setTime(113000);
    tick.setPrice(10.5f);
    tick.setShares(100);
    tick.setTurnover(1050);
    tick.setType(' ');
    for (auto _ : state) {
        series->addTick(tick);
        benchmark::DoNotOptimize(series->bars().back());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddTickToTimeSharing)->Unit(benchmark::kNanosecond);

// A live week chart, forward adjusted, over 10,000 day bars with 100 records: today's bar moves with each tick
// and the chart is asked again. The history's share was rolled up and adjusted when the chart was first made.
void BM_TickOnWeekChart(benchmark::State& state) {
    BenchStock fixture;
    const auto bars = dayBars(10000);
    fixture.stock->setPowerData(powerRecords(bars, 100));
    CHistoryFile engine;
    engine.setCurrentStock(fixture.stock);
    engine.setDays(bars);
    const auto report = fixture.stock->reportData();
    report->setOpen(10);
    report->setHigh(10.5f);
    report->setLow(9.5f);
    float price = 10;
    for (auto _ : state) {
        price = price > 10.4f ? 9.6f : price + 0.01f;
        report->setNominal(price);
        auto weeks = engine.getChartingDataWithType(CHistoryFile::kTypeWeek, CHistoryFile::kFlagForward, nullptr);
        benchmark::DoNotOptimize(weeks);
    }
}
BENCHMARK(BM_TickOnWeekChart)->Unit(benchmark::kMicrosecond);

}  // namespace
