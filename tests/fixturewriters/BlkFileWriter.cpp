/*
 * Builds a sector member file in memory, with the magic chosen by form and each code padded or cut
 * to eight bytes.
 */
#include "fixturewriters/BlkFileWriter.h"

namespace kq::fixtures {

FixtureData BlkFileWriter::bytes() const {
    FixtureBytes out;
    switch (form) {
    case Form::First: out.u8(0xA5).u8(0x00).u8(0x51).u8(0xFF); break;
    case Form::Second: out.u8(0xA5).u8(0x00).u8(0x51).u8(0xAA); break;
    case Form::Third: out.u8(0x51).u8(0xFF).u8(0xA5).u8(0x00); break;
    case Form::Unknown: out.u8(0x00).u8(0x11).u8(0x22).u8(0x33); break;
    }
    // First and Unknown skip this field, so their records begin at offset 4 instead of 8.
    if (form == Form::Second || form == Form::Third) {
        out.i32(autoLink);
    }
    for (const auto& code : codes) {
        out.fixed(code, 8).u32(0xDEADBEEF);
    }
    return out.bytes();
}

}  // namespace kq::fixtures
