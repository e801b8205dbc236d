#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class KQEconomySeatBean;

// The texts of the broker-seat queue: seat numbers, level markers and what a slot shows in each show type
// (0 seat and name, 1 seat only, 2 name only).
class EconomySeatsTexts {
public:
    static constexpr int32_t kUndisclosedSeat = 32767;
    static constexpr std::string_view kUndisclosedText = "***";
    // Between the seat text and the broker name in show type 0.
    static constexpr std::string_view kSeparator = "  ";

    // "***" for 32767, empty for 0, otherwise at least four digits; a marker as "-1s" on the bid side and
    // "+1s" on the ask side.
    static std::string datachange(int32_t value, bool bid);
    // The same, except that a seat gives the name.
    static std::optional<std::string> datachange(int32_t value, bool bid,
                                                 const std::optional<std::string>& name);
    // The seat as the view writes it: the seat text alone, with no side.
    static std::string seatText(int32_t value);

    // What a cell's label shows for slot k.
    struct Slot {
        std::string text;
        std::optional<std::string> tooltip;
        bool centred = false;
        bool marker = false;
    };
    static Slot slot(const KQEconomySeatBean& row, int k, int16_t showType);

    // The integer a seat text starts with ("0018" gives 18); 0 without one. At most nine digits are read, so
    // no text overflows.
    static int32_t seatValue(std::string_view text);

    // A seat number as the settings forms take it while it is typed: digits only, at most four; four make a
    // seat.
    enum class SeatInput { kPartial, kComplete, kInvalid };
    static SeatInput seatInput(std::string_view text);

    // The stored show type; anything but 0, 1 or 2 (or no number) reads as 0.
    static int16_t showTypeFromStored(const std::optional<std::string>& stored);
    static int16_t nextShowType(int16_t showType) { return showType >= 2 || showType < 0 ? 0 : showType + 1; }
};

}  // namespace kq
