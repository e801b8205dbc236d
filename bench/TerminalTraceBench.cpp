// The terminal's main road measured whole against the local market, the server in a process of its own: the
// first log-in with an empty cache against a local market that holds every reply as a distant network would,
// the log-in to the main window with the files an earlier log-in downloaded already cached, and the memory
// the terminal holds once its watchlist is as long as it may be and live. One iteration each: the screens are
// made at the first log-in of a process, so each timed log-in (each repetition too) runs in a process of its
// own.
#include "app/ClassOperations.h"
#include "e2e/LocalMarketSession.h"

#include "app/AppDelegate.h"
#include "app/MainScreens.h"
#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVFavorContractViewController.h"
#include "localmarket/LocalMarketSettings.h"
#include "localmarket/SecurityUniverse.h"
#include "marketdata/service/KQDownloadManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "platform/Bundle.h"
#include "ui/MainQueuePump.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kq::e2e::pumpUntil;

std::unique_ptr<kq::AppDelegate> g_delegate;

size_t pricedRows() {
    size_t priced = 0;
    for (const auto& row : g_delegate->mainScreens()->watchlist().allContractModels()) {
        priced += row && row->nominal() > 0 ? 1 : 0;
    }
    return priced;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // the line is in kB
        }
    }
    return 0;
}

bool mainWindowUp() {
    return g_delegate->mainScreens() != nullptr && g_delegate->isMainWindowVisible();
}

// Every reply of the distant local market is held this long.
constexpr int kReplyDelayMs = 100;
fs::path g_distantServer;  // the folder of the local market that holds its replies
const char* g_program = nullptr;

std::map<std::string, std::string> readyValues(const fs::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (const auto equals = line.find('='); equals != std::string::npos) {
            values[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    return values;
}

// The first log-in of a terminal whose folders are empty, in a child process, against the distant local
// market, the start-up files fetched `filesAtOnce` at a time (1: one after another). Its milliseconds to the
// main window, or a negative number when it did not get there.
double firstLoginMilliseconds(size_t filesAtOnce) {
    const fs::path folder = g_distantServer / ("first-login-" + std::to_string(filesAtOnce));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path result = folder / "result";
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string count = std::to_string(filesAtOnce);
        ::execl("/proc/self/exe", g_program, "--first-login", folder.c_str(), g_distantServer.c_str(),
                count.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    double milliseconds = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream(result) >> milliseconds;
    }
    fs::remove_all(folder);
    return milliseconds;
}

void BM_FirstLoginEmptyCacheDistant(benchmark::State& state) {
    for (auto _ : state) {
        const double milliseconds = firstLoginMilliseconds(static_cast<size_t>(state.range(0)));
        if (milliseconds < 0) {
            state.SkipWithError("no main window");
            return;
        }
        state.SetIterationTime(milliseconds / 1000.0);
    }
    state.counters["reply_delay_ms"] = kReplyDelayMs;
}
BENCHMARK(BM_FirstLoginEmptyCacheDistant)
    ->ArgName("files_at_once")
    ->Arg(1)
    ->Arg(static_cast<int64_t>(kq::VEZDownloadFileObj::kFilesAtOnce))
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One log-in to the main window with the cached files, in a child process as every log-in that is timed:
// the screens are made at a process's first log-in. Its milliseconds to the main window and to the first
// priced row, or nothing when it did not get there.
std::optional<std::pair<double, double>> cachedLoginMilliseconds() {
    const fs::path result = g_distantServer.parent_path() / "cached-login-result";
    fs::remove(result);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", g_program, "--cached-login", result.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    double up = -1;
    double priced = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream(result) >> up >> priced;
    }
    fs::remove(result);
    if (up < 0) return std::nullopt;
    return std::make_pair(up, priced);
}

void BM_LoginToMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        const auto milliseconds = cachedLoginMilliseconds();
        if (!milliseconds) {
            state.SkipWithError("no main window");
            return;
        }
        state.SetIterationTime(milliseconds->first / 1000.0);
        state.counters["first_price_ms"] = milliseconds->second;
    }
}
BENCHMARK(BM_LoginToMainWindow)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// After the log-in above: the watchlist filled up to its limit (399 codes: a batch may not bring it to 400) with
// the local market's securities, then given ten seconds of pushes. Only the rows in view take live quotes.
void BM_ResidentWithFullWatchlist(benchmark::State& state) {
    // Logged in here, untimed: the timed log-ins ran in processes of their own.
    if (!g_delegate) {
        g_delegate = kq::e2e::startTerminal();
        kq::e2e::logInDemo(*g_delegate);
        pumpUntil(mainWindowUp, 60s);
    }
    if (!g_delegate->mainScreens()) {
        state.SkipWithError("not logged in");
        return;
    }
    // The log-in's watchlist download replaces the local list when it lands: let it land first.
    pumpUntil([] { return pricedRows() >= 8; }, 30s);
    pumpUntil([] { return false; }, 3s);
    for (auto _ : state) {
        auto& service = *kq::shell::JZVFavorContractService::shareInstance();
        const auto universe =
            kq::localmarket::SecurityUniverse::generate(kq::localmarket::LocalMarketSettings::kDefaultSeed);
        kq::JZVFavorContractService::Codes codes;
        for (const auto& security : universe.securities()) {
            if (service.count() + codes.size() + 1 >= kq::JZVFavorContractService::kMaxCodes) {
                break;
            }
            if (!service.containContract(security.code)) {
                codes.push_back(security.code);
            }
        }
        service.addContractArrayToFavor(codes);
        const auto start = std::chrono::steady_clock::now();
        pumpUntil([] { return false; }, 10s);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (service.count() + 1 < kq::JZVFavorContractService::kMaxCodes) {
            state.SkipWithError("the watchlist did not take the codes");
        }
        state.counters["codes"] = static_cast<double>(service.count());
        state.counters["priced_rows"] = static_cast<double>(pricedRows());
        state.counters["rss_mb"] = residentMegabytes();
    }
}
BENCHMARK(BM_ResidentWithFullWatchlist)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The child's part: one log-in that downloads the data root into the shared folders, then quit.
int warmUp(int argc, char** argv) {
    QApplication app(argc, argv);
    kq::MainQueuePump::install();
    g_delegate = kq::e2e::startTerminal();
    kq::e2e::logInDemo(*g_delegate);
    const bool up = pumpUntil(mainWindowUp, 60s) && pumpUntil([] { return pricedRows() > 0; }, 30s);
    g_delegate->applicationWillTerminate();
    std::quick_exit(up ? 0 : 1);
}

