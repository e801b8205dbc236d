#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// One row of the area-code list of broker JQW's phone logins: a region (it has a dialling code) or a section
// header (it has none and cannot be chosen). Colours are theme colour keys; none means the list's default.
struct JQWContentTableViewModel {
    std::string zoneCode;                // "CN"
    std::string lString;                 // the region's name or the header's title
    std::optional<std::string> rString;  // the dialling code without "+"; none on headers
    std::optional<std::string> lTextColor;
    std::optional<std::string> rTextColor;
    std::optional<std::string> bgColor;

    bool isRegion() const { return rString.has_value(); }
};

using JQWAreaRows = std::vector<JQWContentTableViewModel>;

// Builds the area-code list from the region resource: one region a line, fields separated by "_" (code,
// dialling code, simplified Chinese name, and at least one more that is not read). The list opens with the
// common regions in a fixed order under their header, then every other region in the resource's order.
class JQWAreaList {
public:
    static constexpr std::string_view kResourceName = "region_code_zh_CN";
    static constexpr std::string_view kResourceType = "txt";
    static constexpr std::array<std::string_view, 7> kCommonCodes{"CN", "HK", "MO", "TW", "SG", "CA", "US"};
    static constexpr std::string_view kHeaderCommon = "常用地区";
    static constexpr std::string_view kHeaderOther = "其他国家/地区";
    static constexpr std::string_view kHeaderTextColor = "g-appSecondColor";
    static constexpr std::string_view kHeaderBackground = "g-background3";
    // After filling, the first common region is chosen.
    static constexpr int64_t kFirstCommonIndex = 1;

    // `convertName` turns a region's name into the shown one (traditional Chinese in the application login),
    // `localize` a header's key into its text; either may be empty (kept as they are).
    static JQWAreaRows build(std::string_view resource,
                             const std::function<std::string(const std::string&)>& convertName = {},
                             const std::function<std::string(std::string_view)>& localize = {});
    // The application's own resource, or none when it cannot be read.
    static std::optional<std::string> readResource();

    // The index of the first row with that region code; none when no row has it.
    static std::optional<int64_t> indexOfZoneCode(const JQWAreaRows& rows, std::string_view zoneCode);
    // Whether the row at `index` exists and is a region.
    static bool isSelectable(const JQWAreaRows& rows, int64_t index);
};

}  // namespace kq
