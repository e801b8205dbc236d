#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace kq::localmarket {

// Reading the fields of a client's frame at the offsets of its byte table. Frames are whole (the peer cut
// them on their heads), but a client may send a shorter one than its table: a field past the end reads as
// zero, as a record copied into a zeroed buffer would.
class Wire {
public:
    template <typename T>
    static T at(ByteView frame, size_t offset) {
        T value{};
        if (offset + sizeof(T) <= frame.size()) {
            std::memcpy(&value, frame.data() + offset, sizeof(T));
        }
        return value;
    }
    static int16_t int16At(ByteView frame, size_t offset) { return at<int16_t>(frame, offset); }
    static int32_t int32At(ByteView frame, size_t offset) { return at<int32_t>(frame, offset); }

    // The bytes of a fixed-width text field up to its first zero byte (the whole field when it has none).
    static std::string textAt(ByteView frame, size_t offset, size_t width) {
        if (offset >= frame.size()) return {};
        const size_t available = std::min(width, frame.size() - offset);
        const auto* begin = reinterpret_cast<const char*>(frame.data() + offset);
        const auto* zero = static_cast<const char*>(std::memchr(begin, 0, available));
        return std::string(begin, zero ? static_cast<size_t>(zero - begin) : available);
    }
};

}  // namespace kq::localmarket
