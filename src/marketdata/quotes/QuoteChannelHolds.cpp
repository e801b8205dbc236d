/*
 * Keeps one channel-only subscription per code in a map, so erasing a code's entry is what ends
 * its lease.
 */
#include "marketdata/quotes/QuoteChannelHolds.h"

#include "marketdata/port/QuotesPort.h"

namespace kq {

void QuoteChannelHolds::hold(QuotesPort& port, const std::vector<std::string>& codes, int16_t channel) {
    for (const std::string& code : codes) {
        // The new lease is taken before the assignment drops the old one.
        m_leases[code] = port.subscribe({{code}, {}, {channel}}, nullptr);
    }
}

void QuoteChannelHolds::release(const std::vector<std::string>& codes) {
    for (const std::string& code : codes) {
        m_leases.erase(code);
    }
}

}  // namespace kq
