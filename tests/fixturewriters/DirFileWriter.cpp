/*
 * Builds a directory index of variable-length entries, each taking 10 bytes plus its name;
 * overriding a count or length leaves the written data unchanged.
 */
#include "fixturewriters/DirFileWriter.h"

namespace kq::fixtures {

FixtureData DirFileWriter::bytes() const {
    FixtureBytes out;
    out.fixed(tag, 4).zeros(20).i32(count.value_or(static_cast<int32_t>(entries.size())));
    for (const auto& entry : entries) {
        out.i16(entry.nameLength.value_or(static_cast<int16_t>(entry.name.size())));
        out.raw(entry.name.data(), entry.name.size());
        out.i32(entry.size).i32(entry.time);
    }
    return out.bytes();
}

}  // namespace kq::fixtures
