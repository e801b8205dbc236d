#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <memory>

namespace kq {

// One ex-rights event of a Hong Kong security, as the bar adjustment reads it.
class THongKongPowerClass {
public:
    static constexpr size_t kSize = 30;

    // The record of the first 30 bytes of `record` (which must hold them), packed little-endian: uint8 kind
    // at 0, floats at 1, 5 and 9, int64 dates at 13 and 21, uint8 price/volume flag at 29.
    static std::shared_ptr<THongKongPowerClass> objectWithTHongKongPower(ByteView record);

    uint16_t sign = 0;    // kind of event, 1 to 7
    uint16_t prcety = 0;  // 1 prices, 2 volumes, 3 both
    float parm1 = 0;
    float parm2 = 0;
    float parm3 = 0;
    int64_t fmdt = 0;  // from date, yyyymmdd
    int64_t todt = 0;  // to date, yyyymmdd
};

}  // namespace kq
