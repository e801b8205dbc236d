#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kq {

// One new listing of the new-listing performance reply. Every field holds its reply value as text (a JSON
// number as its plain decimal writing); a missing key, a null or a value of another kind leaves it absent,
// except the two changes, which read "0" until the row sets them.
struct HKNSDishRoadCellModel {
    static constexpr std::string_view kNoChange = "0";

    std::optional<std::string> Bookrunners;
    std::optional<std::string> Sponsors;
    std::optional<std::string> _ipopricingx;
    std::optional<std::string> code;
    std::optional<std::string> fistdaychg{std::string(kNoChange)};
    std::optional<std::string> fullname;
    std::optional<std::string> graypricechg{std::string(kNoChange)};
    std::optional<std::string> industry;
    std::optional<std::string> industrycode;
    std::optional<std::string> ResultDate;
    std::optional<std::string> listeddate;
    std::optional<std::string> name;
    std::optional<std::string> subscribed;

    // Keys match a field's name with the case of their first letter free ("resultDate" sets ResultDate);
    // other keys are ignored. A row that is no object gives the defaults.
    static HKNSDishRoadCellModel initWithDict(const nlohmann::json& row);

    // The field of that reply key (first letter of any case), or nullptr.
    std::optional<std::string>* fieldForKey(std::string_view key);
    const std::optional<std::string>* fieldForKey(std::string_view key) const;

    // The number at the start of a text, as the readers take a change: 0 when there is none ("--", empty,
    // absent). A number too large for a double reads as an infinity of its sign.
    static double doubleValue(const std::optional<std::string>& text);
    static float floatValue(const std::optional<std::string>& text);
};

}  // namespace kq
