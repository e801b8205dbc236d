#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq::fixtures {

// A base-information file ("SHBaseInfo.DAT" and its siblings): a 64-byte header, then 53-byte records of a
// 10-byte code with its market letter, a 31-byte GB 18030 name, 8 bytes of pinyin initials, a 2-byte
// security type and a uint16 venue.
class BaseInfoFileWriter {
public:
    struct Record {
        std::string code;
        FixtureData name;  // GB 18030
        std::string initials;
        std::string type;
        uint16_t venue = 0;
    };

    std::vector<Record> records;
    size_t trailer = 0;  // bytes after the last record

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
