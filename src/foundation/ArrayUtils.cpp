/*
 * Reads one JSON list element without risk of a bad index, and builds number lists by copying
 * arguments until a marker value turns up.
 */
#include "foundation/ArrayUtils.h"

namespace kq {

const nlohmann::json* ArrayUtils::objectAtIndexCheck(const nlohmann::json& array, std::size_t index) {
    // The type test comes first because a JSON object also reports a size, yet cannot be read by
    // position.
    if (!array.is_array() || index >= array.size()) {
        return nullptr;
    }
    const nlohmann::json& element = array[index];
    return element.is_null() ? nullptr : &element;
}

std::vector<std::int32_t> ArrayUtils::intsUpToMarker(std::initializer_list<std::int64_t> values) {
    std::vector<std::int32_t> numbers;
    for (const std::int64_t value : values) {
        if (value == kNotFound) {
            break;
        }
        // The marker test has to see the 64-bit value before this narrowing; 4294967297, for
        // example, is stored as 1.
        numbers.push_back(static_cast<std::int32_t>(value));
    }
    return numbers;
}

std::vector<float> ArrayUtils::floatsUpToMarker(std::initializer_list<double> values) {
    std::vector<float> numbers;
    for (const double value : values) {
        if (value == kNotFoundFloat) {
            break;
        }
        numbers.push_back(static_cast<float>(value));
    }
    return numbers;
}

}  // namespace kq
