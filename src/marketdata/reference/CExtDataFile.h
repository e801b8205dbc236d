#pragma once

#include "marketdata/reference/SnapshotSlot.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kq {

// The CBBC extension file ("Groupsmng.ext"): per code the last trading date, bull or bear type, call price
// and financing charge, as "A<code>.<field>,<value>" lines in GB 18030.
//
// Filled on the start-up path and read by the warrant screens; each reading publishes a new immutable map,
// so a look-up never meets a map being filled.
class CExtDataFile {
public:
    using DataMap = std::unordered_map<std::string, std::string>;
    static constexpr int32_t kCBBCBull = 1;
    static constexpr int32_t kCBBCBear = 2;
    static constexpr int32_t kNotCBBC = -1;

    // Reads the file of the bin folder. A file that cannot be read changes nothing; a readable one adds to
    // the entries there and replaces those with the same key.
    void openFile();
    void openFileWithPath(const std::filesystem::path& path);
    void clean();

    // Codes without their market letter.
    std::optional<std::string> LTDObjectForKey(std::string_view code) const;
    std::optional<std::string> CBBC_TypeForKey(std::string_view code) const;
    // 1 for exactly "bull", 2 for exactly "bear", -1 otherwise.
    int32_t nCBBC_TypeForKey(std::string_view code) const;
    // The leading number of the value; 0 when absent or not numeric.
    float CallPriceForKey(std::string_view code) const;
    double FinChargeForKey(std::string_view code) const;

    std::shared_ptr<const DataMap> dataMap() const { return m_dataMap.load(); }

private:
    std::optional<std::string> value(std::string_view code, std::string_view field) const;

    SnapshotSlot<DataMap> m_dataMap;
};

}  // namespace kq
