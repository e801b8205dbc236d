/*
 * Converts between queue values and the texts that stand for them, in both directions. slot
 * combines these conversions with a row's stored texts to give a label its text, tooltip and
 * alignment for a show type. The parsing methods accept any text and fall back to 0 or an invalid
 * state instead of failing.
 */
#include "features/brokerqueue/core/EconomySeatsTexts.h"

#include "features/brokerqueue/core/KQEconomySeatBean.h"

#include <spdlog/fmt/fmt.h>

#include <cstdlib>

namespace kq {
namespace {

// The largest nine-digit number, 999999999, fits in int32_t, while a tenth digit could overflow
// it.
constexpr size_t kMaxSeatDigits = 9;

}  // namespace

std::string EconomySeatsTexts::seatText(int32_t value) {
    if (value == kUndisclosedSeat) return std::string(kUndisclosedText);
    if (value == 0) return {};
    // Pads without cutting: 18 gives "0018" and 12345 stays "12345".
    return fmt::format("{:04d}", value);
}

std::string EconomySeatsTexts::datachange(int32_t value, bool bid) {
    if (value < 0) {
        // Widened before the sign is flipped, because the lowest int32_t has no positive
        // counterpart in 32 bits.
        return bid ? fmt::format("{}s", value) : fmt::format("+{}s", -static_cast<int64_t>(value));
    }
    return seatText(value);
}

std::optional<std::string> EconomySeatsTexts::datachange(int32_t value, bool bid,
                                                         const std::optional<std::string>& name) {
    // A seat without a name returns none here, not its number; slot shows that as an empty text
    // and keeps the number in the tooltip.
    if (value > 0 && value != kUndisclosedSeat) return name;
    return datachange(value, bid);
}

EconomySeatsTexts::Slot EconomySeatsTexts::slot(const KQEconomySeatBean& row, int k, int16_t showType) {
    Slot out;
    const int32_t value = row.MarketCode(k);
    const bool bid = row.buyOrSell();
    if (showType == 0) {
        // This text was composed when the row was arranged, so the separator and any missing name
        // are already settled.
        out.text = row.CompanyCode(k).value_or(std::string());
    } else if (showType == 1) {
        out.text = datachange(value, bid);
        out.tooltip = row.CompanyName(k);
        out.centred = true;
    } else {
        out.text = datachange(value, bid, row.CompanyName(k)).value_or(std::string());
        out.tooltip = datachange(value, bid);
        out.centred = true;
    }
    // Centres markers in show type 0 as well, where seats are not centred.
    if (value < 0) {
        out.marker = true;
        out.centred = true;
    }
    return out;
}

int32_t EconomySeatsTexts::seatValue(std::string_view text) {
    int32_t value = 0;
    // Stops at the first character that is not a digit: "12a4" gives 12, and "***" or "-1s" gives
    // 0.
    for (size_t i = 0; i < text.size() && i < kMaxSeatDigits && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

EconomySeatsTexts::SeatInput EconomySeatsTexts::seatInput(std::string_view text) {
    constexpr size_t kSeatDigits = 4;
    if (text.size() > kSeatDigits) return SeatInput::kInvalid;
    for (const char c : text) {
        if (c < '0' || c > '9') return SeatInput::kInvalid;
    }
    // "069" and the empty text are partial, "0690" is complete.
    return text.size() == kSeatDigits ? SeatInput::kComplete : SeatInput::kPartial;
}

int16_t EconomySeatsTexts::showTypeFromStored(const std::optional<std::string>& stored) {
    // The length must be exactly one, so "02" reads as 0 and not as 2.
    if (!stored || stored->size() != 1) return 0;
    const char c = (*stored)[0];
    return c >= '0' && c <= '2' ? static_cast<int16_t>(c - '0') : 0;
}

}  // namespace kq
