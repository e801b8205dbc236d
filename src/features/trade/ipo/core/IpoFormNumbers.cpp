/*
 * Reads numbers leniently from form and row texts, writes money texts, and works out interest days
 * for the apply forms. Unreadable input becomes 0 instead of an error, so callers must treat 0 as
 * possibly missing. interestDays builds on the other helpers and on IpoDateRange::dayNumber.
 */
#include "features/trade/ipo/core/IpoFormNumbers.h"

#include "features/trade/ipo/core/IpoDateRange.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kq {

double IpoFormNumbers::numberOfText(std::string_view text) {
    // strtod needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() || !std::isfinite(value) ? 0 : value;
}

double IpoFormNumbers::number(const std::optional<std::string>& text) {
    return text ? numberOfText(*text) : 0;
}

double IpoFormNumbers::singleOfText(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    // Rounding to float first is visible after widening: "0.1" becomes about 0.1000000015, so
    // swapping in numberOfText can shift results.
    const float value = std::strtof(copy.c_str(), &end);
    return end == copy.c_str() || !std::isfinite(value) ? 0 : static_cast<double>(value);
}

double IpoFormNumbers::single(const std::optional<std::string>& text) {
    return text ? singleOfText(*text) : 0;
}

int64_t IpoFormNumbers::integer(const std::optional<std::string>& text) {
    if (!text) return 0;
    char* end = nullptr;
    // Stops at the decimal point, so "8.9" gives 8; an overflowing number is held at the limit of
    // long long.
    const long long value = std::strtoll(text->c_str(), &end, 10);
    return end == text->c_str() ? 0 : static_cast<int64_t>(value);
}

std::string IpoFormNumbers::twoDecimals(double value) {
    if (!std::isfinite(value)) return "0.00";
    const std::string text = fmt::format("{:.2f}", value);
    return text == "-0.00" ? "0.00" : text;
}

std::string IpoFormNumbers::withoutCommas(std::string_view text) {
    std::string plain;
    for (const char c : text) {
        if (c != ',') plain += c;
    }
    return plain;
}

int64_t IpoFormNumbers::wholeOf(double value) {
    // Far beyond any day count or quantity a form shows, and well inside int64_t.
    constexpr double kLargest = 1e15;
    if (!std::isfinite(value) || value <= 0) return 0;
    // Casting a double beyond the range of int64_t is undefined, hence the cap before the cast.
    return static_cast<int64_t>(std::min(std::trunc(value), kLargest));
}

int64_t IpoFormNumbers::storedInterestDays(const TradeStuctData& row) {
    const double rate = number(row.loaninterest());
    const double loan = number(row.loanamount());
    if (!row.isEIPO() || rate <= 0 || loan <= 0) return 0;
    // A fee of 50 at rate 0.05 on a loan of 40000 gives 9.125, so 9 days.
    return wholeOf(number(row.loan_fee()) * 365 / rate / loan);
}

int64_t IpoFormNumbers::interestDays(const TradeStuctData& row, const std::optional<std::string>& loanDay) {
    int64_t days = 0;
    if (loanDay && !loanDay->empty()) {
        days = integer(loanDay);
    } else {
        const auto stop = IpoDateRange::dayNumber(row.stoptime().value_or(""));
        const auto listing = IpoDateRange::dayNumber(row.tradedate().value_or(""));
        if (stop && listing) days = std::llabs(*listing - *stop);
    }
    // A loanDay of "0" or without a number also lands here, without the dates being tried.
    if (days == 0) days = storedInterestDays(row);
    return days;
}

}  // namespace kq
