#include "platform/Environment.h"

#include "platform/Immortal.h"

#include <map>

#include <unistd.h>

namespace kq {
namespace {

using Variables = std::map<std::string, std::string, std::less<>>;

// Never destroyed: threads that outlive main's return may still read it.
const Variables& snapshot() {
    static const Variables& variables = []() -> const Variables& {
        Variables& taken = makeImmortal<Variables>();
        for (char** entry = environ; entry && *entry; ++entry) {
            const std::string_view text(*entry);
            const auto equals = text.find('=');
            if (equals == std::string_view::npos) continue;
            taken.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
        }
        return taken;
    }();
    return variables;
}

}  // namespace

void Environment::capture() {
    snapshot();
}

std::optional<std::string> Environment::variable(std::string_view name) {
    const Variables& variables = snapshot();
    if (const auto found = variables.find(name); found != variables.end()) return found->second;
    return std::nullopt;
}

std::string Environment::value(std::string_view name) {
    return variable(name).value_or(std::string());
}

bool Environment::isSet(std::string_view name) {
    return !value(name).empty();
}

}  // namespace kq
