/*
 * Builds the two ex-rights formats, which share a tag and entry count but differ in record layout.
 * Only the mainland writer lets its counts be overridden.
 */
#include "fixturewriters/PowerFileWriter.h"

namespace kq::fixtures {

FixtureData PowerFileWriter::bytes() const {
    FixtureBytes out;
    out.fixed(magic, 4).i32(entryCount.value_or(static_cast<int32_t>(entries.size())));
    for (const auto& entry : entries) {
        out.u8(static_cast<uint8_t>(entry.letter))
            .u32(entry.number)
            .i32(entry.recordCount.value_or(static_cast<int32_t>(entry.records.size())));
        for (const auto& record : entry.records) {
            out.i32(record.date).f32(record.give).f32(record.pei).f32(record.peiPrice).f32(record.profit);
        }
    }
    return out.bytes();
}

FixtureData USWeightFileWriter::bytes() const {
    FixtureBytes out;
    out.fixed("ZWPD", 4).i32(static_cast<int32_t>(entries.size()));
    for (const auto& entry : entries) {
        out.u16(static_cast<uint16_t>(entry.records.size())).fixed(entry.symbol, 5);
        for (const auto& record : entry.records) {
            // Kind fills bits 0-1, year starts at bit 2, month at 16 and day at 20: kind 1 on
            // 2020-08-31 packs to 0x1F81F91. Only kind is masked, so the other values must fit
            // their fields.
            out.u32((record.kind & 0x3) | (record.year << 2) | (record.month << 16) | (record.day << 20))
                .u16(record.value);
        }
    }
    return out.bytes();
}

}  // namespace kq::fixtures
