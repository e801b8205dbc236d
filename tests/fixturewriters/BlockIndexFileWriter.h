#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <vector>

namespace kq::fixtures {

// The sector-index definition file ("BlockIndex.def"): a 64-byte header, then 141-byte records of an
// 11-byte UTF-8 code, a 32-byte name, a 20-byte class name and a 78-byte group name (GB 18030).
class BlockIndexFileWriter {
public:
    struct Record {
        FixtureData code;
        FixtureData name;
        FixtureData className;
        FixtureData groupName;
    };

    std::vector<Record> records;

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
