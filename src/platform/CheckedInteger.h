#pragma once

// Numbers from outside (JSON, XML, INI, CSV text) into integer fields. A plain cast of a double that does
// not fit, or of NaN or an infinity, is undefined behaviour; here it is the field's absent value instead.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace kq {

// The value truncated toward zero, or nothing when it is not finite or its whole part does not fit in T.
template <std::integral T>
std::optional<T> checkedInteger(double value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Both bounds are powers of two (or zero), so they are exact as doubles: [min, 2^digits).
    constexpr double kLower = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double kUpper = [] {
        double upper = 1.0;
        for (int i = 0; i < std::numeric_limits<T>::digits; ++i)
            upper *= 2.0;
        return upper;
    }();
    const double whole = std::trunc(value);
    if (whole < kLower || whole >= kUpper) {
        return std::nullopt;
    }
    return static_cast<T>(whole);
}

// The same for an integer of another width: nothing when it does not fit, where a cast would wrap.
template <std::integral T, std::integral U>
requires(!std::same_as<U, bool>) std::optional<T> checkedInteger(U value) {
    if (!std::in_range<T>(value)) {
        return std::nullopt;
    }
    return static_cast<T>(value);
}

}  // namespace kq
