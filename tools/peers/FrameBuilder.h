#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Bytes.h"

namespace kq::peers {

// Builds market-data frames straight from the byte table, independent of the client's packers:
//   offset 0  int32 LE  total length, the 6-byte head included
//   offset 4  int16 LE  frame type
//   offset 6  body
// Every number in the body is little-endian as well.
class FrameBuilder {
public:
    static constexpr size_t kHeadSize = 6;

    struct Head {
        int32_t length = 0;  // with the head
        int16_t type = 0;
    };

    explicit FrameBuilder(int16_t type) : m_type(type) {}

    FrameBuilder& u8(uint8_t value);
    FrameBuilder& i16(int16_t value);
    FrameBuilder& u16(uint16_t value);
    FrameBuilder& i32(int32_t value);
    FrameBuilder& u32(uint32_t value);
    FrameBuilder& i64(int64_t value);
    FrameBuilder& f32(float value);
    FrameBuilder& f64(double value);
    FrameBuilder& bytes(ByteView value);
    // Digits as in fromHex; a malformed string adds nothing.
    FrameBuilder& hex(std::string_view digits);
    // Already-encoded text in a fixed-width field, cut or padded with zero bytes.
    FrameBuilder& fixedText(std::string_view encoded, size_t width);

    const Bytes& body() const { return m_body; }
    Bytes build() const { return frame(m_type, m_body); }

    static Bytes frame(int16_t type, ByteView body);
    // A frame whose head claims `length` whatever the body's size: the bad heads a reader must survive.
    static Bytes withLength(int32_t length, int16_t type, ByteView body = {});
    // Null when fewer than kHeadSize bytes are there.
    static std::optional<Head> readHead(ByteView bytes);

private:
    void appendLittleEndian(uint64_t value, size_t width);

    int16_t m_type;
    Bytes m_body;
};

}  // namespace kq::peers
