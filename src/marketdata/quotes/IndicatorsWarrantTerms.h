#pragma once

#include <optional>
#include <string>

namespace kq {

class CGroupFile;
class KQCacheProtocol;
class KQRDSDataManagerProtocol;
class ReferencePort;

// Where a Hong Kong warrant or CBBC finds its underlying and its terms: the group file's item and
// fundamental records, the CBBC extension data and the latest prices of both in the quote cache.
class IndicatorsWarrantTerms {
public:
    // The underlying's code ("E" and the fundamental record's underlying, at most 7 characters, blanks
    // trimmed); nothing without a group file, for an empty code, a code the file lacks or an empty field.
    static std::optional<std::string> getCorrStockCodeWithItemCode(const ReferencePort& port,
                                                                   const std::string& code);
    // The same from `group` (null: nothing).
    static std::optional<std::string> corrStockCodeIn(const CGroupFile* group, const std::string& code);
    // Recomputes the analytics the security's stock holds; nothing happens without a group file or for a
    // code it lacks (the analytics keep their values).
    static void calcWarrantInfo(const KQCacheProtocol& cache, const KQRDSDataManagerProtocol& quotes,
                                const std::string& code);
};

}  // namespace kq
