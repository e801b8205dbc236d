/*
 * Serialises the records into one flat byte vector; each takes 51 bytes of padded or cut text plus
 * a little-endian venue.
 */
#include "fixturewriters/BaseInfoFileWriter.h"

namespace kq::fixtures {

FixtureData BaseInfoFileWriter::bytes() const {
    FixtureBytes out;
    out.fixed("BASEINFO", 64);
    for (const auto& record : records) {
        out.fixed(record.code, 10).fixed(record.name, 31).fixed(record.initials, 8).fixed(record.type, 2);
        out.u16(record.venue);
    }
    out.zeros(trailer);
    return out.bytes();
}

}  // namespace kq::fixtures
