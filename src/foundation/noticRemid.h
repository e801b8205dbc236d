#pragma once

#include "platform/KeyedCoding.h"

#include <string>

namespace kq {

// A price alert inside the card settings: a rise-to and fall-to price, a day's-change percentage and
// whether the alert is on. Kept inside RightSeting under "noticRemid"; a missing key reads 0 or false.
class noticRemid : public KeyedCoding {
public:
    float numberUPTO() const { return m_numberUPTO; }
    void setNumberUPTO(float value) { m_numberUPTO = value; }
    float numberDownTO() const { return m_numberDownTO; }
    void setNumberDownTO(float value) { m_numberDownTO = value; }
    float numberDayZF() const { return m_numberDayZF; }
    void setNumberDayZF(float value) { m_numberDayZF = value; }
    bool notice() const { return m_notice; }
    void setNotice(bool value) { m_notice = value; }

    std::string classNameForCoder() const override { return "noticRemid"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    bool initWithCoder(const KeyedUnarchiver& coder) override;

private:
    float m_numberUPTO = 0;
    float m_numberDownTO = 0;
    float m_numberDayZF = 0;
    bool m_notice = false;
};

}  // namespace kq
