/*
 * Collects text helpers: INI lookup, fixed-size encoding, pinyin initials, character and number
 * tests, JSON conversion, relative times, padding and percent escaping. Code that needs characters
 * rather than bytes walks UTF-8 through decodeAt(), advancing by the length it returns. The two
 * INI readers share iniValueAfterHeader(), so they agree on what a value is, and the time
 * formatters all end in relativeTime(). The helpers keep no state of their own, but some overloads
 * read the interface language and the market clock; the others take these as arguments.
 */
#include "foundation/StringUtils.h"
#include "foundation/JsonNumber.h"

#include "foundation/DateWithFormat.h"
#include "foundation/JsonValue.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"
#include "platform/Transliterator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kq {

namespace {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;  // bytes
};

// One UTF-8 sequence; a malformed byte counts as one character of its own so that nothing is lost.
CodePoint decodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // C0 and C1 could only start overlong forms of ASCII, and F5 upwards would lie beyond
    // U+10FFFF, so they fall to the malformed case along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return {0xFFFD, 1};
    }
    // A sequence cut off by the end of the text is malformed; only its first byte is consumed and
    // the rest are judged one by one.
    if (at + length > text.size()) {
        return {0xFFFD, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {0xFFFD, 1};
        }
        // Each continuation byte adds six bits. For E4 B8 AD the value goes from 4 to 0x138 to
        // 0x4E2D.
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

// Counts a character from U+10000 upwards as two units, a surrogate pair, and any other as one. A
// malformed byte counts as one.
std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = decodeAt(text, i);
        units += cp.value >= 0x10000 ? 2 : 1;
        i += cp.length;
    }
    return units;
}

// White space and line ends as the platform's scanners and trimming see them: the Unicode separators plus the
// C0 controls TAB to CR and NEL.
bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::size_t skipWhiteSpace(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const CodePoint cp = decodeAt(text, at);
        if (!isWhiteSpace(cp.value)) {
            break;
        }
        at += cp.length;
    }
    return at;
}

// Scans forwards, since characters vary in length, and moves `end` only past a character that is
// not blank. Blanks in the middle are kept, and a text of blanks alone gives an empty view. The
// result points into `text`.
std::string_view trimWhiteSpace(std::string_view text) {
    const std::size_t begin = skipWhiteSpace(text, 0);
    std::size_t end = begin;
    for (std::size_t i = begin; i < text.size();) {
        const CodePoint cp = decodeAt(text, i);
        i += cp.length;
        if (!isWhiteSpace(cp.value)) {
            end = i;
        }
    }
    return text.substr(begin, end - begin);
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiAlnum(char c) {
    return isAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isAsciiDigit(text[at])) {
        ++at;
    }
    return at;
}

