#pragma once

#include <cstdio>
#include <string>

namespace kq {

// A number written with a printf format of one floating-point conversion ("%+.2f", "%.0f", "%.2f%%").
inline std::string printedNumber(const char* format, float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
    return buffer;
}

}  // namespace kq
