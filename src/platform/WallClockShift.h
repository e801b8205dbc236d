#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

#include "platform/Clock.h"

namespace kq {

// How far (signed) the terminal's wall clock runs from the machine's, as a file of seconds says: a test steps
// a running terminal's clock by writing the file, as a machine's clock is set. The file is read again at most
// every kReadEvery of the steady clock, so that every reading of the wall clock does not open it. A clock
// reading must never wait on the file: only a regular file is opened, without blocking, and only its first
// kMostBytes are read. A file that is missing, not a regular file, longer or not one number is no shift, and
// is told once in the log until it is read again.
class WallClockShift {
public:
    static constexpr auto kReadEvery = std::chrono::milliseconds(100);
    // One signed number of seconds and a line end need far fewer.
    static constexpr size_t kMostBytes = 64;

    explicit WallClockShift(std::string file);

    // The shift at the steady moment `now`, readings of it coming from any thread.
    std::chrono::milliseconds at(Clock::TimePoint now);

private:
    enum class Refusal { None, Missing, Unreadable, NotARegularFile, TooLong, NotOneNumber };

    std::chrono::milliseconds read();
    // No shift; logged when the file is refused for a reason other than the last one.
    std::chrono::milliseconds refuse(Refusal why);

    const std::string m_file;
    std::atomic<int64_t> m_shiftMs{0};
    std::atomic<int64_t> m_readAtNs{0};  // steady, since its epoch; 0: never read
    std::atomic<Refusal> m_refused{Refusal::None};
};

}  // namespace kq
