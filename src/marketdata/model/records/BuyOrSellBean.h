#pragma once

#include <cstdint>
#include <string>

namespace kq {

// One row of a depth table: the bid and the ask level of the same rank side by side, with the stock's last
// price and previous close, against which the row cell colours the prices. A plain value; the change marks
// start unknown (-1) and the trading window's depth panel leaves them so.
struct BuyOrSellBean {
    std::string stockCode;
    float nominalPrice = 0;
    float preClosePrice = 0;
    int32_t buyIndex = 0;
    float buyPrice = 0;
    float buyVolume = 0;
    int32_t buyBrokersCount = 0;
    int16_t buyRiseOrFall = -1;
    int32_t sellIndex = 0;
    float sellPrice = 0;
    float sellVolume = 0;
    int32_t sellBrokersCount = 0;
    int16_t sellRiseOrFall = -1;
};

}  // namespace kq
