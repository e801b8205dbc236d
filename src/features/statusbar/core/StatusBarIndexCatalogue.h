#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The indices the status bar may show: each tick box of the index picker carries an index type (its tag),
// which stands for one security code. "QCNFC" has a type but no tick box.
struct StatusBarIndex {
    int64_t type = 0;
    std::string_view code;
    std::string_view titleKey;  // the tick box's label and the ticker's title (string-table key)
    bool hasTickBox = true;
    bool isUS = false;
};

class StatusBarIndexCatalogue {
public:
    static constexpr int64_t kNotFound = std::numeric_limits<int64_t>::max();
    static constexpr std::string_view kHSI = "EHSI";
    static constexpr std::string_view kHSIFuture = "EHIFC";
    // The ticker's title of a code outside the catalogue (not a string-table key).
    static constexpr std::string_view kUnknownTitle = "--";

    static const std::vector<StatusBarIndex>& catalogue();
    // The type of a code (exact, case-sensitive), or kNotFound.
    static int64_t indexTypeOfIndexCode(std::string_view code);
    static std::optional<std::string> stockCodeOfIndexType(int64_t type);
    // The entry of a code with a tick box, or none.
    static const StatusBarIndex* tickBoxOfIndexCode(std::string_view code);
    // The ticker's title key of a code, or kUnknownTitle.
    static std::string_view titleKeyOfStockCode(std::string_view code);
    // "EHSI", "EHSCEI", "EHIFC".
    static std::vector<std::string> defaultIndexCodes();
};

}  // namespace kq
