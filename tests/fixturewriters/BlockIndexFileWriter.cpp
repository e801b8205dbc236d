/*
 * Serialises sector definitions after a padded header; the fixed field widths, 11 + 32 + 20 + 78,
 * keep every record at 141 bytes.
 */
#include "fixturewriters/BlockIndexFileWriter.h"

namespace kq::fixtures {

FixtureData BlockIndexFileWriter::bytes() const {
    FixtureBytes out;
    out.fixed("BLOCKINDEX", 64);
    for (const auto& record : records) {
        out.fixed(record.code, 11)
            .fixed(record.name, 32)
            .fixed(record.className, 20)
            .fixed(record.groupName, 78);
    }
    return out.bytes();
}

}  // namespace kq::fixtures
