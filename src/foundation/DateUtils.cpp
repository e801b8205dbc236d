/*
 * Converts dates by reading a text with one pattern into a moment and writing that moment with
 * another pattern. The formatters are fetched from DateWithFormat on every call, so nothing is
 * stored here between calls. A failed read travels up as an empty optional: the integer
 * conversions turn it into "--", the text conversions pass it on, and compareOneDay() turns it
 * into 0. The forms without a `now` argument read the market clock once and hand that moment to
 * the form that does the work.
 */
#include "foundation/DateUtils.h"

#include "foundation/DateWithFormat.h"
#include "foundation/StringUtils.h"
#include "platform/MarketClock.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace kq {

namespace {

// The locale of the text conversions: fixed, so that month and weekday names read the same everywhere.
constexpr std::string_view kTextLocale = "zh";

// Times written past 24:00:00 come back into the day.
constexpr int32_t kTimeOfDayModulus = 240000;

// Both steps share one locale, so names read from the text and names written come from the same
// language. Only the read can fail; the write runs on a valid moment.
std::optional<std::string> convert(std::string_view text, std::string_view fromFormat,
                                   std::string_view toFormat, std::string_view localeId) {
    const auto moment = DateWithFormat::sharedManager(fromFormat, localeId)->parse(text);
    if (!moment) {
        return std::nullopt;
    }
    return DateWithFormat::sharedManager(toFormat, localeId)->format(*moment);
}

// The moment written with `pattern` and read back, which drops every field the pattern lacks.
std::optional<DateUtils::TimePoint> reduced(DateUtils::TimePoint moment, std::string_view pattern,
                                            std::string_view localeId) {
    // One formatter does both steps, so it reads exactly the form it wrote. 14:30 on 15 December
    // 2020 under "yyyyMMdd" becomes "20201215" and reads back as midnight of that day.
    const auto formatter = DateWithFormat::sharedManager(pattern, localeId);
    return formatter->parse(formatter->format(moment));
}

}  // namespace

int32_t DateUtils::today() {
    return today(MarketClock::now());
}

int32_t DateUtils::today(TimePoint now) {
    const std::string text = DateWithFormat::sharedManager("yyyyMMdd")->format(now);
    int32_t value = 0;
    // The pattern writes digits only, so "20201215" becomes 20201215; a text that does not start
    // with a number would leave the 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string DateUtils::dateFromFormatter(std::string_view pattern) {
    return dateFromFormatter(pattern, MarketClock::now());
}

std::string DateUtils::dateFromFormatter(std::string_view pattern, TimePoint now) {
    return stringDate(now, pattern);
}

std::string DateUtils::stringDate(TimePoint date, std::string_view pattern) {
    return DateWithFormat::sharedManager(pattern)->format(date);
}

std::string DateUtils::convertDateToStringWithIntValue(int32_t value, std::string_view fromFormat,
                                                       std::string_view toFormat) {
    // The decimal text gets no leading zeros, unlike in convertTimeToStringWithIntValue(), so the
    // value must fill `fromFormat` by itself.
    return convert(std::to_string(value), fromFormat, toFormat, DateFormatter::kFixedLocale)
        .value_or(std::string(kUnreadable));
}

std::string DateUtils::convertTimeToStringWithIntValue(int32_t value, std::string_view fromFormat,
                                                       std::string_view toFormat) {
    // The remainder keeps the sign, so a negative time stays negative and fails to read.
    std::array<char, 16> digits{};
    // The remainder stays within 239999 either way, at most seven characters with a sign, so the
    // buffer cannot overflow. 250000 becomes "010000" and 930 becomes "000930"; a four-digit HHmm
    // value is below the modulus and passes unchanged.
    std::snprintf(digits.data(), digits.size(), "%06d", static_cast<int>(value % kTimeOfDayModulus));
    const std::string text = StringUtils::trimStringWithFormat(digits.data(), fromFormat, "0");
    return convert(text, fromFormat, toFormat, DateFormatter::kFixedLocale)
        .value_or(std::string(kUnreadable));
}

std::optional<std::string> DateUtils::convertDateToString(std::string_view text, std::string_view fromFormat,
                                                          std::string_view toFormat) {
    if (text.empty()) {
        return std::nullopt;
    }
    // Month and weekday names come out in Chinese here; dateFromString() does the same conversion
    // with the en_US_POSIX names.
    return convert(text, fromFormat, toFormat, kTextLocale);
}

std::optional<DateUtils::TimePoint> DateUtils::convertDateFromString(std::string_view text,
                                                                     std::string_view fromFormat,
                                                                     std::string_view toFormat) {
    const auto moment = DateWithFormat::sharedManager(fromFormat, kTextLocale)->parse(text);
    if (!moment) {
        return std::nullopt;
    }
    return reduced(*moment, toFormat, kTextLocale);
}

std::optional<std::string> DateUtils::dateFromString(std::string_view text, std::string_view fromFormat,
                                                     std::string_view toFormat) {
    return convert(text, fromFormat, toFormat, DateFormatter::kFixedLocale);
}

DateUtils::TimePoint DateUtils::getLocalDateFromDate(TimePoint date) {
    // The pattern is irrelevant: only the formatter's zone is asked.
    const int offset = DateWithFormat::sharedManager("yyyyMMdd")->utcOffsetSeconds(date);
    // The result is no longer the true instant: 00:00 UTC becomes 08:00 UTC. Passing it to the
    // other functions here would add China's offset a second time.
    return date + std::chrono::seconds(offset);
}

std::string DateUtils::getCurrentTimeInterval() {
    return getCurrentTimeInterval(MarketClock::now());
}

std::string DateUtils::getCurrentTimeInterval(TimePoint now) {
    // A double near 1.6e12 moves in steps of about 0.00024, so the last of the six decimals carry
    // no real precision.
    const double milliseconds = std::chrono::duration<double, std::milli>(now.time_since_epoch()).count();
    // to_chars, unlike "%f", never takes a comma from the process locale.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), milliseconds,
                                      std::chars_format::fixed, 6);
    return std::string(buffer.data(), result.ptr);
}

int DateUtils::compareOneDay(std::string_view a, std::optional<std::string_view> b,
                             std::string_view fromStyle, std::string_view toStyle) {
    return compareOneDay(a, b, fromStyle, toStyle, MarketClock::now());
}

int DateUtils::compareOneDay(std::string_view a, std::optional<std::string_view> b,
                             std::string_view fromStyle, std::string_view toStyle, TimePoint now) {
    const auto reader = DateWithFormat::sharedManager(fromStyle);
    const auto first = reader->parse(a);
    // Only an absent `b` means now; an empty text that is present still goes through the reader.
    const auto second = b ? reader->parse(*b) : std::optional<TimePoint>(now);
    if (!first || !second) {
        return 0;
    }
    // Both sides lose the same fields before they are compared, so 09:30 and 15:00 of one day meet
    // at the same midnight under "yyyyMMdd".
    const auto dayA = reduced(*first, toStyle, DateFormatter::kFixedLocale);
    const auto dayB = reduced(*second, toStyle, DateFormatter::kFixedLocale);
    if (!dayA || !dayB || *dayA == *dayB) {
        return 0;
    }
    return *dayA > *dayB ? 1 : -1;
}

}  // namespace kq
