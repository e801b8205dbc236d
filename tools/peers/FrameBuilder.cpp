/*
 * Appends fields to a body byte by byte and puts the head in front when the frame is built. Each
 * appending method returns the builder so that calls can be chained, and the order of the calls is
 * the order on the wire. Numbers of several bytes go through appendLittleEndian(), while frame()
 * writes the head itself, as the length is known once the body is complete.
 */
#include "peers/FrameBuilder.h"

#include "peers/Hex.h"

#include <algorithm>
#include <bit>

namespace kq::peers {

// Takes the lowest byte first, so 300 (0x012C) at width 2 becomes 0x2C, 0x01.
void FrameBuilder::appendLittleEndian(uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        m_body.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

FrameBuilder& FrameBuilder::u8(uint8_t value) {
    m_body.push_back(value);
    return *this;
}

FrameBuilder& FrameBuilder::i16(int16_t value) {
    // The cast keeps the two's complement bits: -2 is written as 0xFE, 0xFF.
    appendLittleEndian(static_cast<uint16_t>(value), 2);
    return *this;
}

FrameBuilder& FrameBuilder::u16(uint16_t value) {
    appendLittleEndian(value, 2);
    return *this;
}

FrameBuilder& FrameBuilder::i32(int32_t value) {
    appendLittleEndian(static_cast<uint32_t>(value), 4);
    return *this;
}

FrameBuilder& FrameBuilder::u32(uint32_t value) {
    appendLittleEndian(value, 4);
    return *this;
}

FrameBuilder& FrameBuilder::i64(int64_t value) {
    appendLittleEndian(static_cast<uint64_t>(value), 8);
    return *this;
}

FrameBuilder& FrameBuilder::f32(float value) {
    // Writes the float's bit pattern; a plain conversion would round it to a whole number.
    appendLittleEndian(std::bit_cast<uint32_t>(value), 4);
    return *this;
}

FrameBuilder& FrameBuilder::f64(double value) {
    appendLittleEndian(std::bit_cast<uint64_t>(value), 8);
    return *this;
}

FrameBuilder& FrameBuilder::bytes(ByteView value) {
    m_body.insert(m_body.end(), value.begin(), value.end());
    return *this;
}

FrameBuilder& FrameBuilder::hex(std::string_view digits) {
    return bytes(fromHex(digits));
}

FrameBuilder& FrameBuilder::fixedText(std::string_view encoded, size_t width) {
    // The text is cut by bytes, so a character encoded in several bytes can be split at the edge.
    // Text that fills the field gets no closing zero.
    const size_t used = std::min(encoded.size(), width);
    m_body.insert(m_body.end(), encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(used));
    m_body.insert(m_body.end(), width - used, 0);
    return *this;
}

Bytes FrameBuilder::frame(int16_t type, ByteView body) {
    // Counts the head too: a 10-byte body gives 16, written as 0x10, 0, 0, 0.
    const auto length = static_cast<uint32_t>(kHeadSize + body.size());
    Bytes out;
    out.reserve(length);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(length >> (8 * i)));
    const auto rawType = static_cast<uint16_t>(type);
    out.push_back(static_cast<uint8_t>(rawType));
    out.push_back(static_cast<uint8_t>(rawType >> 8));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes FrameBuilder::withLength(int32_t length, int16_t type, ByteView body) {
    Bytes out = frame(type, body);
    const auto raw = static_cast<uint32_t>(length);
    // Overwrites just the four length bytes; type and body stay as frame() wrote them.
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<uint8_t>(raw >> (8 * i));
    return out;
}

// Checks that the head is there, not that its length is true. The length may be negative or differ
// from the bytes at hand, so the caller has to compare them.
std::optional<FrameBuilder::Head> FrameBuilder::readHead(ByteView bytes) {
    if (bytes.size() < kHeadSize) return std::nullopt;
    const uint32_t length =
        uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    const auto type = static_cast<uint16_t>(bytes[4] | bytes[5] << 8);
    return Head{static_cast<int32_t>(length), static_cast<int16_t>(type)};
}

}  // namespace kq::peers
