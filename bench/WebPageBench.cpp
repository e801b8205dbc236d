// What showing a web page in place costs: the first page after the view is made (the engine starts its
// processes then) and a second page in the same view, with the resident size of the terminal's process before
// and after the first page. Pages come from the HTTP test server on loopback.
#include "peers/HttpTestServer.h"
#include "ui/WebPage.h"
#include "ui/web/WebEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double residentMegabytes(const std::string& pid = "self") {
    std::ifstream status("/proc/" + pid + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // the line is in kB
        }
    }
    return 0;
}

// The engine's helper processes (its zygote, renderers and utilities) descend from this one: their resident
// sizes, added up.
double helperMegabytes() {
    std::map<std::string, std::string> parents;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state, parent;
        rest >> state >> parent;
        parents[pid] = parent;
    }
    const std::string self = std::to_string(::getpid());
    double total = 0;
    for (const auto& [pid, parent] : parents) {
        for (std::string up = parent; !up.empty() && up != "0" && up != "1"; up = parents[up]) {
            if (up == self) {
                total += residentMegabytes(pid);
                break;
            }
        }
    }
    return total;
}

// Counts the page's finished loads.
class LoadCounter : public kq::WebPageClient {
public:
    void runAlert(const std::string&, std::function<void()> completion) override { completion(); }
    void runConfirm(const std::string&, std::function<void(bool)> completion) override { completion(true); }
    void didReceiveScriptMessage(const std::string&, const std::string&, const nlohmann::json&) override {}
    void didFinishNavigation() override { ++finished; }
    void estimatedProgressChanged(double) override {
        if (!firstProgress) firstProgress = Clock::now();
    }
    int finished = 0;
    // The engine's first word of the load: its processes are up and the request is on its way.
    std::optional<Clock::time_point> firstProgress;
};

kq::peers::HttpTestServer* g_server = nullptr;
std::unique_ptr<kq::WebPage> g_page;
LoadCounter g_counter;

bool waitForLoads(int count) {
    QElapsedTimer clock;
    clock.start();
    while (g_counter.finished < count) {
        if (clock.elapsed() > 60000) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

std::string article(int n) {
    std::string body = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><h2>第" +
                       std::to_string(n) + "篇</h2>";
    for (int i = 0; i < 40; ++i)
        body += "<p>港股午后走高，科技股领涨，成交额较上日增加。</p>";
    return body + "</body></html>";
}

void showPage() {
    g_page->setClient(&g_counter);
    g_page->view()->resize(800, 600);
    g_page->view()->show();
}

// Counted from the loads before: a page of an earlier run has finished loading too.
bool loadPage(int n) {
    const int expected = g_counter.finished + 1;
    g_page->loadUrl(g_server->url("/article/" + std::to_string(n % 8)));
    return waitForLoads(expected);
}

void BM_FirstPage(benchmark::State& state) {
    for (auto _ : state) {
        const double before = residentMegabytes();
        g_counter.firstProgress.reset();  // an earlier run's page reported its own
        const auto start = Clock::now();
        g_page = kq::WebPage::make();
        const auto made = Clock::now();
        showPage();
        const auto shown = Clock::now();
        if (!loadPage(0)) state.SkipWithError("the first page did not load");
        const auto end = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Where the time goes: making the page (profile, scripts, channel), showing the view, the engine's
        // start until its first progress report, and the load itself.
        const auto ms = [](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count();
        };
        const auto progress = g_counter.firstProgress.value_or(end);
        state.counters["make_ms"] = ms(made - start);
        state.counters["show_ms"] = ms(shown - made);
        state.counters["engine_start_ms"] = ms(progress - shown);
        state.counters["load_ms"] = ms(end - progress);
        state.counters["rss_before_mb"] = before;
        state.counters["rss_after_mb"] = residentMegabytes();
        state.counters["helpers_rss_mb"] = helperMegabytes();
    }
}
BENCHMARK(BM_FirstPage)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_NextPage(benchmark::State& state) {
    if (!g_page) {
        // Run alone: the view and the first page BM_FirstPage would have left.
        g_page = kq::WebPage::make();
        showPage();
        if (!loadPage(0)) {
            state.SkipWithError("the first page did not load");
            return;
        }
    }
    int n = 1;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!loadPage(n++)) state.SkipWithError("a page did not load");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["rss_mb"] = residentMegabytes();
    state.counters["helpers_rss_mb"] = helperMegabytes();
}
BENCHMARK(BM_NextPage)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kq::peers::HttpTestServer server;
    server.setLogging(false);
    for (int i = 0; i < 8; ++i) {
        kq::peers::HttpTestServer::Reply reply;
        reply.body = article(i);
        reply.contentType = "text/html; charset=utf-8";
        server.route("GET", "/article/" + std::to_string(i), reply);
    }
    if (!server.start() || !kq::WebEngine::install({})) {
        return 1;
    }
    g_server = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_page.reset();
    benchmark::Shutdown();
    return 0;
}
