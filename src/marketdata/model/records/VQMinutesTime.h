#pragma once

#include <cstdint>

namespace kq {

// One trading session. The base-information records fill it as HHmmss from the frame times of their session
// table; the grey-market service fills it as seconds since midnight. A session table is a list of these in
// time order, and its user must know which of the two forms it holds.
class VQMinutesTime {
public:
    VQMinutesTime() = default;
    VQMinutesTime(int32_t open, int32_t close) : m_open(open), m_close(close) {}

    int32_t open() const { return m_open; }
    void setOpen(int32_t value) { m_open = value; }
    int32_t close() const { return m_close; }
    void setClose(int32_t value) { m_close = value; }

    bool operator==(const VQMinutesTime&) const = default;

private:
    int32_t m_open = 0;
    int32_t m_close = 0;
};

}  // namespace kq
