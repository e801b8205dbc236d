/*
 * Converts one trade tick into texts and numbers at creation, and later gives each cell its text,
 * blank where there is nothing worth showing. The blank tests compare the stored texts, so they
 * depend on how withTick() writes a zero.
 */
#include "features/stockdetail/core/All_TickDataModel.h"

#include "features/stockdetail/core/TickListLayout.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"

#include <cstdio>

namespace kq {

All_TickDataModel All_TickDataModel::withTick(const ItemTradeTick& tick, float preClose) {
    All_TickDataModel model;
    model.preClosePrice = preClose;
    model.stockCode = tick.itemCode().value_or("");
    const int32_t t = tick.time();
    char time[8];
    // The time is a number read as HHMMSS: 93015 gives 9 and 30, written "09:30". The % 100 keeps
    // each part to two digits, so the text fits the buffer.
    std::snprintf(time, sizeof time, "%02d:%02d", (t / 10000) % 100, (t / 100) % 100);
    model.time1 = time;
    model.type = tick.type() == 0 ? std::string() : std::string(1, tick.type());
    model.price = tick.price();
    model.volume = ReportBase::ZXG_alloc_bigFloatPrecision_2(
        tick.shares() / TickListLayout::volumeUnit(model.stockCode), 0);
    model.E = ReportBase::ZXG_alloc_bigFloatPrecision_2(tick.turnover(), 0);
    model.Efloat = tick.shares() * static_cast<double>(tick.price());
    model.inOutFlagall = tick.inOutFlag();
    return model;
}

std::string All_TickDataModel::timeText() const {
    // A blank time hides the type character as well.
    return time1.empty() || time1 == "00:00" ? std::string() : time1 + type;
}

std::string All_TickDataModel::priceText() const {
    return price == 0 ? std::string() : ReportBase::formatPrice(price, stockCode);
}

std::string All_TickDataModel::volumeText() const {
    return volume == "0" ? std::string() : volume;
}

std::string All_TickDataModel::markText() const {
    // The arrow follows the volume, not the flag: a volume written "0" shows no arrow whatever the
    // flag says.
    return volume == "0" ? std::string() : Preferences::getArrowWithInOutFlag(inOutFlagall);
}

std::string All_TickDataModel::turnoverText() const {
    return E == "0" ? std::string() : E;
}

}  // namespace kq
