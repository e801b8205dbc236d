// What one screen costs the terminal while prices flow: the local market in a process of its own, the
// terminal's shell in this one on the platform Qt is given (the X server of scripts/measure-cpu.sh), logged
// in as the demo user, one screen open. The process's own CPU time and its main thread's context switches are
// read from /proc over the measuring time. One benchmark per screen; run one per process (the screens are
// made at the first log-in of a process, and a screen opened before would go on costing behind the next).
// BM_AllScreens opens the first five one after another in one process, for the memory they hold together.
//
//   KQ_CPU_SECONDS    the measuring time (default 60), after KQ_CPU_SETTLE seconds of settling (default 5)
//   KQ_CPU_PRICES     "still": the local market makes no trades (default: moving, at its default rate)
//   KQ_CPU_CENSUS     "1": prints to stderr the timer, queued-call and paint events a second over the
//                     measuring time by receiver, and the animations running at its end (what wakes the
//                     main thread)
#include "e2e/LocalBrokerLogin.h"
#include "e2e/LocalMarketSession.h"

#include "app/AppDelegate.h"
#include "app/AppWindows.h"
#include "app/MainScreens.h"
#include "app/MainViewController.h"
#include "features/chart/ui/ChartViewController.h"
#include "features/marketlists/ui/MarketViewController.h"
#include "features/marketlists/ui/PagedQuoteListViewController.h"
#include "features/navigation/core/SpecialtyTabs.h"
#include "features/navigation/ui/ModeNavigationViewController.h"
#include "features/navigation/ui/VQSepcialtyTabViewController.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "platform/Bundle.h"
#include "ui/MainQueuePump.h"
#include "ui/RepaintPacer.h"
#include "ui/ThemeColors.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cxxabi.h>

#include <cstdio>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kq::e2e::pumpUntil;

std::unique_ptr<kq::AppDelegate> g_delegate;
// The windows the delegate opens on demand, as the terminal's services hand it them.
std::unique_ptr<kq::AppWindows> g_windows;
std::map<std::string, std::string> g_ready;

double secondsSetting(const char* name, double fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtod(text, nullptr) : fallback;
}

// The process's user and system time, in seconds.
double processCpuSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's closing parenthesis; utime and stime are the 14th and 15th of the line.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i >= 14) {
            ticks += std::strtod(field.c_str(), nullptr);
        }
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A status field of the process ("VmRSS") or of its main thread ("voluntary_ctxt_switches"), as a number.
double statusField(const fs::path& file, const std::string& name) {
    std::ifstream status(file);
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(name + ":", 0) == 0) {
            return std::strtod(line.c_str() + name.size() + 1, nullptr);
        }
    }
    return 0;
}

// The main thread's context switches: voluntary ones are wake-ups (it slept and something woke it),
// the others preemptions, which a loaded machine adds whatever the terminal does.
struct Switches {
    double voluntary = 0;
    double preempted = 0;
};

Switches mainThreadSwitches() {
    const fs::path file = fs::path("/proc/self/task") / std::to_string(::getpid()) / "status";
    return {statusField(file, "voluntary_ctxt_switches"), statusField(file, "nonvoluntary_ctxt_switches")};
}

// Counts the events the main thread handles, by kind and receiver: a QTimer by its parent's class, its name
// and interval; any other object by its class and name.
class EventCensus : public QObject {
public:
    EventCensus() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCensus() override { QCoreApplication::instance()->removeEventFilter(this); }
    EventCensus(const EventCensus&) = delete;
    EventCensus& operator=(const EventCensus&) = delete;

    void print(double seconds) const {
        std::fprintf(stderr, "%10s  %s\n", "per s", "event  receiver");
        for (const auto& [name, count] : m_counts) {
            std::fprintf(stderr, "%10.2f  %s\n", count / seconds, name.c_str());
        }
        // What each widget repaints, by area: a view that repaints whole where a cell changed shows here.
        std::vector<std::pair<double, std::string>> byArea;
        for (const auto& [name, pixels] : m_paintedPixels) {
            byArea.emplace_back(pixels, name);
        }
        std::sort(byArea.begin(), byArea.end(), std::greater<>());
        std::fprintf(stderr, "%12s  %s\n", "pixels/s", "painted by");
        for (const auto& [pixels, name] : byArea) {
            std::fprintf(stderr, "%12.0f  %s\n", pixels / seconds, name.c_str());
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (const QAbstractAnimation* animation : top->findChildren<QAbstractAnimation*>()) {
                if (animation->state() == QAbstractAnimation::Running) {
                    std::fprintf(stderr, "running  %s\n", describe(animation).c_str());
                }
            }
        }
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const char* kind = nullptr;
        switch (event->type()) {
        case QEvent::Timer:
            kind = "timer";
            break;
        case QEvent::MetaCall:
            kind = "queued";
            break;
        case QEvent::Paint:
            kind = "paint";
            m_paintedPixels[describe(receiver)] += pixelsOf(static_cast<QPaintEvent*>(event)->region());
            break;
        case QEvent::UpdateRequest:
            kind = "update";
            break;
        case QEvent::DeferredDelete:
            kind = "delete";
            break;
        default:
            kind = nullptr;
        }
        if (kind) {
            ++m_counts[std::string(kind) + "  " + describe(receiver)];
        }
        return false;
    }

private:
    // The object's own class: the meta-object names only the nearest class with Q_OBJECT, and most of the
    // self-drawn views have none.
    static std::string classOf(const QObject* object) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(
            abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(object->metaObject()->className());
    }

