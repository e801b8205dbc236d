#pragma once

#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kq {

class QuotesPort;

// Push channels a list holds by code apart from the codes in its view (QuoteRowFeed's diff), one lease a
// code, until released or the holder ends.
class QuoteChannelHolds {
public:
    // Holds `channel` of each code; a code held already takes the new lease in place of the old one.
    void hold(QuotesPort& port, const std::vector<std::string>& codes, int16_t channel);
    void release(const std::vector<std::string>& codes);
    bool isHeld(const std::string& code) const { return m_leases.contains(code); }

private:
    std::map<std::string, KQSubscription, std::less<>> m_leases;
};

}  // namespace kq
