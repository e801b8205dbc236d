#pragma once

#include <cstdint>
#include <string>

namespace kq {

class ItemTradeTick;

// One place of the full-day tick page: the texts of one tick and what its colours are worked out from. An
// empty model (a place below the oldest tick) shows as a blank row.
struct All_TickDataModel {
    float preClosePrice = 0;
    std::string stockCode;
    std::string time1;  // "HH:mm"
    std::string type;   // the trade-type character
    float price = 0;
    std::string volume = "0";
    std::string E;  // turnover
    // Shares × price, as the big-trade colour of every tick list judges it.
    double Efloat = 0;
    int16_t inOutFlagall = 0;

    static All_TickDataModel withTick(const ItemTradeTick& tick, float preClose);

    // The texts a cell shows: blank where the model has nothing to show.
    std::string timeText() const;
    std::string priceText() const;
    std::string volumeText() const;
    std::string markText() const;
    std::string turnoverText() const;
};

}  // namespace kq
