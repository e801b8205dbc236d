#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kq {

// The watchlist table settings.
// Kept in the per-user preferences; the screens that use it give it its fields.
class PortfolioSetting : public KeyedCoding {
public:
    static constexpr std::string_view kSortIDKey = "sortID";

    std::string classNameForCoder() const override { return "PortfolioSetting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    // The watchlist screen's order: 0 the user's own, 1 code, 2 last price, 3
    // change percent.
    int16_t sortID() const { return m_sortID; }
    void setSortID(int16_t value) { m_sortID = value; }

private:
    int16_t m_sortID = 0;
};

}  // namespace kq
