#pragma once

#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// One 30-byte recalculation frame of the RCL ex-rights file: an adjustment method with its parameters, the
// dates it covers, a sequence number and whether it applies to prices and to volumes.
class RecalcData {
public:
    static constexpr size_t kSize = 30;
    using Frame = std::array<uint8_t, kSize>;

    // The frame unpacked from the first 30 bytes of `frame` (which must hold them).
    static RecalcData objectWithRecalFrame(ByteView frame);
    void setRecalFrame(ByteView frame);
    Frame getRecalcFrame() const;

    uint16_t itemindex = 0;
    uint16_t method = 0;
    float param1 = 0;
    float param2 = 0;
    float param3 = 0;
    int32_t FromDate = 0;
    int32_t ToDate = 0;
    uint8_t SeqNo = 0;
    uint16_t PriceFlag = 0;
    uint16_t VolumeFlag = 0;
    uint16_t Reserve = 0;  // 14 significant bits
    // Nothing when the bytes are not UTF-8.
    std::optional<std::string> Reserve2;
};

}  // namespace kq
