#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Bytes.h"

namespace kq {

class ByteWriter;

// The 29-byte description of a day's tick sequence. In the today's-ticks request it says what the client
// holds; in every reply packet what the server has. The tick store compares the two to decide whether the
// joined ticks continue its list or replace it. Times are frame times (two-second units).
struct TickVerify {
    static constexpr size_t kSize = 29;
    // `ver` of a request record that describes held ticks.
    static constexpr uint8_t kFilledVersion = 1;

    int32_t date = 0;  // YYYYMMDD
    uint8_t ver = 0;
    int32_t startID = 0;  // first tick number
    int32_t endID = 0;    // last tick number
    int32_t tickSize = 0;
    uint16_t firstTickTime = 0;
    float firstTickPrice = 0;
    uint16_t lastTickTime = 0;
    float lastTickPrice = 0;

    // The record at the start of `data`; bytes that `data` lacks read as zero.
    static TickVerify read(ByteView data);
    void write(ByteWriter& writer) const;

    friend bool operator==(const TickVerify&, const TickVerify&) = default;
};

}  // namespace kq
