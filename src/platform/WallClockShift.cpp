#include "platform/WallClockShift.h"

#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <sstream>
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

milliseconds WallClockShift::read() {
    // Looked at before it is opened: opening a FIFO waits for its writer, and a device may act on an open.
    struct stat named {};
    if (::stat(m_file.c_str(), &named) != 0)
        return refuse(errno == ENOENT ? Refusal::Missing : Refusal::Unreadable);
    if (!S_ISREG(named.st_mode)) return refuse(Refusal::NotARegularFile);
    const int fd = ::open(m_file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT ? Refusal::Missing : Refusal::Unreadable);
    // The name may have been given to something else between the look and the open: what was opened counts.
    struct stat opened {};
    const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    char text[kMostBytes + 1];
    size_t got = 0;
    bool failed = false;
    while (regular && got < sizeof text) {
        const ssize_t n = ::read(fd, text + got, sizeof text - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!regular) return refuse(Refusal::NotARegularFile);
    if (failed) return refuse(Refusal::Unreadable);
    if (got > kMostBytes) return refuse(Refusal::TooLong);

    std::istringstream in(std::string(text, got));
    double seconds = 0;
    // A whole file of one number: anything else is a file half written or not meant for this.
    if (!(in >> seconds) || !std::isfinite(seconds) || std::fabs(seconds) > 100.0 * 365 * 24 * 3600)
        return refuse(Refusal::NotOneNumber);
    in >> std::ws;
    if (!in.eof()) return refuse(Refusal::NotOneNumber);
    m_refused.store(Refusal::None);
    return milliseconds(std::llround(seconds * 1000));
}

milliseconds WallClockShift::refuse(Refusal why) {
    if (m_refused.exchange(why) == why) return {};
    const char* reason = "it is not one number of seconds";
    switch (why) {
    case Refusal::Missing:
        reason = "there is no such file";
        break;
    case Refusal::Unreadable:
        reason = "it cannot be read";
        break;
    case Refusal::NotARegularFile:
        reason = "it is not a regular file";
        break;
    case Refusal::TooLong:
        reason = "it is longer than a number of seconds";
        break;
    case Refusal::None:
    case Refusal::NotOneNumber:
        break;
    }
    KQ_LOG_WARN("The wall clock's shift file {} is refused, {}: no shift", m_file, reason);
    return {};
}

}  // namespace kq
