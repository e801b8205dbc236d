#include "platform/Log.h"

#include <atomic>
#include <string>
#include <thread>

// Starts the log in the folder named by the first argument, sets worker threads logging in an endless loop
// and returns from main while they still log: the exit-time destructors then run under their feet, as when
// the terminal quits during a background download.

namespace {

constexpr int kWorkers = 4;
// Trivially destructible, so the workers may still touch it after main has returned.
std::atomic<int> g_started{0};

void work(int worker) {
    for (unsigned long line = 0;; ++line) {
        KQ_LOG_INFO("worker {} line {}", worker, line);
        if (line == 0) {
            g_started.fetch_add(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    kq::Log::start("kq_log_exit_helper", argv[1]);
    for (int worker = 0; worker < kWorkers; ++worker) {
        std::thread(work, worker).detach();
    }
    // Every worker is inside the logger before the process starts to exit.
    while (g_started.load() < kWorkers) {
        std::this_thread::yield();
    }
    KQ_LOG_INFO("exiting with {} workers logging", kWorkers);
    return 0;
}
