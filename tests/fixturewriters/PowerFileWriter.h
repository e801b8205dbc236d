#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq::fixtures {

// The mainland ex-rights file ("power.dat"): "ZWPD", the entry count, then per entry the market letter, the
// exchange code as a number, the record count and 20-byte records (date, bonus, rights, rights price, cash).
class PowerFileWriter {
public:
    struct Record {
        int32_t date = 0;
        float give = 0;
        float pei = 0;
        float peiPrice = 0;
        float profit = 0;
    };
    struct Entry {
        char letter = 'B';
        uint32_t number = 0;
        std::vector<Record> records;
        // Written instead of the number of records when set.
        std::optional<int32_t> recordCount;
    };

    std::string magic = "ZWPD";
    std::vector<Entry> entries;
    // Written instead of the number of entries when set.
    std::optional<int32_t> entryCount;

    FixtureData bytes() const;
};

// The US ex-rights file ("USWeight.DAT"): "ZWPD", the entry count, then per entry the record count, the
// 5-byte symbol and 6-byte records (a bit word of kind, year, month and day, and a 16-bit value).
class USWeightFileWriter {
public:
    struct Record {
        uint32_t kind = 0;  // 0 cash dividend, 1 split
        uint32_t year = 0;
        uint32_t month = 0;
        uint32_t day = 0;
        uint16_t value = 0;  // thousandths of the dividend; for a split, before in the low byte, after high
    };
    struct Entry {
        std::string symbol;
        std::vector<Record> records;
    };

    std::vector<Entry> entries;

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
