#pragma once

#include "fixturewriters/FixtureBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kq::fixtures {

// A sector member file (".blk"): a 4-byte magic of one of three forms, an int32 auto-link value in the second
// and third forms, then 12-byte records (8-byte NUL-padded code, 4 reserved bytes).
class BlkFileWriter {
public:
    enum class Form { First, Second, Third, Unknown };

    Form form = Form::First;
    int32_t autoLink = 0;
    std::vector<std::string> codes;

    FixtureData bytes() const;
};

}  // namespace kq::fixtures
