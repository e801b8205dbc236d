/*
 * Formats a minute point as text; volume and amount go through their virtual getters, so a derived
 * record prints its own figures.
 */
#include "marketdata/model/records/VQMinutesData.h"

#include "marketdata/model/records/FloatText.h"

namespace kq {

std::string VQMinutesData::description() const {
    return std::to_string(date()) + " " + std::to_string(time()) + " " + FloatText::fixed(price(), 2) + " " +
           FloatText::fixed(avg(), 2) + " " + FloatText::fixed(volume(), 2) + " " +
           FloatText::fixed(amount(), 2);
}

}  // namespace kq
