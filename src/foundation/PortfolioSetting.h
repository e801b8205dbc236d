#pragma once

#include "platform/KeyedCoding.h"

#include <string>

namespace kq {

// The watchlist table settings.
// Kept in the per-user preferences; the screens that use it give it its fields.
class PortfolioSetting : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return "PortfolioSetting"; }
    void encodeWithCoder(KeyedArchiver& /*coder*/) const override {}
    bool initWithCoder(const KeyedUnarchiver& /*coder*/) override { return true; }
};

}  // namespace kq
