#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// A message a web page posts to the terminal, as the terminal takes it: under a name it registered, from a
// page of a trusted origin (the page shown decides, never what the script says of itself), with a body of
// JSON within the size and nesting any outside document may have. Qt-free.
struct WebScriptMessage {
    // Far above what a page's form or button posts.
    static constexpr size_t kMaxBodyBytes = size_t{1} << 20;

    enum class Fate { Delivered, UnknownName, UntrustedOrigin, Unreadable };

    Fate fate = Fate::Unreadable;
    // The page's origin (WebAddress::originOf), for every message that got past its name.
    std::string origin;
    // The body, for a delivered message.
    nlohmann::json body;

    static WebScriptMessage read(const std::set<std::string>& names, const std::vector<std::string>& trusted,
                                 std::string_view name, std::string_view pageUrl, std::string_view bodyText);
};

}  // namespace kq
