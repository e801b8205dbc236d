#include "platform/WallClockShift.h"

#include <cmath>
#include <fstream>
#include <utility>

namespace kq {

using namespace std::chrono;

WallClockShift::WallClockShift(std::string file) : m_file(std::move(file)) {}

milliseconds WallClockShift::at(Clock::TimePoint now) {
    const int64_t nowNs = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    int64_t last = m_readAtNs.load();
    if ((last == 0 || nowNs - last >= duration_cast<nanoseconds>(kReadEvery).count()) &&
        m_readAtNs.compare_exchange_strong(last, nowNs)) {
        m_shiftMs.store(read().count());
    }
    return milliseconds(m_shiftMs.load());
}

milliseconds WallClockShift::read() const {
    std::ifstream in(m_file);
    double seconds = 0;
    // A whole file of one number: anything else is a file half written or not meant for this.
    if (!(in >> seconds) || !std::isfinite(seconds) || std::fabs(seconds) > 100.0 * 365 * 24 * 3600)
        return {};
    in >> std::ws;
    if (!in.eof()) return {};
    return milliseconds(std::llround(seconds * 1000));
}

}  // namespace kq