std::size_t skipSign(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// The range leaves out Chinese punctuation such as U+3002 and the ideographs of the extension
// blocks.
bool isCommonIdeograph(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FA5;
}

// Single-character readings of these ideographs are not those of the company and place names they start
// (长江 chang, 沈阳 shen, 厦门 xia, 地产 di, 重庆 chong), so the first syllable is set by hand.
struct FirstSyllable {
    char32_t character;
    // Length of the reading to be replaced, in characters, not the length of `syllable`: "sha" has
    // 3 letters and gives way to "xia".
    std::size_t letters;
    std::string_view syllable;
};
constexpr std::array<FirstSyllable, 7> kFirstSyllables = {{
    {U'长', 5, "chang"},
    {U'長', 5, "chang"},
    {U'沈', 4, "shen"},
    {U'厦', 3, "xia"},
    {U'廈', 3, "xia"},
    {U'地', 2, "di"},
    {U'重', 5, "chong"},
}};

// Replaces the first `letters` characters of `latin` with `syllable`, unless it is shorter than that.
void replaceLeadingLetters(std::string& latin, std::size_t letters, std::string_view syllable) {
    std::size_t at = 0;
    for (std::size_t count = 0; count < letters; ++count) {
        if (at >= latin.size()) {
            return;
        }
        // Counts characters and not bytes, so an accented letter is one step.
        at += decodeAt(latin, at).length;
    }
    latin.replace(0, at, syllable);
}

std::string upperCasedInitial(std::string_view character) {
    if (character.size() == 1) {
        const char c = character[0];
        return std::string(1, c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    // Full-width and other non-ASCII letters; "Any-Title" leaves everything else alone.
    return Transliterator::transform("Any-Title", character).value_or(std::string(character));
}

// Walks arrays and objects to any depth. A float is refused when JsonNumber yields no double for
// it; integers, texts and the other plain values pass.
bool hasNonFiniteNumber(const nlohmann::json& value) {
    if (value.is_number_float()) {
        return !JsonNumber::of<double>(value);
    }
    if (value.is_structured()) {
        return std::any_of(value.begin(), value.end(), hasNonFiniteNumber);
    }
    return false;
}

// Works byte by byte, so a character outside ASCII becomes several escapes: "a-中" gives
// "a%2D%E4%B8%AD". Even "-", "_", "." and "~" are escaped, which ordinary URL encoding leaves
// alone.
std::string percentEscapeAllButAlnum(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (isAsciiAlnum(c)) {
            out.push_back(c);
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

constexpr double kSecondsPerMinute = 60;
constexpr double kSecondsPerHour = 3600;
constexpr double kSecondsPerDay = 86400;

// The relative-time texts; `localized` looks the three texts up in the string table.
std::string relativeTime(std::string_view time, StringUtils::TimePoint now, bool localized,
                         std::string_view dateFormat) {
    // The input must match the fixed format; a text that does not parse gives an empty result, not
    // a date.
    const auto moment = DateWithFormat::sharedManager(StringUtils::kRelativeTimeInputFormat)->parse(time);
    if (!moment) {
        return {};
    }
    const double age = std::chrono::duration<double>(now - *moment).count();
    auto text = [localized](std::string_view key) {
        return localized ? LocalizedString(key) : std::string(key);
    };
    // A moment after `now` has a negative age and lands here too, so small clock differences still
    // read as just now.
    if (age < kSecondsPerMinute) {
        return text("刚刚");
    }
    if (age < kSecondsPerHour) {
        // The cast drops the fraction: 119 seconds is 1 minute, and in the next step 7199 seconds
        // is 1 hour. From exactly 86400 seconds the date is shown.
        return std::to_string(static_cast<int>(age / kSecondsPerMinute)) + text("分钟前");
    }
    if (age < kSecondsPerDay) {
        return std::to_string(static_cast<int>(age / kSecondsPerHour)) + text("小时前");
    }
    return DateWithFormat::sharedManager(dateFormat)->format(*moment);
}

// The value of `key` in the section whose header ends at `headerEnd`, as valueForSection() reads it. The key
// is looked for within the section alone, so that reading every section of a text costs one pass over it.
std::string iniValueAfterHeader(std::string_view text, std::size_t headerEnd, std::string_view key) {
    constexpr auto npos = std::string_view::npos;
    if (headerEnd >= text.size()) {
        return {};
    }
    const std::size_t nextSection = text.find("\n[", headerEnd);
    // The leading line feed ties the key to the start of a line, so it is not found in the middle
    // of another key or a value.
    const std::string keyLine = "\n" + std::string(key);
    // A key line starting before the next header is all that can match.
    const std::string_view keyRange =
        nextSection == npos ? text : text.substr(0, nextSection + keyLine.size());
    std::size_t at = npos;
    std::size_t i = 0;
    for (std::size_t from = headerEnd;; from = at + 1) {
        at = keyRange.find(keyLine, from);
        // A match that begins at or after the next header belongs to another section. Without this
        // check a key missing here would borrow that section's value.
        if (at == npos || at >= nextSection) {
            return {};
        }
        i = at + keyLine.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
            ++i;
        }
        if (i >= text.size()) {
            return {};
        }
        // Anything but "=" after the blanks means a longer name: looking for "host" in
        // "hostName=x" stops at "N", and the search goes on from the next byte.
        if (text[i] == '=') {
            ++i;
            break;
        }
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    auto isLineEnd = [&text](std::size_t p) {
        return text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n';
    };
    // A key with nothing after "=" has an empty value, the same result as a missing key; callers
    // cannot tell the two apart.
    if (i >= text.size() || text[i] == '\0' || isLineEnd(i)) {
        return {};
    }
    const bool quoted = text[i] == '"';
    if (quoted) {
        ++i;
    }
    const std::size_t start = i;
    // Stops at CR LF, a NUL or the end of the text, and for a quoted value also at the closing
    // quote. Quotes keep leading and trailing blanks, and whatever follows the closing quote is
    // ignored.
    while (i < text.size() && !(quoted && text[i] == '"') && text[i] != '\0' && !isLineEnd(i)) {
        ++i;
    }
    std::string_view value = text.substr(start, i - start);
    // A CR that does not end a line still ends the value.
    return std::string(value.substr(0, value.find('\r')));
}

}  // namespace

// The first header that stands at the start of the text or right after a line feed decides. If
// that section lacks the key, later sections of the same name are not tried.
std::string StringUtils::valueForSection(std::string_view text, std::string_view section,
                                         std::string_view key) {
    constexpr auto npos = std::string_view::npos;
    if (section.empty() || key.empty()) {
        return {};
    }
    const std::string header = "[" + std::string(section) + "]";
    std::size_t headerAt = npos;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(header, from);
        if (at == npos) {
            return {};
        }
        if (at == 0 || text[at - 1] == '\n') {
            headerAt = at;
            break;
        }
        from = at + 1;
    }
    return iniValueAfterHeader(text, headerAt + header.size(), key);
}

// Gives one entry for each section name, with an empty value where the key is missing. An empty
// key gives an empty map.
std::unordered_map<std::string, std::string> StringUtils::valuesForKey(std::string_view text,
                                                                       std::string_view key) {
    constexpr auto npos = std::string_view::npos;
    std::unordered_map<std::string, std::string> values;
    if (key.empty()) {
        return values;
    }
    for (std::size_t line = 0; line < text.size();) {
        const std::size_t lineEnd = text.find('\n', line);
        const std::string_view lineText = text.substr(line, lineEnd == npos ? npos : lineEnd - line);
        const std::size_t close = lineText.starts_with('[') ? lineText.find(']') : npos;
        // The name needs at least one character, as valueForSection() also refuses an empty
        // section, so "[]" is passed over.
        if (close != npos && close > 1) {
            std::string name(lineText.substr(1, close - 1));
            // The first header of a name is the one valueForSection() finds.
            if (!values.contains(name)) {
                // The offset is counted in the whole text: `close` is relative to the line, and
                // one more steps past the bracket.
                values.emplace(std::move(name), iniValueAfterHeader(text, line + close + 1, key));
            }
        }
        if (lineEnd == npos) {
            break;
        }
        line = lineEnd + 1;
    }
    return values;
}

bool StringUtils::copyCString(std::string_view text, std::span<uint8_t> destination, TextEncoding encoding,
                              Error* error) {
    const auto encoded = TextCodec::encodeFitting(text, encoding, destination.size(), error);
    // Clearing comes before the result is checked, so a failure leaves zeros instead of old
    // content, and a short text is followed by zeros up to the end. The copy has no bound of its
    // own and relies on the encoder keeping to the size passed.
    std::fill(destination.begin(), destination.end(), uint8_t{0});
    if (!encoded) {
        return false;
    }
    std::copy(encoded->begin(), encoded->end(), destination.begin());
    return true;
}

// Chinese characters give their pinyin initial, in upper case; any other first character comes
// back unchanged, so "abc" gives "a" and not "A".
std::string StringUtils::firstLetter(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const std::string_view first = text.substr(0, decodeAt(text, 0).length);
    if (Tools::isValidateChinese(first)) {
        return firstCharactor(first).value_or(std::string());
    }
    return std::string(first);
}

// Romanises the text and joins the upper-cased first letter of every syllable. For 长江 a reading of
// "zhang jiang" is corrected to "chang jiang", giving "CJ". Only the first character is corrected;
// the same ideograph later in the text keeps its plain reading. Absent is returned for an empty
// text only.
std::optional<std::string> StringUtils::firstCharactor(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string latin = Transliterator::mandarinToLatin(trimWhiteSpace(text));
    // Judged on the text as passed: a name behind leading blanks keeps the plain reading.
    const char32_t first = decodeAt(text, 0).value;
    for (const FirstSyllable& entry : kFirstSyllables) {
        if (entry.character == first) {
            replaceLeadingLetters(latin, entry.letters, entry.syllable);
            break;
        }
    }
    std::string initials;
    for (std::size_t i = 0; i < latin.size();) {
        const std::size_t next = std::min(latin.find(' ', i), latin.size());
        // Two spaces in a row, or one at the start, make an empty word that adds nothing.
        if (next > i) {
            initials += upperCasedInitial(std::string_view(latin).substr(i, decodeAt(latin, i).length));
        }
        i = next + 1;
    }
    return initials;
}

bool StringUtils::isCharacterOrNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiAlnum);
}

// Stricter than isPureInt(): no sign and no blanks, ASCII digits alone.
bool StringUtils::isNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// True only if every character is in the range, so one digit or punctuation mark makes it false.
// An empty text is false, which the loop alone would let through as true.
bool StringUtils::isChinese(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = decodeAt(text, i);
        if (!isCommonIdeograph(cp.value)) {
            return false;
        }
        i += cp.length;
    }
    return true;
}

