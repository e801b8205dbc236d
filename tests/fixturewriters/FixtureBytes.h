#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace kq::fixtures {

using FixtureData = std::vector<uint8_t>;

// Little-endian bytes appended one field at a time, as the byte tables list them.
class FixtureBytes {
public:
    FixtureBytes& u8(uint8_t value) { return raw(&value, 1); }
    FixtureBytes& i8(int8_t value) { return raw(&value, 1); }
    FixtureBytes& u16(uint16_t value) { return le(value); }
    FixtureBytes& i16(int16_t value) { return le(value); }
    FixtureBytes& u32(uint32_t value) { return le(value); }
    FixtureBytes& i32(int32_t value) { return le(value); }
    FixtureBytes& f32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return le(bits);
    }
    // `text` then zero bytes up to `width` (cut at `width` when longer).
    FixtureBytes& fixed(std::string_view text, size_t width) {
        for (size_t i = 0; i < width; ++i) {
            m_bytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
        }
        return *this;
    }
    FixtureBytes& fixed(const FixtureData& bytes, size_t width) {
        return fixed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), width);
    }
    FixtureBytes& zeros(size_t count) {
        m_bytes.insert(m_bytes.end(), count, 0);
        return *this;
    }
    FixtureBytes& raw(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), bytes, bytes + size);
        return *this;
    }
    FixtureBytes& append(const FixtureData& bytes) { return raw(bytes.data(), bytes.size()); }
    // Overwrites a 32-bit value at `offset` (for tables whose offsets are known only later).
    void patchI32(size_t offset, int32_t value) {
        for (int i = 0; i < 4; ++i) {
            m_bytes[offset + static_cast<size_t>(i)] =
                static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
        }
    }

    size_t size() const { return m_bytes.size(); }
    const FixtureData& bytes() const { return m_bytes; }

private:
    template <typename T>
    FixtureBytes& le(T value) {
        for (size_t i = 0; i < sizeof(T); ++i) {
            m_bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
        }
        return *this;
    }

    FixtureData m_bytes;
};

// The first `length` bytes of a fixture: a file cut at any offset.
inline FixtureData truncatedAt(const FixtureData& bytes, size_t length) {
    return FixtureData(bytes.begin(),
                       bytes.begin() + static_cast<std::ptrdiff_t>(std::min(length, bytes.size())));
}

}  // namespace kq::fixtures
