#include "devconsole/client/VEZServerDelegate.h"

#include <cmath>

namespace kq::devconsole {

void VEZServerDelegate::receive(ByteView frame) {
    if (m_completion) m_completion(frame);
}

void VEZServerDelegate::linkLost(const Error& error) {
    if (m_errorHandle) m_errorHandle(error);
}

bool VEZServerDelegate::hasTimedOut(Clock::time_point now) const {
    if (m_timeout == kNoTimeout) return false;
    const double elapsed = std::abs(std::chrono::duration<double>(now - m_startDate).count());
    return elapsed > m_timeout;
}

}  // namespace kq::devconsole
