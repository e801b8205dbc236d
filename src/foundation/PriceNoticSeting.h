#pragma once

#include "platform/KeyedCoding.h"

#include <string>

namespace kq {

// One security's price alert.
// Kept in the per-user preferences; the screens that use it give it its fields.
class PriceNoticSeting : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return "PriceNoticSeting"; }
    void encodeWithCoder(KeyedArchiver& /*coder*/) const override {}
    bool initWithCoder(const KeyedUnarchiver& /*coder*/) override { return true; }
};

}  // namespace kq
