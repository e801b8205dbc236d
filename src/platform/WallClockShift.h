#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "platform/Clock.h"

namespace kq {

// How far (signed) the terminal's wall clock runs from the machine's, as a file of seconds says: a test steps
// a running terminal's clock by writing the file, as a machine's clock is set. The file is read again at most
// every kReadEvery of the steady clock, so that every reading of the wall clock does not open it; a missing
// or unreadable file is no shift.
class WallClockShift {
public:
    static constexpr auto kReadEvery = std::chrono::milliseconds(100);

    explicit WallClockShift(std::string file);

    // The shift at the steady moment `now`, readings of it coming from any thread.
    std::chrono::milliseconds at(Clock::TimePoint now);

private:
    std::chrono::milliseconds read() const;

    const std::string m_file;
    std::atomic<int64_t> m_shiftMs{0};
    std::atomic<int64_t> m_readAtNs{0};  // steady, since its epoch; 0: never read
};

}  // namespace kq