// The child's part of BM_LoginToMainWindow: the milliseconds to the main window and to the first priced row
// go into the file named.
int cachedLogin(int argc, char** argv) {
    const fs::path result = argv[2];
    int one = 1;
    QApplication app(one, argv);
    kq::MainQueuePump::install();
    g_delegate = kq::e2e::startTerminal();
    const auto start = std::chrono::steady_clock::now();
    kq::e2e::logInDemo(*g_delegate);
    const bool up = pumpUntil(mainWindowUp, 60s);
    const auto upAt = std::chrono::steady_clock::now();
    const bool priced = up && pumpUntil([] { return pricedRows() > 0; }, 30s);
    const auto pricedAt = std::chrono::steady_clock::now();
    if (up) {
        using Milliseconds = std::chrono::duration<double, std::milli>;
        std::ofstream(result) << Milliseconds(upAt - start).count() << ' '
                              << (priced ? Milliseconds(pricedAt - start).count() : -1.0);
    }
    g_delegate->applicationWillTerminate();
    (void)argc;
    std::quick_exit(up ? 0 : 1);
}

// The child's part of BM_FirstLoginEmptyCacheDistant: folder, the distant server's folder, files at once.
int firstLogin(int argc, char** argv) {
    const fs::path folder = argv[2];
    kq::e2e::pointTerminalAt(folder, readyValues(fs::path(argv[3]) / "ready"));
    int one = 1;
    QApplication app(one, argv);
    kq::MainQueuePump::install();
    g_delegate = kq::e2e::startTerminal();
    kq::KQRDSDataManager::defaultManager()->downloader()->downloader().setFilesAtOnce(
        static_cast<size_t>(std::strtoul(argv[4], nullptr, 10)));
    const auto start = std::chrono::steady_clock::now();
    kq::e2e::logInDemo(*g_delegate);
    const bool up = pumpUntil(mainWindowUp, 60s);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (up) {
        std::ofstream(folder / "result") << std::chrono::duration<double, std::milli>(elapsed).count();
    }
    g_delegate->applicationWillTerminate();
    (void)argc;
    std::quick_exit(up ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    kq::Bundle::setResourcesPath(fs::path(KQ_RESOURCES_DIR));
    if (argc > 1 && std::strcmp(argv[1], "--warm-up") == 0) {
        return warmUp(argc, argv);
    }
    if (argc > 2 && std::strcmp(argv[1], "--cached-login") == 0) {
        return cachedLogin(argc, argv);
    }
    if (argc > 4 && std::strcmp(argv[1], "--first-login") == 0) {
        return firstLogin(argc, argv);
    }
    g_program = argv[0];
    const fs::path folder = fs::temp_directory_path() / ("kq-trace-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    int status = 1;
    {
        kq::e2e::LocalMarketProcess server(folder, KQ_LOCALMARKET_BIN);
        const auto ready = server.waitUntilReady();
        if (ready.empty()) {
            std::fprintf(stderr, "the local market did not start\n");
            return 1;
        }
        g_distantServer = folder / "distant";
        fs::create_directories(g_distantServer);
        kq::e2e::LocalMarketProcess distant(g_distantServer, KQ_LOCALMARKET_BIN,
                                            {"--reply-delay", std::to_string(kReplyDelayMs)});
        if (distant.waitUntilReady().empty()) {
            std::fprintf(stderr, "the distant local market did not start\n");
            return 1;
        }
        kq::e2e::pointTerminalAt(folder, ready);
        // The earlier log-in runs in a process of its own, before this one makes its QApplication.
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/proc/self/exe", argv[0], "--warm-up", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int childStatus = 0;
        ::waitpid(child, &childStatus, 0);
        if (!WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0) {
            std::fprintf(stderr, "the warm-up log-in failed\n");
            return 1;
        }
        QApplication app(argc, argv);
        kq::MainQueuePump::install();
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