    static std::string describe(const QObject* object) {
        std::string text = classOf(object);
        if (!object->objectName().isEmpty()) {
            text += " \"" + object->objectName().toStdString() + "\"";
        }
        if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            text += " " + std::to_string(widget->width()) + "x" + std::to_string(widget->height());
        }
        if (const auto* label = qobject_cast<const QLabel*>(object)) {
            text += " '" + label->text().left(12).toStdString() + "'";
        }
        if (object->isWidgetType() || qobject_cast<const QAbstractAnimation*>(object)) {
            int depth = 0;
            for (const QObject* up = object->parent(); up && depth < 8; up = up->parent(), ++depth) {
                text += " < " + classOf(up);
                if (!up->objectName().isEmpty()) {
                    text += " \"" + up->objectName().toStdString() + "\"";
                }
            }
        }
        if (const auto* timer = qobject_cast<const QTimer*>(object)) {
            text += " every " + std::to_string(timer->interval()) + " ms";
            if (timer->isSingleShot()) {
                text += " (single shot)";
            }
            if (const QObject* owner = timer->parent()) {
                text += " of " + describe(owner);
            }
        }
        return text;
    }

    static double pixelsOf(const QRegion& region) {
        double pixels = 0;
        for (const QRect& rect : region) {
            pixels += static_cast<double>(rect.width()) * rect.height();
        }
        return pixels;
    }

    std::map<std::string, double> m_counts;
    std::map<std::string, double> m_paintedPixels;
};

// Runs the application's own event loop for `span`, as the terminal does: nothing in the measuring wakes it.
void runEventLoopFor(std::chrono::milliseconds span) {
    QEventLoop loop;
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

bool loggedIn() {
    return g_delegate->mainScreens() != nullptr && g_delegate->isMainWindowVisible();
}

// Logs in once a process and opens the screen; false when it did not come up.
bool openScreen(const std::function<bool(kq::MainScreens&)>& open) {
    g_delegate = kq::e2e::startTerminal();
    g_windows = std::make_unique<kq::AppWindows>(g_delegate->marketData().service);
    g_delegate->setWindows(g_windows.get());
    kq::e2e::logInDemo(*g_delegate);
    if (!pumpUntil(loggedIn, 60s)) {
        return false;
    }
    kq::MainScreens& screens = *g_delegate->mainScreens();
    // The watchlist's first load shows its first stock, which brings the stock screen to the front: a screen
    // opened before that would be measured behind the stock screen.
    return pumpUntil([&] { return !screens.watchlist().allContractModels().empty(); }, 30s) &&
           pumpUntil([&] { return !screens.chart().stockCode().empty(); }, 30s) && open(screens);
}

void measure(benchmark::State& state, const std::function<bool(kq::MainScreens&)>& open) {
    if (!openScreen(open)) {
        state.SkipWithError("the screen did not come up");
        return;
    }
    runEventLoopFor(
        std::chrono::milliseconds(static_cast<int64_t>(secondsSetting("KQ_CPU_SETTLE", 5) * 1000)));
    const auto span =
        std::chrono::milliseconds(static_cast<int64_t>(secondsSetting("KQ_CPU_SECONDS", 60) * 1000));
    for (auto _ : state) {
        const double cpuBefore = processCpuSeconds();
        const Switches switchesBefore = mainThreadSwitches();
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<EventCensus> census;
        if (const char* wanted = std::getenv("KQ_CPU_CENSUS"); wanted && std::string(wanted) == "1") {
            census = std::make_unique<EventCensus>();
        }
        runEventLoopFor(span);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (census) {
            census->print(seconds);
        }
        state.SetIterationTime(seconds);
        state.counters["cpu_percent"] = 100.0 * (processCpuSeconds() - cpuBefore) / seconds;
        const Switches switchesAfter = mainThreadSwitches();
        state.counters["main_wakeups_per_s"] = (switchesAfter.voluntary - switchesBefore.voluntary) / seconds;
        state.counters["main_preempted_per_s"] =
            (switchesAfter.preempted - switchesBefore.preempted) / seconds;
        state.counters["rss_mb"] = statusField("/proc/self/status", "VmRSS") / 1024.0;  // in kB
    }
}

// The stock screen of Tencent.
void BM_StockScreen(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        screens.modeBar().changeSelectedWithTabIndex(0);
        screens.showStock("E00700");
        return true;
    });
}
BENCHMARK(BM_StockScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

bool showList(kq::MainScreens& screens, kq::MarketViewController::Position position) {
    screens.modeBar().changeSelectedWithTabIndex(1);
    screens.marketScreen().selectMarket(position);
    kq::PagedQuoteListViewController* list = screens.marketScreen().listAt(position);
    return list != nullptr && pumpUntil([list] { return !list->list()->rows().empty(); }, 30s);
}

void BM_HongKongList(benchmark::State& state) {
    measure(state,
            [](kq::MainScreens& screens) { return showList(screens, kq::MarketViewController::HongKong); });
}
BENCHMARK(BM_HongKongList)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The market lists' watchlist tab.
void BM_Watchlist(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        screens.modeBar().changeSelectedWithTabIndex(1);
        screens.marketScreen().selectMarket(kq::MarketViewController::Watchlist);
        return true;
    });
}
BENCHMARK(BM_Watchlist)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The trading window logged in to the local broker.
void BM_TradingWindow(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) { return kq::e2e::logInLocalBroker(screens, g_ready); });
}
BENCHMARK(BM_TradingWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The IPO centre, which shows no quotes: what is left is the status bar's index tickers.
void BM_StatusBarTickers(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        screens.modeBar().changeSelectedWithTabIndex(3);
        return true;
    });
}
BENCHMARK(BM_StatusBarTickers)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A tab of the specialty boards.
bool showSpecialtyTab(kq::MainScreens& screens, std::string_view identifier) {
    screens.modeBar().changeSelectedWithTabIndex(2);
    auto* specialty =
        dynamic_cast<kq::VQSepcialtyTabViewController*>(screens.modeBar().viewControllerAtIndex(2));
    if (specialty == nullptr) {
        return false;
    }
    specialty->selectTabWithIdentifier(identifier);
    return true;
}

