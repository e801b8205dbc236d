#pragma once

#include <memory>
#include <string_view>

namespace kq {

// A screen or a feed made without its port (or the role of it it takes) is a fault of whoever made it, told
// at once (std::invalid_argument naming `who`) rather than leaving the screen silently empty.
[[noreturn]] void throwMadeWithoutPort(std::string_view who);

template <class Role>
std::shared_ptr<Role> requirePort(std::shared_ptr<Role> port, std::string_view who) {
    if (!port) throwMadeWithoutPort(who);
    return port;
}

}  // namespace kq