bool StringUtils::isIncludeChinese(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint cp = decodeAt(text, i);
        if (isCommonIdeograph(cp.value)) {
            return true;
        }
        i += cp.length;
    }
    return false;
}

// Checks the form without converting, so size is no limit. "5.", ".5" and " -1.5e3 " pass; ".",
// "1e", "inf" and "0x10" do not.
bool StringUtils::isPureFloat(std::string_view text) {
    std::size_t i = skipSign(text, skipWhiteSpace(text, 0));
    const std::size_t integerStart = i;
    i = skipDigits(text, i);
    bool anyDigit = i > integerStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = i + 1;
        const std::size_t fractionEnd = skipDigits(text, fractionStart);
        // A point needs a digit on at least one side. A lone "." is left unread, so no digit is
        // found and the text fails.
        if (anyDigit || fractionEnd > fractionStart) {
            anyDigit = true;
            i = fractionEnd;
        }
    }
    if (!anyDigit) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::size_t exponentStart = skipSign(text, i + 1);
        const std::size_t exponentEnd = skipDigits(text, exponentStart);
        // An "e" without digits is not part of the number, so it is left over and spoils the text.
        if (exponentEnd > exponentStart) {
            i = exponentEnd;
        }
    }
    return skipWhiteSpace(text, i) == text.size();
}

