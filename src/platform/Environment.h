#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The process's environment as it stood when the program started, read once and never again. setenv and
// unsetenv are not safe while another thread reads the environment (libcurl and the resolver read it inside
// every transfer without a lock), so nothing after main's start writes it, and what the program needs of it
// is taken from this copy instead.
class Environment {
public:
    // Takes the copy. main calls it first, before any thread starts; a later call changes nothing. Without
    // it the copy is taken at the first read.
    static void capture();
    // The variable's value when the copy was taken, nothing when it was unset.
    static std::optional<std::string> variable(std::string_view name);
    // The value, empty when unset or empty.
    static std::string value(std::string_view name);
    // Whether the variable was set to a non-empty value.
    static bool isSet(std::string_view name);
};

}  // namespace kq
