#pragma once

#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class QuotesPort;

// The one push channel a chart keeps open for the security it shows: held for one code at a time, and only
// what this chart opened is given back.
class ChartChannel {
public:
    explicit ChartChannel(int16_t channel) : m_channel(channel) {}

    // Holds the channel of `code` in place of the one held; nothing without a port or a code, or for the
    // code held already.
    void hold(const std::shared_ptr<QuotesPort>& port, const std::string& code);
    void release();
    // The code whose channel is held; empty for none.
    const std::string& code() const { return m_code; }

private:
    const int16_t m_channel;
    std::string m_code;
    KQSubscription m_lease;  // of m_code
};

}  // namespace kq
