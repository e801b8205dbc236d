#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// One row of an IPO detail table: a label and a value, a third text (third column, or the argument of a
// link), and whether it has three columns (`isJiShi`) or shows its value as links (`isButton`). A row whose
// value is kSectionMarker is a section heading titled by its name.
struct ANewStockInstitutioninfoModel {
    static constexpr std::string_view kSectionMarker = "name_fxzl_001";

    std::optional<std::string> name;
    std::optional<std::string> value;
    std::optional<std::string> three;
    bool isJiShi = false;
    bool isButton = false;

    static ANewStockInstitutioninfoModel fromJson(const nlohmann::json& object);
    static ANewStockInstitutioninfoModel heading(std::string title);
    bool isHeading() const { return value && *value == kSectionMarker; }
    bool operator==(const ANewStockInstitutioninfoModel&) const = default;
};

}  // namespace kq
