/*
 * Formats the size of a price change without its sign, then adds "-" where needed, so falls and
 * rises get the same digits. The overload with a price takes its decimals from the price's own
 * text and falls back to the plain one when that text is unusable.
 */
#include "marketdata/model/records/PriceChangeText.h"

#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

std::string withSign(double change, const std::string& size) {
    // Text made of zeros and points alone, such as "0.00", shows no movement and gets no sign.
    const bool nothing = size.find_first_not_of("0.") == std::string::npos;
    return change < 0 && !nothing ? "-" + size : size;
}

}  // namespace

std::string PriceChangeText::of(std::string_view code, double change) {
    return withSign(change, ReportBase::formatPrice(code, std::fabs(change)));
}

std::string PriceChangeText::of(std::string_view code, double change, double price) {
    // Written as !(price > 0) so that a NaN price is caught too.
    if (!(price > 0) || !std::isfinite(price) || !std::isfinite(change)) return of(code, change);
    const std::string shown = ReportBase::formatPrice(code, price);
    if (shown.empty() || shown.find_first_not_of("0123456789.") != std::string::npos) return of(code, change);
    const size_t point = shown.find('.');
    // "380.20" has 6 characters with the point at index 3, giving 6 - 3 - 1 = 2 decimals; "19807"
    // gives 0, which the minimum below raises to 2.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
    return withSign(change, FloatText::fixed(std::fabs(change), std::max(decimals, kLeastDecimals)));
}

}  // namespace kq
