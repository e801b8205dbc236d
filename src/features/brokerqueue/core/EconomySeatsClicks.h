#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// What a click on a seat label passes on: the broker (or none) and the seat text, read from the label's
// text and tooltip as the show type laid them out.
class EconomySeatsClicks {
public:
    // Within this distance of the label's left edge a double click in show type 0 means the seat alone.
    static constexpr double kSeatPartWidth = 25;

    struct Label {
        std::string text;
        std::optional<std::string> tooltip;
        int16_t showType = 0;
        bool hidden = false;
        // The slot's queue value: level markers and empty slots take no clicks.
        int32_t marketCode = 0;
    };
    struct Seat {
        std::optional<std::string> broker;
        std::string seat;
    };

    static std::optional<Seat> doubleClick(const Label& label, double xInLabel);
    static std::optional<Seat> rightClick(const Label& label);

    // Where a double click on a seat leads: nowhere in grey-market mode; otherwise the specialty area, there
    // the broker tab with broker, seat and stock, or the broker search with the seat when no broker is known.
    struct Jump {
        enum class Kind { kNone, kModeOnly, kBroker, kSearch };
        Kind kind = Kind::kNone;
        std::string broker;
        std::string seat;
        std::string stockCode;
    };
    static Jump tracking(bool anpan, const std::optional<std::string>& broker, const std::string& seat,
                         const std::string& stockCode);

    // The text split at the two-space separator, as many parts as it holds.
    static std::vector<std::string> parts(std::string_view text);
};

}  // namespace kq
