/*
 * Builds a broker-number file whose header counts can be overridden to disagree with the ranges
 * and names that are actually written.
 */
#include "fixturewriters/Bn2FileWriter.h"

namespace kq::fixtures {

FixtureData Bn2FileWriter::bytes() const {
    FixtureBytes out;
    out.zeros(3)
        .u16(rangeCount.value_or(static_cast<uint16_t>(ranges.size())))
        .u16(nameCount.value_or(static_cast<uint16_t>(names.size())))
        .zeros(25);
    for (const auto& range : ranges) {
        out.u16(range.start).u16(range.end).u16(range.nameIndex).u16(0);
    }
    // Names are stored by column, not by record: two names give 60 English bytes, then 40 and 16.
    for (const auto& name : names) {
        out.fixed(name.english, 30);
    }
    for (const auto& name : names) {
        out.fixed(name.chinese, 20);
    }
    for (const auto& name : names) {
        out.fixed(name.shortName, 8);
    }
    return out.bytes();
}

}  // namespace kq::fixtures
