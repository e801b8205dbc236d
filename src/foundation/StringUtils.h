#pragma once

#include "platform/Error.h"
#include "platform/TextCodec.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kq {

// Text operations the whole application shares: a value in INI text, the GB encodings of the server files and
// packed messages, pinyin initials for letter search, validations, fixed-width byte fields, thousands
// separators, JSON text, relative-time texts for news lists, filling to a width and URL escaping.
//
// Texts are UTF-8; where a length matters it is counted in UTF-16 units, as the peers count it. Nothing here
// follows the process locale (a GUI may set a comma-decimal one), nothing keeps state, and every operation
// may run on any thread. The MD5 text of a string is SecurityUtil::md5().
class StringUtils {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Interface languages, as AppSetting numbers them.
    static constexpr uint64_t kLanguageSimplifiedChinese = 1;
    static constexpr uint64_t kLanguageTraditionalChinese = 2;
    static constexpr uint64_t kLanguageEnglish = 3;

    // The pattern of the time texts formatTime() and formatTimeNEW() read, in China time.
    static constexpr std::string_view kRelativeTimeInputFormat = "yyyy-MM-dd HH:mm:ss";

    // --- INI text

    // The value of `key` in `[section]` of INI text whose lines end in CR LF; the empty text for every miss.
    // Section and key are exact and case-sensitive and must start their lines; a value may be quoted, an
    // unquoted one keeps its trailing spaces and any double quote inside it.
    static std::string valueForSection(std::string_view text, std::string_view section, std::string_view key);
    // valueForSection() of `key` for every section of the text at once, by section name, in one pass: for a
    // reader that asks each of many sections.
    static std::unordered_map<std::string, std::string> valuesForKey(std::string_view text,
                                                                     std::string_view key);

    // --- Encodings of server files and packed messages

    // GB 18030-2000: the encoding of INI files, zip entry names and packed text fields.
    static TextEncoding GBEncoding() { return TextEncoding::GB18030; }
    // EUC-CN (GB 2312).
    static TextEncoding GBEncoding2() { return TextEncoding::EUC_CN; }

    // Fills a fixed-width field of a packed message: the text in `encoding`, followed by zero bytes up to the
    // field's end, with no terminating zero when it fills the field. A character that would cross the end is
    // left out whole, never cut in half. Text the encoding cannot hold (or malformed UTF-8) leaves the field
    // all zeros and returns false.
    static bool copyCString(std::string_view text, std::span<uint8_t> destination,
                            TextEncoding encoding = TextEncoding::GB18030, Error* error = nullptr);

    // --- Pinyin initials

    // One initial: the first character, or its upper-case pinyin initial when it is a CJK ideograph; the
    // empty text for the empty text.
    static std::string firstLetter(std::string_view text);
    // The pinyin initials of the whole text ("中国平安" → "ZGPA", "长江实业" → "CJSY"); Latin words give
    // their upper-cased first letter, numbers their first digit. Nothing for the empty text. The readings of
    // 长/長, 沈, 厦/廈, 地 and 重 as the first character are set to those of the names they start.
    static std::optional<std::string> firstCharactor(std::string_view text);

    // --- Validations (the whole text must match)

    // ASCII letters and digits, at least one.
    static bool isCharacterOrNumber(std::string_view text);
    // ASCII digits, at least one.
    static bool isNumber(std::string_view text);
    // Ideographs U+4E00 to U+9FA5 only, at least one.
    static bool isChinese(std::string_view text);
    // Some character lies in U+4E00 to U+9FA5.
    static bool isIncludeChinese(std::string_view text);
    // One floating-point number (full stop, optional sign and exponent) between optional white space.
    static bool isPureFloat(std::string_view text);
    // One integer (optional sign) between optional white space; beyond 32 bits still counts.
    static bool isPureInt(std::string_view text);

    // --- Numbers

    // The leading integer of the text with every "," removed, grouped by thousands: "2,468.75" → "2,468",
    // "-1234567" → "-1,234,567". No digits gives "0"; the fraction is dropped.
    static std::string stringBySeparatorForString(std::string_view text);

    // --- JSON

    // The text parsed as JSON, a top-level scalar allowed; nothing when it is not JSON or nests too deep
    // (JsonValue::parse).
    static std::optional<nlohmann::json> toDicFromString(std::string_view text);
    // An object or array as indented JSON; nothing for anything else, for strings that are not UTF-8 and for
    // numbers JSON cannot hold (NaN, infinities).
    static std::optional<std::string> toStringFromDic(const nlohmann::json& dictionary);

    // --- Relative time of news items ("yyyy-MM-dd HH:mm:ss" in China time; the empty text when the time
    // does not read): under a minute (or in the future) "刚刚", then whole minutes "n分钟前", whole hours
    // "n小时前", and from a day on the date itself.

    // The texts through the string table; the date as "MM/dd/yyyy" in English, else "yyyy-MM-dd". Without a
    // language, the interface language of the string tables.
    static std::string formatTimeNEW(std::string_view time);
    static std::string formatTimeNEW(std::string_view time, uint64_t lang, TimePoint now);
    // The texts in Chinese whatever the language; the date in `pastOneDate`.
    static std::string formatTime(std::string_view time, std::string_view pastOneDate);
    static std::string formatTime(std::string_view time, std::string_view pastOneDate, TimePoint now);
    // formatTime() with the date format of the interface language.
    static std::string formatTime(std::string_view time);
    // "MM/dd/yyyy" for English, "yyyy-MM-dd" for the other languages.
    static std::string_view dateFormatForLanguage(uint64_t lang);
    // The interface language of the string tables: English when they show English, else 1 or 2.
    static uint64_t interfaceLanguage();

    // --- Width

    // The text brought to the UTF-16 length of `model`: `fill` put in front as many times as it is short, or
    // its leftmost characters dropped when it is long ("930" → "0930" against "HHmm" with fill "0").
    static std::string trimStringWithFormat(std::string_view text, std::string_view model,
                                            std::string_view fill);

    // --- URL escaping (UTF-8, upper-case hexadecimal)

    // Everything but ASCII letters and digits escaped: the form for query values.
    static std::string C_UTF8String(std::string_view text);
    // URL punctuation "!$&'()*+,-./:;=?@_~%#[]" left alone, as Tools::encodedStringOfUrl() does.
    static std::string chinese_UTF8String(std::string_view text);
};

}  // namespace kq