// Accepts one sign and blanks at either end, but does not check the range: a number too long for
// any integer type still passes.
bool StringUtils::isPureInt(std::string_view text) {
    const std::size_t start = skipSign(text, skipWhiteSpace(text, 0));
    const std::size_t end = skipDigits(text, start);
    return end > start && skipWhiteSpace(text, end) == text.size();
}

// Regroups an integer in threes after removing existing commas: "12,34567.89" becomes "1,234,567".
// Reading stops at the first character that is not a digit, so a fraction is dropped and not
// rounded, and a text without leading digits gives "0".
std::string StringUtils::stringBySeparatorForString(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(plain), [](char c) { return c != ','; });

    std::size_t i = skipWhiteSpace(plain, 0);
    const bool negative = i < plain.size() && plain[i] == '-';
    i = skipSign(plain, i);
    // Saturates like a 64-bit integer read of the text.
    constexpr uint64_t kLimit = std::numeric_limits<int64_t>::max();
    // The negative range reaches one further than the positive one, hence the extra 1.
    const uint64_t limit = negative ? kLimit + 1 : kLimit;
    uint64_t magnitude = 0;
    for (; i < plain.size() && isAsciiDigit(plain[i]); ++i) {
        const auto digit = static_cast<uint64_t>(plain[i] - '0');
        // Tests before multiplying so that the product cannot overflow. Once the limit is reached
        // it also exceeds the bound for the next digit, so the value stays there however many
        // digits follow.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    const std::string digits = std::to_string(magnitude);
    // No sign for zero, so "-0" becomes "0".
    std::string out = negative && magnitude != 0 ? "-" : "";
    for (std::size_t k = 0; k < digits.size(); ++k) {
        // A comma goes where the number of digits still to come is a multiple of three. With seven
        // digits that is at k = 1 and k = 4.
        if (k > 0 && (digits.size() - k) % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[k]);
    }
    return out;
}

