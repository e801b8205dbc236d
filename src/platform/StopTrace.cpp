#include "platform/StopTrace.h"

#include <atomic>
#include <mutex>

namespace kq {

namespace {

// Trivially destroyed: a pool ended by static destruction still reads it.
constinit std::atomic<bool> g_recording{false};

struct Record {
    std::mutex mutex;
    std::vector<std::string> stops;  // guarded by mutex
};

Record& record() {
    static Record instance;
    return instance;
}

}  // namespace

void StopTrace::setRecording(bool on) {
    Record& current = record();
    std::lock_guard lock(current.mutex);
    current.stops.clear();
    g_recording = on;
}

void StopTrace::note(std::string_view stop) {
    if (!g_recording) {
        return;
    }
    Record& current = record();
    std::lock_guard lock(current.mutex);
    current.stops.emplace_back(stop);
}

std::vector<std::string> StopTrace::recorded() {
    Record& current = record();
    std::lock_guard lock(current.mutex);
    return current.stops;
}

}  // namespace kq
