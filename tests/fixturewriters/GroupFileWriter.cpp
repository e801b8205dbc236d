/*
 * Lays out a complete group file in memory: header, offset table, items, fundamentals, links and
 * trailer. Section offsets are computed from the element counts before any record is written, so
 * the bytes emitted per item and per fundamental must stay at exactly 256 and 60.
 */
#include "fixturewriters/GroupFileWriter.h"

namespace kq::fixtures {

namespace {

// Pads with spaces, where fixed() alone would pad with zero bytes; a longer code is cut to the
// width.
std::string padded(const std::string& code, size_t width) {
    std::string text = code;
    text.resize(width, ' ');
    return text;
}

}  // namespace

FixtureData GroupFileWriter::bytes() const {
    FixtureBytes out;
    // General header: file id, header length, group code, three language descriptions, offset, reserve.
    out.u16(1)
        .u16(128)
        .u8(0)
        .u16(1)
        .fixed("English", 30)
        .u16(2)
        .fixed("Chinese", 30)
        .u16(3)
        .fixed("", 30)
        .i32(0)
        .zeros(23);
    // The 128-byte header and 448-byte table end here. With two items and one fundamental, funds
    // start at 576 + 512 = 1088 and links at 1148.
    const size_t itemsAt = 576;
    const size_t fundsAt = itemsAt + 256 * items.size();
    const size_t linksAt = fundsAt + 60 * funds.size();
    // Offset table: length, section count, 50 sections of (offset, length), reserve.
    out.u16(448).u16(3);
    // An empty section gets offset 0 rather than the position where it would have begun.
    out.i32(items.empty() ? 0 : static_cast<int32_t>(itemsAt)).i32(static_cast<int32_t>(256 * items.size()));
    out.i32(funds.empty() ? 0 : static_cast<int32_t>(fundsAt)).i32(static_cast<int32_t>(60 * funds.size()));
    out.i32(links.empty() ? 0 : static_cast<int32_t>(linksAt)).i32(0);
    out.zeros(47 * 8).zeros(44);

    for (const auto& item : items) {
        out.fixed(padded(item.code, 8), 8).fixed("", 8);
        out.u16(1).fixed(item.englishName, 30).u16(2).fixed(item.chineseName, 30).u16(3).fixed("", 30);
        out.zeros(16);
        out.u16(0).u8(0).u8(item.securityType).u8(item.securitySubType1).u8(0).i32(0).u8(0).zeros(5);
        out.i8(static_cast<int8_t>(item.sessions.size()));
        // Ten slots are written whatever the session count, which keeps the item at 256 bytes;
        // unused slots are zero.
        for (size_t i = 0; i < 10; ++i) {
            if (i < item.sessions.size()) {
                out.u16(item.sessions[i].first).u16(item.sessions[i].second);
            } else {
                out.u16(0).u16(0);
            }
        }
        out.u16(0).i8(3).fixed(item.spreadTableCode, 4).fixed(item.pinYin, 22).zeros(10);
        out.fixed("", 8).fixed("", 5).zeros(3);
        out.u16(item.keepLongData).i32(item.listingDate).f32(0).zeros(6);
    }
    for (const auto& fund : funds) {
        out.fixed(fund.currency, 3).u16(1).i32(fund.lotSize).f32(0).i16(0).zeros(5);
        out.u16(fund.style).zeros(4);
        // FundamentalInfo: 21 bytes.
        out.f32(fund.earnPerShare)
            .i32(fund.expiryDate)
            .u8(fund.basketWarrant)
            .fixed(fund.corrStockCode, 8)
            .f32(fund.subscripUnit);
        out.zeros(4).i32(0).zeros(5);
    }
    for (const auto& link : links) {
        out.fixed(padded(link.code, 8), 8).u16(static_cast<uint16_t>(link.entries.size())).zeros(8);
        // A plain entry takes 8 bytes and a basket entry 16, with 0 as the sub-unit where subUnits
        // is shorter than entries.
        for (size_t i = 0; i < link.entries.size(); ++i) {
            out.fixed(padded(link.entries[i], 8), 8);
            if (link.basket) {
                out.f32(i < link.subUnits.size() ? link.subUnits[i] : 0).zeros(4);
            }
        }
    }
    out.zeros(trailer);
    return out.bytes();
}

}  // namespace kq::fixtures
