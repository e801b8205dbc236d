#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/TextCodec.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kq {

// Builds packed little-endian wire records: fields are appended with no padding, and length
// fields that depend on the body are patched in afterwards.
class ByteWriter {
public:
    ByteWriter() = default;
    explicit ByteWriter(size_t reserveBytes) { m_data.reserve(reserveBytes); }

    void writeInt8(int8_t value) { write(value); }
    void writeUInt8(uint8_t value) { write(value); }
    void writeInt16(int16_t value) { write(value); }
    void writeUInt16(uint16_t value) { write(value); }
    void writeInt32(int32_t value) { write(value); }
    void writeUInt32(uint32_t value) { write(value); }
    void writeInt64(int64_t value) { write(value); }
    void writeUInt64(uint64_t value) { write(value); }
    void writeFloat(float value) { write(value); }
    void writeDouble(double value) { write(value); }
    // A one-byte flag: 1 or 0.
    void writeBool(bool value) { write(static_cast<uint8_t>(value ? 1 : 0)); }

    // Any integer or floating-point type (not bool), little-endian.
    template <typename T>
    void write(T value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        const size_t at = m_data.size();
        m_data.resize(at + sizeof(T));
        store(m_data.data() + at, value);
    }

    void writeBytes(ByteView bytes) { m_data.insert(m_data.end(), bytes.begin(), bytes.end()); }
    void writeZeros(size_t count) { m_data.resize(m_data.size() + count, 0); }
    // Exactly `width` bytes: `bytes` cut to the width or followed by zeros.
    void writeFixedBytes(ByteView bytes, size_t width);

    // A fixed-width text field of exactly `width` bytes: `text` (UTF-8) converted to `encoding`,
    // zero-filled after it, with no terminator when it fills the field. A character that would
    // cross the field's end is dropped whole, never cut in half. Text that cannot be converted
    // (malformed UTF-8, or a character the encoding lacks) leaves the field all zeros, so the
    // following fields keep their offsets, and returns false.
    bool writeFixedText(std::string_view text, size_t width, TextEncoding encoding = TextEncoding::GB18030,
                        Error* error = nullptr);

    // Overwrite a value written earlier, e.g. a frame's total length once the body is known.
    // False, and nothing written, when the value would not lie wholly inside what is written.
    template <typename T>
    bool patchAt(size_t offset, T value) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (offset > m_data.size() || m_data.size() - offset < sizeof(T)) {
            return false;
        }
        store(m_data.data() + offset, value);
        return true;
    }
    bool patchInt16At(size_t offset, int16_t value) { return patchAt(offset, value); }
    bool patchUInt16At(size_t offset, uint16_t value) { return patchAt(offset, value); }
    bool patchInt32At(size_t offset, int32_t value) { return patchAt(offset, value); }
    bool patchUInt32At(size_t offset, uint32_t value) { return patchAt(offset, value); }
    bool patchInt64At(size_t offset, int64_t value) { return patchAt(offset, value); }

    size_t size() const { return m_data.size(); }
    const Bytes& data() const { return m_data; }
    // Hands the bytes over and leaves the writer empty.
    Bytes take() { return std::exchange(m_data, Bytes{}); }

private:
    template <typename T>
    static void store(uint8_t* target, T value) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(target, &value, sizeof(T));
        } else {
            uint8_t raw[sizeof(T)];
            std::memcpy(raw, &value, sizeof(T));
            for (size_t i = 0; i < sizeof(T); ++i) {
                target[i] = raw[sizeof(T) - 1 - i];
            }
        }
    }

    Bytes m_data;
};

}  // namespace kq
