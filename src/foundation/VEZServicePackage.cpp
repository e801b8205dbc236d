/*
 * Builds service packages from binary records, JSON or an archive, and renders their name, expiry
 * date and remaining days as text. The binary forms all end in fromRecord(), which takes the days
 * from the record, while the JSON form works them out from an expiry text and the given time.
 * Expiry dates are held as yyyyMMdd integers. Reading and printing a date first try a path by
 * hand, and DateUtils handles whatever that path refuses.
 */
#include "foundation/VEZServicePackage.h"

#include "foundation/AppSetting.h"
#include "foundation/DateUtils.h"
#include "foundation/JsonNumber.h"
#include "platform/Bundle.h"
#include "platform/ByteReader.h"
#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/MarketClock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

namespace kq {
namespace {

// Simplified Chinese selects the year-first expiry text when reading, and English the month-first
// date when printing. Other languages read day first and print year first.
constexpr uint64_t kLanguageSimplifiedChinese = 1;
constexpr uint64_t kLanguageEnglish = 3;
constexpr double kPackageSecondsPerDay = 86400.0;

// The fields are read in record order, so the reads must not be rearranged. Only the extended form
// has the trailing flag byte; the plain form reports 0.
std::shared_ptr<VEZServicePackage> fromRecord(ByteView record, bool extended) {
    ByteReader reader(record);
    const int32_t packID = reader.readInt32();
    const int32_t expireDate = reader.readInt32();
    const int32_t days = reader.readInt32();
    const int8_t chinaLimited = extended ? reader.readInt8() : int8_t{0};
    // Checked once after all reads, so a failed read yields null and never a half-filled package.
    if (!reader.ok()) {
        return nullptr;
    }
    // A negative day count becomes 0.
    auto package = std::make_shared<VEZServicePackage>(packID, expireDate, std::max<int64_t>(days, 0));
    package->setCChinaLimited(chinaLimited);
    return package;
}

// Days since China last changed its clock (1991) and well inside the years the clock's time points hold: the
// date formatter reads and writes them as they read by hand, and their midnight is the market clock's sum.
// Any other day still goes through the formatter.
struct PackageDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

bool isPackageCalendarDay(const PackageDay& d) {
    static constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes the table below.
    if (d.year < 1992 || d.year > 2250 || d.month < 1 || d.month > 12 || d.day < 1) return false;
    // 2000 and 2024 are leap years, 2100 is not.
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return d.day <= kMonthDays[static_cast<size_t>(d.month - 1)] + (d.month == 2 && leap ? 1 : 0);
}

// The number of `width` digits at `at`, or -1.
int packageDigits(std::string_view text, size_t at, size_t width) {
    int value = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The day of an expiry text in the server's exact form ("yyyy-MM-dd HH:mm:ss", or "dd-MM-yyyy HH:mm:ss"
// with the day first) and a real time of day; nothing for any other text, which the formatter reads.
std::optional<PackageDay> packageDayOfExactText(std::string_view text, bool yearFirst) {
    static constexpr std::string_view kYearFirst = "dddd-dd-dd dd:dd:dd";
    static constexpr std::string_view kDayFirst = "dd-dd-dddd dd:dd:dd";
    const std::string_view shape = yearFirst ? kYearFirst : kDayFirst;
    // Equal lengths let the loop index both texts with one counter.
    if (text.size() != shape.size()) return std::nullopt;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the shape stands for a digit; separators must match exactly.
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return std::nullopt;
    }
    PackageDay day =
        yearFirst
            ? PackageDay{packageDigits(text, 0, 4), packageDigits(text, 5, 2), packageDigits(text, 8, 2)}
            : PackageDay{packageDigits(text, 6, 4), packageDigits(text, 3, 2), packageDigits(text, 0, 2)};
    // Both shapes hold the time at offsets 11, 14 and 17. The loop has already proved these are
    // digits, so -1 cannot occur and upper limits are enough.
    const bool timeOfDay =
        packageDigits(text, 11, 2) < 24 && packageDigits(text, 14, 2) < 60 && packageDigits(text, 17, 2) < 60;
    // A well-shaped but impossible day such as 2023-02-29 also gives nothing and goes to the
    // formatter.
    if (!timeOfDay || !isPackageCalendarDay(day)) return std::nullopt;
    return day;
}

}  // namespace

VEZServicePackage::VEZServicePackage(int32_t packID, int64_t expireDate, int64_t days)
    : m_packID(packID), m_expireDate(expireDate), m_days(days) {}

std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithSERVICEPACKAGE(ByteView record) {
    return fromRecord(record, false);
}

std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithSERVICEPACKAGEEX(ByteView record) {
    return fromRecord(record, true);
}

// Shorter data is padded with zero bytes, so its missing fields read as 0, and bytes beyond
// kRecordSize are ignored.
std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithData(ByteView data) {
    std::array<uint8_t, kRecordSize> record{};
    std::copy_n(data.begin(), std::min(data.size(), record.size()), record.begin());
    return fromRecord(record, false);
}

std::shared_ptr<VEZServicePackage> VEZServicePackage::objectWithDictionary(const nlohmann::json& dictionary) {
    return objectWithDictionary(dictionary, AppSetting::defaultSetting().lang(), MarketClock::now());
}

// Never returns null: input that is no object, or has no text under "date", gives a package with
// the remaining fields at their defaults. The id is set before the date is looked at, so it
// survives a missing date.
std::shared_ptr<VEZServicePackage>
VEZServicePackage::objectWithDictionary(const nlohmann::json& dictionary, uint64_t language,
                                        std::chrono::system_clock::time_point now) {
    auto package = std::make_shared<VEZServicePackage>();
    if (!dictionary.is_object()) {
        return package;
    }
    if (const auto id = dictionary.find("id"); id != dictionary.end()) {
        // A number outside the id's width is no package id: the missing one, 0.
        package->setPackID(JsonNumber::of<int32_t>(*id, JsonNumber::Text::kLeading).value_or(0));
    }
    const auto date = dictionary.find("date");
    if (date == dictionary.end() || !date->is_string()) {
        return package;
    }
    const std::string text = date->get<std::string>();
    // The usual text is read by hand and its midnight counted on the market clock: five formatter calls a
    // package made the summary of a log-in's packages slow.
    if (const auto day = packageDayOfExactText(text, language == kLanguageSimplifiedChinese)) {
        // 2025-03-09 becomes 20250309.
        const int64_t digits = int64_t{day->year} * 10000 + day->month * 100 + day->day;
        package->setExpireDate(digits);
        const auto midnight = MarketClock::at(static_cast<int32_t>(digits));
        // Counts to the midnight that begins the expiry day and rounds a started day up. With 30
        // hours left, 1.25 becomes 2; on the expiry day itself the result is zero or negative and
        // is stored as 0.
        const double days =
            std::ceil(std::chrono::duration<double>(midnight - now).count() / kPackageSecondsPerDay);
        package->setDays(days > 0 ? static_cast<int64_t>(days) : 0);
        return package;
    }
    const std::string_view format =
        language == kLanguageSimplifiedChinese ? "yyyy-MM-dd HH:mm:ss" : "dd-MM-yyyy HH:mm:ss";
    // The two conversions stand alone: each sets its own field, and one that fails leaves that
    // field at its default.
    if (const auto day = DateUtils::convertDateToString(text, format, "yyyyMMdd")) {
        package->setExpireDate(JsonNumber::fromText<int64_t>(*day, JsonNumber::Text::kLeading).value_or(0));
    }
    if (const auto midnight = DateUtils::convertDateFromString(text, format, "yyyyMMdd")) {
        const double seconds = std::chrono::duration<double>(*midnight - now).count();
        const double days = std::ceil(seconds / kPackageSecondsPerDay);
        package->setDays(days > 0 ? static_cast<int64_t>(days) : 0);
    }
    return package;
}

// The Chinese text is the lookup key for the localized name. Both trial ids share one name, and an
// unknown id gives an empty text without a lookup.
std::string VEZServicePackage::serviceName() const {
    std::string_view key;
    switch (m_packID) {
    case kPackHKStandard:
        key = "港股(标准版)";
        break;
    case kPackHKInstitutional:
        key = "港股(机构版)";
        break;
    case kPackHKProfessional:
        key = "港股(专业版)";
        break;
    case kPackHKMainlandApp:
        key = "港股内地APP行情包";
        break;
    case kPackHKTrial:
    case kPackHKTrialCandidate:
        key = "港股(体验版)";
        break;
    case kPackUSStandard:
        key = "美股(标准版)";
        break;
    case kPackUSTrial:
        key = "美股(体验版)";
        break;
    case kPackUSProfessional:
        key = "美股(专业版)";
        break;
    case kPackGreyMarket:
        key = "暗盘服务包";
        break;
    case kPackHKIndex:
        key = "港股指数服务包";
        break;
    case kPackHK7DayTrial:
        key = "港股7天体验版";
        break;
    default:
        return {};
    }
    return LocalizedString(key);
}

std::string VEZServicePackage::strDays() const {
    return fmt::format("{}", m_days);
}

std::string VEZServicePackage::strExpireDate() const {
    return strExpireDate(AppSetting::defaultSetting().lang());
}

std::string VEZServicePackage::strExpireDate(uint64_t language) const {
    // Must come before the narrowing casts below, which would otherwise turn an oversized value
    // into some other date.
    if (m_expireDate < INT32_MIN || m_expireDate > INT32_MAX) {
        return std::string(DateUtils::kUnreadable);
    }
    // 20250309 splits into 2025, 3 and 9. Zero or negative values split into parts the calendar
    // check refuses, so they reach the formatter.
    const PackageDay day{static_cast<int>(m_expireDate / 10000), static_cast<int>(m_expireDate / 100 % 100),
                         static_cast<int>(m_expireDate % 100)};
    if (isPackageCalendarDay(day)) {
        // 20250309 prints as 03/09/2025 in English and as 2025-03-09 otherwise.
        return language == kLanguageEnglish ? fmt::format("{:02}/{:02}/{:04}", day.month, day.day, day.year)
                                            : fmt::format("{:04}-{:02}-{:02}", day.year, day.month, day.day);
    }
    return DateUtils::convertDateToStringWithIntValue(static_cast<int32_t>(m_expireDate), "yyyyMMdd",
                                                      language == kLanguageEnglish ? "MM/dd/yyyy"
                                                                                   : "yyyy-MM-dd");
}

std::string VEZServicePackage::description() const {
    // The doubled braces print one literal brace each, and the flag is printed as a character, not
    // as a number.
    return fmt::format("{{{} {} {} {}}}", m_packID, strDays(), strExpireDate(),
                       static_cast<char>(m_cChinaLimited));
}

// The China flag is not archived, so initWithCoder() sets it to 0. Key names and integer widths
// must match the decoding calls there.
void VEZServicePackage::encodeWithCoder(KeyedArchiver& coder) const {
    coder.encodeInt32(m_packID, "packID");
    coder.encodeInt64(m_expireDate, "expireDate");
    coder.encodeInt64(m_days, "days");
}

bool VEZServicePackage::initWithCoder(const KeyedUnarchiver& coder) {
    m_packID = coder.decodeInt32("packID");
    m_expireDate = coder.decodeInt64("expireDate");
    m_days = coder.decodeInt64("days");
    m_cChinaLimited = 0;
    return true;
}

}  // namespace kq
