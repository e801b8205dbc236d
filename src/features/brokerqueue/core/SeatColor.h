#pragma once

#include <cstdint>

namespace kq {

// A seat's highlight colour, as the filters set it and the cells paint it.
struct SeatColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const SeatColor&) const = default;
};

inline constexpr SeatColor kBidHighlightColor{244, 69, 69};
inline constexpr SeatColor kAskHighlightColor{48, 143, 255};

}  // namespace kq
