#pragma once

#include "platform/KeyedCoding.h"

#include <string>

namespace kq {

// The chart settings; a fresh record holds the chart defaults.
// Kept in the per-user preferences; the screens that use it give it its fields.
class KlineSetting : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return "KlineSetting"; }
    void encodeWithCoder(KeyedArchiver& /*coder*/) const override {}
    bool initWithCoder(const KeyedUnarchiver& /*coder*/) override { return true; }
};

}  // namespace kq
