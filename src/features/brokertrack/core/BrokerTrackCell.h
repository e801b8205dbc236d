#pragma once

#include <string>

namespace kq {

// What one cell of a broker table shows; the screens only paint it.
struct BrokerTrackCell {
    enum class Align { Left, Right, Centre };
    enum class Colour {
        Default,      // the cell's own
        BySign,       // rise above 0, fall below, flat at 0 (`value`)
        ByDirection,  // `value` 1 rise, -1 fall, 0 the cell's own
        Key,          // the theme colour `key`
    };
    std::string text;
    Align align = Align::Left;
    Colour colour = Colour::Default;
    float value = 0;
    std::string key;
};

// The texts of the figures the broker tables share.
class BrokerTrackFigures {
public:
    // "0" for exactly zero, else the big-number text.
    static std::string figure(double value);
    // The summary's figure: empty for zero.
    static std::string sumFigure(double value);
};

}  // namespace kq
