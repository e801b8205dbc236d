#pragma once

#include "platform/KeyedCoding.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kq {

// The column order of the market-list tables as the user arranged them. Kept in the per-user preferences; the
// columns themselves and their default order are the column registry's, which callers pass in.
class MarketSetting : public KeyedCoding {
public:
    MarketSetting() = default;
    MarketSetting(const MarketSetting&) = delete;
    MarketSetting& operator=(const MarketSetting&) = delete;

    // The stored order; without one, `defaults`, which the record then holds.
    std::vector<std::string> columsOrder(const std::vector<std::string>& defaults) const;
    // Callers save the preferences afterwards.
    void setColumsOrder(std::optional<std::vector<std::string>> value);

    std::string classNameForCoder() const override { return "MarketSetting"; }
    // Writes the stored order only, so that a user who never arranged the columns follows the defaults.
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    mutable std::mutex m_mutex;
    mutable std::optional<std::vector<std::string>> m_columsOrder;  // guarded by m_mutex
};

}  // namespace kq
