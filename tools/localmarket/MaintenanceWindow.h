#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kq::localmarket {

// A maintenance window the HTTP API announces to the terminal's check before an update, written in the
// settings as "start|end|description": the times as "yyyy-MM-dd HH:mm", the end after the start, and the
// description all that follows the second '|' (a '|' of its own kept). Spaces around each part are not
// part of it.
struct MaintenanceWindow {
    std::string start;
    std::string end;
    std::string description;

    // Nothing for a text not of that form, with what is wrong and the form in `error`.
    static std::optional<MaintenanceWindow> parse(std::string_view text, std::string* error);

    bool operator==(const MaintenanceWindow&) const = default;
};

}  // namespace kq::localmarket
