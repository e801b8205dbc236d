// The main thread's work for a market list's grid of twelve small time-sharing charts while the market moves
// at the local market's default rate of two trades a second and security. One iteration is one simulated
// second in steps of 0.1 s: each chart's ticks go through its live throttle, the redraws it lets through (and
// the deferred ones that fall due) hand the grown day to the chart and its quote strip, and the window paints
// what changed. Reading the day is left out: the charts do it off the main thread.
#include "MinuteWalk.h"
#include "QuotePushFixture.h"
#include "features/chart/core/KQTickThrottle.h"
#include "features/chart/ui/CorrectMiniKlineViewController.h"
#include "features/chart/ui/KlineView.h"
#include "features/chart/ui/VQReportTitleView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kq;

constexpr int kCharts = 12;
constexpr int kColumns = 4;
constexpr int kTradesPerSecond = 2;  // the local market's default rate
constexpr int kStepsPerSecond = 10;
constexpr int kOpenMinute = 9 * 60 + 30;

// The grid cell's chart with its day handed in as the read off the main thread would hand it back.
class FedChart : public CorrectMiniKlineViewController {
public:
    FedChart(std::shared_ptr<MarketDataPort> port, const std::string& code, const double* clock,
             uint32_t seed)
        : CorrectMiniKlineViewController(std::move(port)) {
        setKnownCode([](const std::string&) { return true; });
        setClock([clock] { return *clock; });
        m_day.sessions = {{93000, 120000}, {130000, 160000}};
        m_day.prevClose = 20;
        for (const auto& point : test::minuteWalk(20240102, kOpenMinute, 120, seed)) {
            DayBarDiao minute;
            static_cast<VQMinutesData&>(minute) = point;
            m_day.minutes.push_back(minute);
        }
        onItemChangeWithStockCode(code);
    }

    // A trade: the last minute moves, a new minute starts every 120 trades.
    void trade() {
        ++m_trades;
        DayBarDiao& last = m_day.minutes.back();
        if (m_trades % (60 * kTradesPerSecond) == 0) {
            DayBarDiao next = last;
            const int32_t minute = kOpenMinute + static_cast<int32_t>(m_day.minutes.size());
            next.setTime((minute / 60) * 10000 + (minute % 60) * 100);
            next.setVolume(0);
            m_day.minutes.push_back(next);
        }
        DayBarDiao& now = m_day.minutes.back();
        now.setPrice(now.price() * (m_trades % 3 == 0 ? 1.001f : 0.9995f));
        now.setVolume(now.volume() + 100);
        push();
    }

    // The throttle's deferred redraw when it falls due on the simulated clock (its own timer runs on the
    // wall clock, far slower than the simulation).
    void step(double now) {
        if (m_pending && now >= m_dueAt) {
            const int before = liveRedraws();
            fireDeferredRedraw();
            if (liveRedraws() != before) {
                m_lastRedraw = now;
            }
            m_pending = false;
        }
    }

    void push() {
        const int before = liveRedraws();
        onTickPush();
        if (liveRedraws() != before) {
            m_lastRedraw = now();
            m_pending = false;
        } else if (!m_pending) {
            m_pending = true;
            m_dueAt = m_lastRedraw + static_cast<double>(KQTickThrottle::tickThrottleInterval());
        }
    }

protected:
    void refreshLive() override {
        if (!item()) {
            return;
        }
        TimeSharingViewController::putDay(*item(), m_day);
        klineView()->redrawChanged();
        reportView()->updateWithTitle(std::string("Stock"), stockCode(), m_day.minutes.back().price(),
                                      m_day.prevClose);
    }

private:
    TimeSharingViewController::Day m_day;
    int64_t m_trades = 0;
    bool m_pending = false;
    double m_dueAt = 0;
    double m_lastRedraw = 0;
};

// Counts the paint events of the charts' plots: the redraws that reached the screen.
class PaintCounter : public QObject {
public:
    int64_t paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

void BM_TwelveChartsPerSecond(benchmark::State& state) {
    double clock = 1000;
    QWidget window;
    window.resize(1600, 900);
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(1);
    // A port that holds no quotes: the charts' own reads find nothing, their days are handed in.
    const auto port = std::make_shared<bench::RoutingManager>();
    std::vector<std::unique_ptr<FedChart>> charts;
    for (int i = 0; i < kCharts; ++i) {
        charts.push_back(std::make_unique<FedChart>(port, "E0" + std::to_string(1000 + i), &clock, 7u + i));
        grid->addWidget(charts.back()->view(), i / kColumns, i % kColumns);
    }
    PaintCounter counter;
    for (auto& chart : charts) {
        chart->klineView()->installEventFilter(&counter);
    }
    window.show();
    for (auto& chart : charts) {
        chart->_viewWillAppear();
        chart->klineView()->hidErrorView();
        chart->push();  // the first redraw puts the whole day on
    }
    QApplication::processEvents();
    const int64_t paintsBefore = counter.paints;
    int64_t before = 0;
    for (auto& chart : charts) {
        before += chart->liveRedraws();
    }
    int64_t step = 0;
    for (auto _ : state) {
        for (int s = 0; s < kStepsPerSecond; ++s, ++step) {
            clock += 1.0 / kStepsPerSecond;
            for (int i = 0; i < kCharts; ++i) {
                FedChart& chart = *charts[static_cast<size_t>(i)];
                // Each chart trades every fifth step, the charts spread over the steps.
                if ((step + i) % (kStepsPerSecond / kTradesPerSecond) == 0) {
                    chart.trade();
                }
                chart.step(clock);
            }
            QApplication::processEvents();
        }
    }
    int64_t after = 0;
    for (auto& chart : charts) {
        after += chart->liveRedraws();
    }
    // Redraws of all twelve charts per simulated second.
    state.counters["redraws"] =
        benchmark::Counter(static_cast<double>(after - before), benchmark::Counter::kAvgIterations);
    state.counters["paints"] = benchmark::Counter(static_cast<double>(counter.paints - paintsBefore),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TwelveChartsPerSecond)->Unit(benchmark::kMillisecond);

}  // namespace
