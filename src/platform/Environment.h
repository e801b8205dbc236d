#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

// The process's environment as the program reads it: one copy, taken at the first read, written only by
// main's start. setenv and unsetenv are not safe while another thread reads the environment (libcurl and the
// resolver read it inside every transfer, without a lock), so nothing writes it once a second thread runs,
// and what the program needs of it is read from this copy instead.
class Environment {
public:
    // Takes the copy now; main calls it first. Without it the copy is taken at the first read.
    static void capture();
    // The variable's value, nothing when it is unset.
    static std::optional<std::string> variable(std::string_view name);
    // The value, empty when unset.
    static std::string value(std::string_view name);
    // Whether the variable holds a non-empty value.
    static bool isSet(std::string_view name);

    // Writes a variable of the process's environment and of the copy (nothing removes it), for the
    // libraries that read theirs at their own start. Only main's start calls it: once a second thread runs
    // it writes nothing, logs why and answers false. `replace` false keeps a value already set.
    static bool setAtStart(std::string_view name, std::string_view value, bool replace = true);
    // Removes a variable, as setAtStart writes one.
    static bool unsetAtStart(std::string_view name);

    // A test's value for a variable, read before the copy's (nothing: as if unset); the process's own
    // environment is left as it is. clearOverride gives the copy's value back.
    static void setOverride(std::string_view name, std::optional<std::string> value);
    static void clearOverride(std::string_view name);
    // The variables overridden now, with their values (nothing: unset), for a child's environment.
    static std::vector<std::pair<std::string, std::optional<std::string>>> overrides();
};

}  // namespace kq
