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
    static std::string of(std::string_view code, double change);
};

}  // namespace kq
