// How much a voucher upload of a notice form costs the main thread: a 2 MB picture goes to a loopback FTP
// receiver while the main queue is drained in 16 ms frames, as the Qt pump does; the longest time one frame
// spent on the main queue is the stall the user could see.
#include <benchmark/benchmark.h>

#include "features/trade/funds/core/VoucherUpload.h"
#include "peers/FtpTestServer.h"
#include "platform/MainQueue.h"

#include <chrono>
#include <filesystem>

namespace {

using namespace std::chrono;

void BM_VoucherUpload2MBMainThreadStall(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "kq-voucher-bench";
    std::filesystem::create_directories(folder);
    kq::peers::FtpTestServer::Options options;
    options.folder = folder;
    kq::peers::FtpTestServer server(options);
    if (!server.start()) {
        state.SkipWithError("the FTP receiver did not start");
        return;
    }
    kq::FtpServer endpoint;
    endpoint.host = server.host();
    endpoint.port = server.port();
    endpoint.user = options.user;
    endpoint.password = options.password;
    kq::VoucherFtpSettings::setServer(kq::VoucherFtpSettings::Kind::Default, endpoint);
    kq::Bytes picture(2'000'000, 0x5a);
    double worstMs = 0;
    for (auto _ : state) {
        bool done = false;
        std::string failure;
        auto job = kq::VoucherUpload::start(
            kq::VoucherFtpSettings::Kind::Default, "8001", "png", picture, kq::MarketClock::now(),
            [](double) {}, [&](const std::string&) { done = true; }, &failure);
        if (!job) {
            state.SkipWithError(failure.c_str());
            return;
        }
        while (!done) {
            const auto start = steady_clock::now();
            kq::MainQueue::shared().runUntil([&] { return done; }, milliseconds(16));
            // Time beyond the frame's own 16 ms of waiting is work the main thread did for the upload.
            const double spent = duration<double, std::milli>(steady_clock::now() - start).count() - 16.0;
            worstMs = std::max(worstMs, spent);
        }
    }
    state.counters["worst_frame_overrun_ms"] = worstMs;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(picture.size()));
    server.stop();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_VoucherUpload2MBMainThreadStall)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
