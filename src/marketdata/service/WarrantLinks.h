#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class CGroupFile;

// The group file's links of an underlying to its warrants and CBBCs, as the stock screens and the warrant
// pages ask them. A null file, or a code no link names exactly, has none. Any thread.
struct WarrantLinks {
    // The warrant (bull false) or CBBC (bull true) codes of the first link of `stockCode`; nothing without.
    static std::optional<std::vector<std::string>> itemCodesOfWarrantWithStockCode(const CGroupFile* group,
                                                                                   std::string_view stockCode,
                                                                                   bool bull);
    static size_t numberOfWarrantWithStockCode(const CGroupFile* group, std::string_view stockCode,
                                               bool bull);
    static bool hasWarrant(const CGroupFile* group, std::string_view stockCode);
    static bool hasBullBear(const CGroupFile* group, std::string_view stockCode);
};

}  // namespace kq
