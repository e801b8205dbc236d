#pragma once

#include <cstdint>
#include <limits>

namespace kq {

// A run of a quote list's rows as its table shows them: the first row and how many.
struct QuoteRowRange {
    // The platform's not-found index, for ranges that hold no row.
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();

    int64_t location = 0;
    int64_t length = 0;
    bool operator==(const QuoteRowRange&) const = default;
};

}  // namespace kq
