#pragma once

#include <string>
#include <string_view>

namespace kq {

// An address without its "session" pair, for what leaves the process (a log line, the desktop browser):
// the other pairs keep their order.
std::string withoutSession(std::string_view url);

}  // namespace kq
