#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <string>

namespace kq {

// The user's depth choice, one for every security: the number of bid/ask levels depth views work with.
// 0 means the security type's default; otherwise 1, 5 or 10. `newDangwei` is kept for older archives only.
class Rightdangwei : public KeyedCoding {
public:
    int32_t nowDangwei() const { return m_nowDangwei; }
    void setNowDangwei(int32_t value) { m_nowDangwei = value; }
    int32_t newDangwei() const { return m_newDangwei; }
    void setNewDangwei(int32_t value) { m_newDangwei = value; }

    std::string classNameForCoder() const override { return "Rightdangwei"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    int32_t m_nowDangwei = 0;
    int32_t m_newDangwei = 0;
};

}  // namespace kq
