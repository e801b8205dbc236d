#pragma once

#include "peers/FrameBuilder.h"
#include "platform/Bytes.h"

#include <string>

namespace kq::test {

// A 139-byte plain page-snapshot row from its byte table: date, time, code char[11], previous close, open,
// high, low, last, volume, turnover, then 23 zero floats (the ladder, the inner and outer volume).
inline Bytes snapshotRowBytes(const std::string& code, float previousClose, float last, float turnover) {
    peers::FrameBuilder row(0);
    row.i32(20261218).i32(100000).fixedText(code, 11);
    row.f32(previousClose).f32(previousClose).f32(last).f32(last).f32(last).f32(1000).f32(turnover);
    for (int i = 0; i < 23; ++i)
        row.f32(0);
    return row.body();
}

}  // namespace kq::test
