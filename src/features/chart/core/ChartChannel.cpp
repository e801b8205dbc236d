/*
 * Keeps at most one channel subscription, giving up the old lease before taking one for another
 * code, and ignores repeated or empty codes.
 */
#include "features/chart/core/ChartChannel.h"

#include "marketdata/port/QuotesPort.h"

namespace kq {

void ChartChannel::hold(const std::shared_ptr<QuotesPort>& port, const std::string& code) {
    if (!port || code.empty() || m_code == code) {
        return;
    }
    release();
    m_lease = port->subscribe({{code}, {}, {m_channel}}, nullptr);
    m_code = code;
}

void ChartChannel::release() {
    m_lease.reset();
    m_code.clear();
}

}  // namespace kq
