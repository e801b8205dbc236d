#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "trade/messages/TradeStuctData.h"

namespace kq {

// How the apply forms read and write their figures: a text's leading number (leading blanks skipped; 0 when
// absent, not a number or not finite), in double or single precision as each form's rule says, and money
// written "%.2f".
class IpoFormNumbers {
public:
    IpoFormNumbers() = delete;

    static double number(const std::optional<std::string>& text);
    static double numberOfText(std::string_view text);
    // Read in single precision and widened, as the forms read ratios and rates.
    static double single(const std::optional<std::string>& text);
    static double singleOfText(std::string_view text);
    // The leading whole number; 0 when there is none.
    static int64_t integer(const std::optional<std::string>& text);
    // Two decimals, never "-0.00"; a value that is not finite is written "0.00", so a division by a zero
    // amount never reaches a field or the broker as "inf" or "nan".
    static std::string twoDecimals(double value);
    // The text without its thousands separators.
    static std::string withoutCommas(std::string_view text);

    // Interest days of the forms that count them from the subscription's stop to the listing: the row's
    // `loan_day` first when `loanDay` is given and not empty, else |listing − stop| in calendar days (0 when
    // either date is absent or unreadable), else for a change the days its stored interest implies.
    static int64_t interestDays(const TradeStuctData& row, const std::optional<std::string>& loanDay);
    // A change's days from its stored interest: loan_fee × 365 ÷ rate ÷ loan, truncated; 0 without a
    // positive rate and loan.
    static int64_t storedInterestDays(const TradeStuctData& row);
    // A count of days or shares made whole without overflow: negative and non-finite values give 0.
    static int64_t wholeOf(double value);
};

}  // namespace kq