std::optional<nlohmann::json> StringUtils::toDicFromString(std::string_view text) {
    return JsonValue::parse(text);
}

std::optional<std::string> StringUtils::toStringFromDic(const nlohmann::json& dictionary) {
    // Only objects and arrays are accepted. The number check comes first because dump() would
    // quietly write a non-finite number as null.
    if (!dictionary.is_structured() || hasNonFiniteNumber(dictionary)) {
        return std::nullopt;
    }
    try {
        return dictionary.dump(2);
    } catch (const nlohmann::json::exception&) {
        // A string that is not UTF-8.
        return std::nullopt;
    }
}

std::string StringUtils::formatTimeNEW(std::string_view time) {
    return formatTimeNEW(time, interfaceLanguage(), MarketClock::now());
}

std::string StringUtils::formatTimeNEW(std::string_view time, uint64_t lang, TimePoint now) {
    // Looks up the relative texts in the string table, while `lang` decides only the form of the
    // date used from one day on.
    return relativeTime(time, now, true, dateFormatForLanguage(lang));
}

std::string StringUtils::formatTime(std::string_view time, std::string_view pastOneDate) {
    return formatTime(time, pastOneDate, MarketClock::now());
}

std::string StringUtils::formatTime(std::string_view time, std::string_view pastOneDate, TimePoint now) {
    // The relative texts stay as written in the code whatever the language; `pastOneDate` is the
    // format for moments at least a day old.
    return relativeTime(time, now, false, pastOneDate);
}

std::string StringUtils::formatTime(std::string_view time) {
    return formatTime(time, dateFormatForLanguage(interfaceLanguage()));
}

std::string_view StringUtils::dateFormatForLanguage(uint64_t lang) {
    return lang == kLanguageEnglish ? "MM/dd/yyyy" : "yyyy-MM-dd";
}

uint64_t StringUtils::interfaceLanguage() {
    const std::string language = Bundle::preferredLanguage();
    if (language == "en") {
        return kLanguageEnglish;
    }
    // Names are compared exactly, and anything other than "en" and "zh-Hant" counts as simplified
    // Chinese.
    return language == "zh-Hant" ? kLanguageTraditionalChinese : kLanguageSimplifiedChinese;
}

// Fits `text` to the length of `model`, measured in UTF-16 units, by working on its left end; the
// content of `model` is not used. With model "000000" and fill "0", "700" becomes "000700" and
// "1234567" becomes "234567". An equal length leaves the text as it is.
std::string StringUtils::trimStringWithFormat(std::string_view text, std::string_view model,
                                              std::string_view fill) {
    const std::size_t have = utf16Length(text);
    const std::size_t want = utf16Length(model);
    if (have < want) {
        std::string out;
        out.reserve((want - have) * fill.size() + text.size());
        // Adds the whole of `fill` once for each missing unit, so the lengths match only if `fill`
        // is one unit long.
        for (std::size_t k = have; k < want; ++k) {
            out.append(fill);
        }
        out.append(text);
        return out;
    }
    // Drops whole characters from the left; a character of two UTF-16 units cannot be halved in UTF-8, so
    // one straddling the cut goes too.
    std::size_t dropped = 0;
    std::size_t at = 0;
    // If a pair starts the text and one unit must go, `dropped` jumps from 0 to 2 and the result
    // is one unit shorter than the model.
    while (dropped < have - want && at < text.size()) {
        const CodePoint cp = decodeAt(text, at);
        dropped += cp.value >= 0x10000 ? 2 : 1;
        at += cp.length;
    }
    return std::string(text.substr(at));
}

std::string StringUtils::C_UTF8String(std::string_view text) {
    return percentEscapeAllButAlnum(text);
}

std::string StringUtils::chinese_UTF8String(std::string_view text) {
    return Tools::encodedStringOfUrl(text);
}

}  // namespace kq
