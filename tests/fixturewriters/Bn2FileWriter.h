#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kq::fixtures {

// The broker-number file ("HKSTOCK.BN2"): a 32-byte header (uint16 range count at 3, uint16 name count at 5),
// 8-byte ranges, then the English (30-byte), full Chinese (20-byte) and short Chinese (8-byte) name fields.
class Bn2FileWriter {
public:
    struct Range {
        uint16_t start = 0;
        uint16_t end = 0;
        uint16_t nameIndex = 0;
    };
    struct Names {
        FixtureData english;    // UTF-8
        FixtureData chinese;    // Big5-HKSCS
        FixtureData shortName;  // Big5-HKSCS
    };

    std::vector<Range> ranges;
    std::vector<Names> names;
    // Written instead of the counts when set.
    std::optional<uint16_t> rangeCount;
    std::optional<uint16_t> nameCount;

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