// The rankings' nine panels, refreshed by their own period.
void BM_Rankings(benchmark::State& state) {
    measure(state,
            [](kq::MainScreens& screens) { return showSpecialtyTab(screens, kq::SpecialtyTabs::kRanking); });
}
BENCHMARK(BM_Rankings)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_MoneyFlow(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        return showSpecialtyTab(screens, kq::SpecialtyTabs::kMoneyFlow);
    });
}
BENCHMARK(BM_MoneyFlow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The radar window beside the stock screen of Tencent, the radar started.
void BM_RadarWindow(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        screens.modeBar().changeSelectedWithTabIndex(0);
        screens.showStock("E00700");
        g_delegate->openRadar();
        return true;
    });
}
BENCHMARK(BM_RadarWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// A broker-queue window of Tencent beside the stock screen.
void BM_BrokerQueueWindow(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        screens.modeBar().changeSelectedWithTabIndex(0);
        screens.showStock("E00700");
        kq::MainViewController::shareInstance().openDalishiWithStockCode("E00700");
        return true;
    });
}
BENCHMARK(BM_BrokerQueueWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The radar and a broker-queue window open together.
void BM_RadarAndBrokerQueue(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        screens.modeBar().changeSelectedWithTabIndex(0);
        screens.showStock("E00700");
        g_delegate->openRadar();
        kq::MainViewController::shareInstance().openDalishiWithStockCode("E00700");
        return true;
    });
}
BENCHMARK(BM_RadarAndBrokerQueue)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The stock, list, watchlist, trading and IPO screens opened once, one after another, in one process: what
// they hold together (the RSS goal); the IPO centre is left on top.
void BM_AllScreens(benchmark::State& state) {
    measure(state, [](kq::MainScreens& screens) {
        const auto settle = [] { runEventLoopFor(std::chrono::seconds(1)); };
        screens.modeBar().changeSelectedWithTabIndex(0);
        screens.showStock("E00700");
        settle();
        if (!showList(screens, kq::MarketViewController::HongKong)) {
            return false;
        }
        settle();
        screens.marketScreen().selectMarket(kq::MarketViewController::Watchlist);
        settle();
        if (!kq::e2e::logInLocalBroker(screens, g_ready)) {
            return false;
        }
        settle();
        screens.modeBar().changeSelectedWithTabIndex(3);
        return true;
    });
}
BENCHMARK(BM_AllScreens)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    kq::Bundle::setResourcesPath(fs::path(KQ_RESOURCES_DIR));
    const fs::path folder = fs::temp_directory_path() / ("kq-cpu-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int status = 1;
    {
        const char* prices = std::getenv("KQ_CPU_PRICES");
        kq::e2e::LocalMarketProcess server(
            folder, KQ_LOCALMARKET_BIN,
            {"--prices", prices && std::string(prices) == "still" ? "still" : "moving"});
        g_ready = server.waitUntilReady();
        if (g_ready.empty()) {
            std::fprintf(stderr, "the local market did not start\n");
            return 1;
        }
        kq::e2e::pointTerminalAt(folder, g_ready);
        kq::e2e::offerLocalBroker(folder, g_ready);
        ::setenv("QT_XCB_NO_MITSHM", "1", 0);  // as the terminal's main() does
        QApplication app(argc, argv);
        kq::MainQueuePump::install();
        kq::RepaintPacer::install();
        // The skin's palette and controls, as the terminal's services install them at start.
        kq::ThemeColors::installDarkAppearanceProvider();
        kq::ThemeColors::installSkin();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (g_delegate) {
            g_delegate->applicationWillTerminate();
        }
        status = 0;
    }
    fs::remove_all(folder);
    std::quick_exit(status);
}
