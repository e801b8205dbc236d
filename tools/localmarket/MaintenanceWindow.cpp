/*
 * Turns the text of a maintenance window into its three checked parts. parse cuts at the first two
 * bars, trims the parts, then has isTime check both times before it compares them, since only
 * texts of that fixed form sort by time. The first failing check ends the parse with its reason.
 */
#include "localmarket/MaintenanceWindow.h"

#include <chrono>
#include <cstddef>

namespace kq::localmarket {

namespace {

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    // Without this a part of blanks alone would have substr start past the end, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "yyyy-MM-dd HH:mm" of a day the calendar has. Texts of this form compare as their times do.
bool isTime(std::string_view text) {
    static constexpr std::string_view kPattern = "dddd-dd-dd dd:dd";
    if (text.size() != kPattern.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // The digits are checked here, before a field is read, so the sums below need no check of
        // their own.
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
    }
    const auto field = [text](size_t at, size_t length) {
        int value = 0;
        for (size_t i = at; i < at + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const std::chrono::year_month_day day{std::chrono::year(field(0, 4)),
                                          std::chrono::month(static_cast<unsigned>(field(5, 2))),
                                          std::chrono::day(static_cast<unsigned>(field(8, 2)))};
    // "2026-02-30 10:00" has the form but fails day.ok(), and an hour of 24 is refused.
    return day.ok() && field(11, 2) < 24 && field(14, 2) < 60;
}

}  // namespace

std::optional<MaintenanceWindow> MaintenanceWindow::parse(std::string_view text, std::string* error) {
    const auto refuse = [error](const std::string& why) {
        if (error) *error = why + " (the form: start|end|description, times as yyyy-MM-dd HH:mm)";
        return std::nullopt;
    };
    const size_t first = text.find('|');
    // Without a first bar the second is npos too, so one test covers both cases.
    const size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    if (second == std::string_view::npos) return refuse("not three parts");
    MaintenanceWindow window{std::string(trimmed(text.substr(0, first))),
                             std::string(trimmed(text.substr(first + 1, second - first - 1))),
                             std::string(trimmed(text.substr(second + 1)))};
    if (!isTime(window.start)) return refuse("the start \"" + window.start + "\" is no time");
    if (!isTime(window.end)) return refuse("the end \"" + window.end + "\" is no time");
    // An end equal to the start is refused too.
    if (window.end <= window.start) return refuse("the end is not after the start");
    if (window.description.empty()) return refuse("no description");
    return window;
}

}  // namespace kq::localmarket
