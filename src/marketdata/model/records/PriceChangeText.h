#pragma once

#include <string>
#include <string_view>

namespace kq {

// The text of a change of a security's price, "-" in front of a fall. `ReportBase::formatPrice` gives every
// negative value three decimals, so a future's fall of 175 points would read "-175.000" beside a rise's
// "175.00": a fall here takes the digits a rise of the same size takes, and one that rounds to nothing
// carries no sign. Stateless; any thread.
class PriceChangeText {
public:
    static constexpr int kLeastDecimals = 2;

    static std::string of(std::string_view code, double change);
    // The change beside the price it moved, as a row that shows both reads it: with the digits the price
    // shows and never fewer than a market's tick of 0.01 needs, so "380.20" stands beside "-2.40", "7.59"
    // beside "-0.02" and an index's "19807" beside "+6.83", not "-2.400", "-0.0200" or "+6.830". Without a
    // price to go by (none yet, or one written as a big number with its unit) the change takes the digits
    // of its own size, as above.
    static std::string of(std::string_view code, double change, double price);
};

}  // namespace kq
