#pragma once

#include "platform/KeyedCoding.h"

#include <string>

namespace kq {

// The detail page's card settings.
// Kept in the per-user preferences; the screens that use it give it its fields.
class RightSeting : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return "RightSeting"; }
    void encodeWithCoder(KeyedArchiver& /*coder*/) const override {}
    bool initWithCoder(const KeyedUnarchiver& /*coder*/) override { return true; }
};

}  // namespace kq
