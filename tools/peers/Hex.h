#pragma once

#include <string>
#include <string_view>

#include "platform/Bytes.h"

namespace kq::peers {

// "01 0a ff", "010AFF" or "01:0a:ff" → bytes: anything but hex digits separates. An odd number of
// digits is malformed: the result is empty and `ok` (when given) is false.
Bytes fromHex(std::string_view hex, bool* ok = nullptr);
// Lower-case digits; `separator` (when not '\0') goes between bytes.
std::string toHex(ByteView bytes, char separator = '\0');

}  // namespace kq::peers
