/*
 * Turns the raw floats of one ticker item into display texts, where an empty optional leaves the
 * field blank and kNoValue stands in until a price comes. The order of the two checks matters:
 * strZd and strArrow test the price first, so a fresh item gives " - ", while the percentage,
 * turnover, premium and contract count test kMissing first and give nothing.
 */
#include "features/statusbar/core/CycleInfoItem.h"

#include "features/statusbar/core/PrintedNumber.h"
#include "marketdata/model/records/ReportBase.h"

namespace kq {

std::optional<std::string> CycleInfoItem::strPrice() const {
    if (price == 0) {
        return kNoValue;
    }
    return ReportBase::formatPrice(static_cast<double>(price), itemCode);
}

std::optional<std::string> CycleInfoItem::strZd() const {
    if (price == 0) {
        return kNoValue;
    }
    if (zd == kMissing) {
        return std::nullopt;
    }
    // Only the plus sign needs its own format, since printf writes the minus itself: 1.5 gives
    // "+1.50", -1.5 gives "-1.50" and 0 gives "0.00".
    return printedNumber(zd > 0 ? "+%.2f" : "%.2f", zd);
}

std::optional<std::string> CycleInfoItem::strArrow() const {
    if (price == 0) {
        return kNoValue;
    }
    // An unchanged index has no arrow.
    if (zdf == kMissing || zdf == 0) {
        return std::nullopt;
    }
    return std::string(zdf > 0 ? kUpArrow : kDownArrow);
}

std::optional<std::string> CycleInfoItem::strZdf() const {
    if (zdf == kMissing) {
        return std::nullopt;
    }
    if (price == 0) {
        return kNoValue;
    }
    return printedNumber(zdf > 0 ? "+%.2f%%" : "%.2f%%", zdf);
}

std::optional<std::string> CycleInfoItem::strTurnover() const {
    if (turnover == kMissing) {
        return std::nullopt;
    }
    if (price == 0) {
        return kNoValue;
    }
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(static_cast<double>(turnover));
}

std::optional<std::string> CycleInfoItem::strHlflow() const {
    if (hlflow == kMissing) {
        return std::nullopt;
    }
    if (price == 0) {
        return kNoValue;
    }
    return printedNumber(hlflow > 0 ? "+%.0f" : "%.0f", hlflow);
}

std::optional<std::string> CycleInfoItem::strTotalZhang() const {
    if (totalZhang == kMissing) {
        return std::nullopt;
    }
    if (price == 0) {
        return kNoValue;
    }
    return printedNumber("%.0f", totalZhang);
}

}  // namespace kq
