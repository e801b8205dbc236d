#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq::fixtures {

// The sector directory index ("blocks.dir"): the tag "dir" and a zero, 20 unread bytes, an int32 entry
// count, then entries of int16 name length, the name, int32 size and int32 time.
class DirFileWriter {
public:
    struct Entry {
        std::string name;  // written as it stands; may hold zero bytes
        int32_t size = 0;
        int32_t time = 0;
        std::optional<int16_t> nameLength;  // written instead of the name's length when set
    };

    std::string tag = "dir";
    std::vector<Entry> entries;
    std::optional<int32_t> count;  // written instead of the number of entries when set

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
