#pragma once

#include "features/ipo/core/ANewStockInstitutioninfoModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// What the detail table and its cell read from a row: the kind, the names of a link list and the heights
// that do not depend on the font.
struct IpoDetailRowKinds {
    static constexpr int kLineHeight = 20;
    static constexpr int kListPadding = 2;
    static constexpr int kMeasuredPadding = 6;
    static constexpr int kMeasureWidth = 220;

    // The institution kind of a link list's key: "0" sponsors, "1" underwriters, "2" bookrunners.
    static std::optional<std::string> listType(const std::optional<std::string>& name);
    // The names of a link list: ends trimmed of spaces, tabs and line breaks, every line feed and full-width
    // comma made a comma, split at commas; pieces as they stand, empty ones included.
    static std::vector<std::string> linkNames(std::string_view value);
    // Begins with "http:" or "https:".
    static bool isWebAddress(const std::optional<std::string>& value);
    // Opens in the web view: an http or https address with something after the scheme.
    static bool isOpenableAddress(std::string_view address);
    static bool isUseOfProceeds(const std::optional<std::string>& name);
    // The height of a row whose height the font does not decide, else none (measure the shown value).
    static std::optional<int> fixedHeight(const ANewStockInstitutioninfoModel& row);
    // The text a row's value is shown and measured as: "--" for a missing or empty value.
    static std::string shownValue(const std::optional<std::string>& value);
};

}  // namespace kq
