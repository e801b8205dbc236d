#pragma once

#include "platform/KeyedCoding.h"

#include <string>

namespace kq {

// The radar-alert settings; a fresh record holds their defaults.
// Kept in the per-user preferences; the screens that use it give it its fields.
class KQLeiDaSetting : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return "KQLeiDaSetting"; }
    void encodeWithCoder(KeyedArchiver& /*coder*/) const override {}
    bool initWithCoder(const KeyedUnarchiver& /*coder*/) override { return true; }
};

}  // namespace kq
