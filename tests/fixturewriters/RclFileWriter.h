#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq::fixtures {

// The Hong Kong ex-rights file ("hkstock.rcl"): two 128-byte header blocks (the item table's byte length at
// offset 136), 20-byte item records from 256, and each item's 30-byte frames behind the table.
class RclFileWriter {
public:
    struct Frame {
        uint16_t itemindex = 0;
        uint16_t method = 0;
        float param1 = 0;
        float param2 = 0;
        float param3 = 0;
        int32_t fromDate = 0;
        int32_t toDate = 0;
        uint8_t seqNo = 0;
        uint16_t flags = 0;  // bit 0 price, bit 1 volume, bits 2-15 reserve
        std::string reserve2;
    };
    struct Item {
        std::string code;
        std::vector<Frame> frames;
        // Written instead of the computed ones when set.
        std::optional<uint16_t> frameCount;
        std::optional<uint32_t> frameOffset;
    };

    std::vector<Item> items;
    // Written instead of 20 × items when set.
    std::optional<int32_t> tableLength;

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
