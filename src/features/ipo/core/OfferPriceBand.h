#pragma once

#include <optional>
#include <string_view>

namespace kq {

// Where a fixed offer price sits in its offer range, for the colour and tooltip of the offer-price cell.
// The range is cut at a third by the factor 0.333 (not one third): below the lower cut the price reads as
// a fall, above the upper cut as a rise, between them as flat.
struct OfferPriceBand {
    enum class Tone { Plain, Fall, Flat, Rise };

    Tone tone = Tone::Plain;
    // The localized key of the tooltip ("下行价" … "接近上行价"); none for Plain.
    std::optional<std::string_view> tipKey;

    static constexpr double kBandFactor = 0.333;

    // Plain when the price, the lower or the upper cut is 0.
    static OfferPriceBand of(float floor, float ceiling, float price);
    // `ipopricing` as text: text that is not a number reads 0.
    static float priceOf(std::string_view text);

    bool operator==(const OfferPriceBand&) const = default;
};

}  // namespace kq
