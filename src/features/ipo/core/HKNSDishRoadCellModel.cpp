/*
 * Turns one JSON row into a listing of optional texts and reads numbers back out of such texts.
 * One table pairs reply keys with member pointers, and both parsing and the two fieldForKey
 * lookups go through it, so a key resolves the same way everywhere. Parsing starts from the
 * defaults and changes only the fields the row names. Reading numbers is a separate step:
 * floatValue narrows what doubleValue returns.
 */
#include "features/ipo/core/HKNSDishRoadCellModel.h"
#include "foundation/JsonNumber.h"

#include "features/ipo/core/IpoJsonFields.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace kq {
namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the first letter is folded, so "resultDate" matches ResultDate but "resultdate" does not.
// The empty check must come before front().
bool sameKey(std::string_view field, std::string_view key) {
    return field.size() == key.size() && !field.empty() &&
           asciiLower(field.front()) == asciiLower(key.front()) && field.substr(1) == key.substr(1);
}

using Field = std::optional<std::string> HKNSDishRoadCellModel::*;

// A new field needs an entry here, and the array size raised with it, or rows can never set it.
constexpr std::array<std::pair<std::string_view, Field>, 13> kFields = {{
    {"Bookrunners", &HKNSDishRoadCellModel::Bookrunners},
    {"Sponsors", &HKNSDishRoadCellModel::Sponsors},
    {"_ipopricingx", &HKNSDishRoadCellModel::_ipopricingx},
    {"code", &HKNSDishRoadCellModel::code},
    {"fistdaychg", &HKNSDishRoadCellModel::fistdaychg},
    {"fullname", &HKNSDishRoadCellModel::fullname},
    {"graypricechg", &HKNSDishRoadCellModel::graypricechg},
    {"industry", &HKNSDishRoadCellModel::industry},
    {"industrycode", &HKNSDishRoadCellModel::industrycode},
    {"ResultDate", &HKNSDishRoadCellModel::ResultDate},
    {"listeddate", &HKNSDishRoadCellModel::listeddate},
    {"name", &HKNSDishRoadCellModel::name},
    {"subscribed", &HKNSDishRoadCellModel::subscribed},
}};

// The pointer leads into the static table, so it stays valid for the whole run.
const Field* fieldOfKey(std::string_view key) {
    for (const auto& [name, field] : kFields) {
        if (sameKey(name, key)) return &field;
    }
    return nullptr;
}

}  // namespace

HKNSDishRoadCellModel HKNSDishRoadCellModel::initWithDict(const nlohmann::json& row) {
    HKNSDishRoadCellModel model;
    if (!row.is_object()) return model;
    for (const auto& entry : row.items()) {
        auto* field = model.fieldForKey(entry.key());
        const auto& value = entry.value();
        if (!field) continue;
        // The last branch clears the field, so a null change loses its "0" default, while a
        // missing key keeps it.
        if (value.is_string())
            *field = value.get<std::string>();
        else if (value.is_number_integer())
            *field = value.dump();
        else if (value.is_number_float())
            *field = IpoJsonFields::numberText(JsonNumber::of<double>(value).value_or(0));
        else
            field->reset();
    }
    return model;
}

std::optional<std::string>* HKNSDishRoadCellModel::fieldForKey(std::string_view key) {
    // The entry is a pointer to a member pointer: one star reads it from the table, and ->*
    // applies it to this object.
    const Field* field = fieldOfKey(key);
    return field ? &(this->**field) : nullptr;
}

const std::optional<std::string>* HKNSDishRoadCellModel::fieldForKey(std::string_view key) const {
    const Field* field = fieldOfKey(key);
    return field ? &(this->**field) : nullptr;
}

double HKNSDishRoadCellModel::doubleValue(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::string_view rest(*text);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front())))
        rest.remove_prefix(1);
    bool negative = false;
    // from_chars accepts a minus but no plus, so the sign is taken off by hand and put back at the
    // end.
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // A second sign ("--", "+-1") is no number.
    if (rest.empty() || rest.front() == '+' || rest.front() == '-') return 0;
    double value = 0;
    // Parsing stops at the first character that does not fit, so "12.5%" reads as 12.5.
    const auto [end, error] =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    // from_chars leaves the value unset here but still reports where the number ends, so its text
    // can be examined: "1e-400" becomes 0 and "1e400" infinity.
    if (error == std::errc::result_out_of_range) {
        // Too large or too small: which one, the exponent's sign tells.
        const std::string_view number(rest.data(), static_cast<size_t>(end - rest.data()));
        const auto exponent = number.find_first_of("eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return 0;
    }
    return negative ? -value : value;
}

float HKNSDishRoadCellModel::floatValue(const std::optional<std::string>& text) {
    const double value = doubleValue(text);
    // Beyond the float range the single-precision reading is an infinity, as the hardware rounds it.
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    // Both range tests come before the cast because converting a double outside the float range is
    // undefined in C++.
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace kq
