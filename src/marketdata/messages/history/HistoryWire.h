#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace kq {

class ByteWriter;

// Wire rules shared by the history and tick messages: the code field and the size checks of counted
// records. Stateless; any thread.
class HistoryWire {
public:
    // Width of every item-code field of these messages.
    static constexpr size_t kItemCodeSize = 11;
    // Width of every broker-code field.
    static constexpr size_t kBrokerCodeSize = 12;

    // The first 11 bytes of the code's UTF-8 form, zero-filled: a longer code is cut without a terminating
    // zero, an empty one leaves the field zero.
    static void writeItemCode(ByteWriter& writer, std::string_view code);
    // The code of a reply field: up to its first zero byte; nothing when the text is not UTF-8.
    static std::optional<std::string> readItemCode(ByteView field);

    // Whether `data` holds `head` bytes followed by `count` records of `recordSize` bytes. A count of 0 or
    // less asks for the head alone. Computed wide, so no count from the wire can overflow it.
    static bool holds(ByteView data, size_t head, int64_t count, size_t recordSize);
};

}  // namespace kq
