#include "features/ipo/core/OfferPriceBand.h"

#include "features/ipo/core/IpoJsonFields.h"

namespace kq {

OfferPriceBand OfferPriceBand::of(float floor, float ceiling, float price) {
    // The products and the halving are worked in double precision and brought back to single precision,
    // so that a price equal to an end or to the midpoint compares equal.
    const auto t = static_cast<float>(static_cast<double>(ceiling - floor) * kBandFactor);
    const auto lower = static_cast<float>(floor + t);
    const auto upper = static_cast<float>(static_cast<double>(floor) + 2.0 * static_cast<double>(t));
    const auto mid = static_cast<float>((static_cast<double>(ceiling) + static_cast<double>(floor)) / 2.0);
    if (price == 0 || lower == 0 || upper == 0) return {};
    if (price < lower) return {Tone::Fall, price == floor ? "下行价" : "接近下行价"};
    if (price <= upper) {
        if (price < mid) return {Tone::Flat, "下中间价"};
        return {Tone::Flat, price == mid ? "中间价" : "上中间价"};
    }
    return {Tone::Rise, price == ceiling ? "上行价" : "接近上行价"};
}

float OfferPriceBand::priceOf(std::string_view text) {
    const auto value = IpoJsonFields::parseNumber(text);
    return value ? static_cast<float>(*value) : 0.0F;
}

}  // namespace kq
