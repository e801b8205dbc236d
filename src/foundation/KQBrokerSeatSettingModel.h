#pragma once

#include "platform/KeyedCoding.h"

#include <string>

namespace kq {

// One broker-seat filter.
// Kept in the per-user preferences; the screens that use it give it its fields.
class KQBrokerSeatSettingModel : public KeyedCoding {
public:
    std::string classNameForCoder() const override { return "KQBrokerSeatSettingModel"; }
    void encodeWithCoder(KeyedArchiver& /*coder*/) const override {}
    bool initWithCoder(const KeyedUnarchiver& /*coder*/) override { return true; }
};

}  // namespace kq
