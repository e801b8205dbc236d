#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kq {

// The money flow of one sector, 59 packed little-endian bytes: the tail of every sector-index row of the
// page-snapshot reply 18020 and the row of the money-flow block replies. blockName char[16] UTF-8 at 0, a
// float at 16 that nothing reads, floats avgChgPer 20, inFlow 24, outFlow 28, netInflow 32, netInflowPer
// 36, szItemCode char[11] UTF-8 at 40 (the sector's leading security), floats itemPrice 51, itemChgPer 55.
struct tagMONEYFLOW_BLOCK {
    static constexpr size_t kSize = 59;
    static constexpr size_t kBlockNameSize = 16;
    static constexpr size_t kItemCodeSize = 11;

    // Texts end at their first zero byte or the field's end (a character cut there is dropped); bytes that
    // are not UTF-8 give no text.
    std::optional<std::string> blockName;
    float avgChgPer = 0;
    float inFlow = 0;
    float outFlow = 0;
    float netInflow = 0;
    float netInflowPer = 0;
    std::optional<std::string> szItemCode;
    float itemPrice = 0;
    float itemChgPer = 0;

    // The record at the start of `data`; nothing when fewer than 59 bytes are there.
    static std::optional<tagMONEYFLOW_BLOCK> fromBytes(ByteView data);

    bool operator==(const tagMONEYFLOW_BLOCK&) const = default;
};

}  // namespace kq
