#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace kq {

// Reads packed little-endian wire records at any alignment.
//
// Failure is sticky. The first read that would run past the end, or a text field that does not
// decode, marks the reader failed: that read and every later one return zero (or an empty text or
// buffer) and move nothing. A message parser reads its fields straight through and checks ok() once
// at the end instead of testing every field. tryRead() is for optional trailing fields: when the
// value is not there it returns nothing and leaves the reader as it was.
class ByteReader {
public:
    static constexpr std::string_view kErrorDomain = "kq.ByteReader";
    static constexpr long long kErrorPastEnd = 1;
    static constexpr long long kErrorBadText = 2;

    explicit ByteReader(ByteView data) : m_data(data) {}

    int8_t readInt8() { return read<int8_t>(); }
    uint8_t readUInt8() { return read<uint8_t>(); }
    int16_t readInt16() { return read<int16_t>(); }
    uint16_t readUInt16() { return read<uint16_t>(); }
    int32_t readInt32() { return read<int32_t>(); }
    uint32_t readUInt32() { return read<uint32_t>(); }
    int64_t readInt64() { return read<int64_t>(); }
    uint64_t readUInt64() { return read<uint64_t>(); }
    float readFloat() { return read<float>(); }
    double readDouble() { return read<double>(); }
    // A one-byte flag; any non-zero byte is true.
    bool readBool() { return read<uint8_t>() != 0; }

    // Any integer or floating-point type (not bool), little-endian.
    template <typename T>
    T read() {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (m_failed || m_data.size() - m_position < sizeof(T)) {
            failPastEnd(sizeof(T));
            return T{};
        }
        const T value = load<T>(m_data.data() + m_position);
        m_position += sizeof(T);
        return value;
    }

    // `values.size()` values in a row, as that many read() calls would give them; all zero when they do not
    // all fit. Packed arrays of a record come in with one bounds check and one copy.
    template <typename T, size_t Extent>
    void readArray(std::span<T, Extent> values) {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (m_failed || (m_data.size() - m_position) / sizeof(T) < values.size()) {
            failPastEnd(values.size_bytes());
            std::fill(values.begin(), values.end(), T{});
            return;
        }
        const uint8_t* source = m_data.data() + m_position;
        if constexpr (std::endian::native == std::endian::little) {
            if (!values.empty()) {
                std::memcpy(values.data(), source, values.size_bytes());
            }
        } else {
            for (T& value : values) {
                value = load<T>(source);
                source += sizeof(T);
            }
        }
        m_position += values.size_bytes();
    }

    // As read(), but a missing value is nothing and leaves the reader untouched.
    template <typename T>
    std::optional<T> tryRead() {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
        if (m_failed || m_data.size() - m_position < sizeof(T)) {
            return std::nullopt;
        }
        return read<T>();
    }

    // A fixed-width text field: always consumes `width` bytes; the text ends at the first zero byte
    // or at the field's end, and is returned as UTF-8. Bytes that are not valid in `encoding` fail
    // the reader (kErrorBadText) rather than come back altered.
    std::string readFixedText(size_t width, TextEncoding encoding = TextEncoding::GB18030);
    // The same field for wire records whose texts may be damaged: bytes that are not valid in
    // `encoding` give no text while the reader goes on with the next field. Only running past the
    // end fails the reader.
    std::optional<std::string> readOptionalFixedText(size_t width, TextEncoding encoding = TextEncoding::GB18030);
    // The next `count` bytes, copied or borrowed (the view lives as long as the reader's data).
    Bytes readBytes(size_t count);
    ByteView readView(size_t count);
    bool skip(size_t count);

    size_t position() const { return m_position; }
    size_t remaining() const { return m_data.size() - m_position; }
    size_t size() const { return m_data.size(); }

    bool ok() const { return !m_failed; }
    bool failed() const { return m_failed; }
    // What failed first, with its offset; empty while ok().
    const Error& error() const { return m_error; }

private:
    template <typename T>
    static T load(const uint8_t* source) {
        T value;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, source, sizeof(T));
        } else {
            uint8_t swapped[sizeof(T)];
            for (size_t i = 0; i < sizeof(T); ++i) {
                swapped[i] = source[sizeof(T) - 1 - i];
            }
            std::memcpy(&value, swapped, sizeof(T));
        }
        return value;
    }

    void failPastEnd(size_t wanted);
    void fail(long long code, std::string description);

    ByteView m_data;
    size_t m_position = 0;
    bool m_failed = false;
    Error m_error;
};

}  // namespace kq
