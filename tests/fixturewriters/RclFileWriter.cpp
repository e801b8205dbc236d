/*
 * Builds an ex-rights file in two passes over the items, first the item table and then all frames
 * in the same order, so that the offsets computed in the first pass match where the second puts
 * the frames.
 */
#include "fixturewriters/RclFileWriter.h"

namespace kq::fixtures {

FixtureData RclFileWriter::bytes() const {
    FixtureBytes out;
    out.zeros(128);
    out.zeros(8).i32(tableLength.value_or(static_cast<int32_t>(20 * items.size()))).zeros(116);
    uint32_t frameAt = static_cast<uint32_t>(256 + 20 * items.size());
    for (const auto& item : items) {
        std::string code = item.code;
        code.resize(8, ' ');
        out.fixed(code, 8)
            .u16(item.frameCount.value_or(static_cast<uint16_t>(item.frames.size())))
            .u32(item.frameOffset.value_or(frameAt))
            .i32(0)
            .zeros(2);
        // Advances by the real frame count even when the header fields are overridden. With two
        // items, the first holding three frames, the offsets are 296 and 386.
        frameAt += static_cast<uint32_t>(30 * item.frames.size());
    }
    for (const auto& item : items) {
        for (const auto& frame : item.frames) {
            out.u16(frame.itemindex).u16(frame.method).f32(frame.param1).f32(frame.param2).f32(frame.param3);
            out.i32(frame.fromDate)
                .i32(frame.toDate)
                .u8(frame.seqNo)
                .u16(frame.flags)
                .fixed(frame.reserve2, 3);
        }
    }
    return out.bytes();
}

}  // namespace kq::fixtures
