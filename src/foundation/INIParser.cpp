/*
 * Reads INI text in two steps: parse() cuts the file into trimmed pieces, and parseLine() routes
 * each by its first byte to parseSection() or parseAssignment(). The current section carries state
 * between lines, so a section line has to come before its assignments. Section names and keys are
 * decoded from GB 18030 and upper-cased before they serve as map keys, and get() upper-cases its
 * arguments through the same function, so a change to that mapping affects both sides.
 */
#include "foundation/INIParser.h"

#include "platform/TextCodec.h"
#include "platform/Transliterator.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

namespace kq {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The C locale's isspace: bytes 128 to 255 never count, whatever the encoding of the file.
bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The reader works on C strings: anything after a zero byte is not part of the line.
std::string_view untilZero(std::string_view text) {
    const auto zero = text.find('\0');
    return zero == std::string_view::npos ? text : text.substr(0, zero);
}

std::optional<std::string> decodeGB18030(std::string_view bytes) {
    return TextCodec::decode(asBytes(bytes), TextEncoding::GB18030);
}

// Lets unique_ptr close the stream on every return from parse() once it is open, including the
// early one after a failing line.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string_view INIParser::rtrim(std::string_view text) {
    while (!text.empty() && isAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    // Only whitespace outside the quote is gone by now: for x, space, quote, space, the last space
    // and the quote go, and the space after x stays.
    if (!text.empty() && text.back() == '"') {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view INIParser::ltrim(std::string_view text) {
    // The mark is not whitespace, so the loop below would stop at it; left in place it would hide
    // a "[" or ";" from parseLine().
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty() && isAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    if (!text.empty() && text.front() == '"') {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view INIParser::trim(std::string_view text) {
    return ltrim(rtrim(text));
}

std::string INIParser::upperCased(std::string_view text) {
    bool ascii = true;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        // Full mapping at the root locale: "ß" becomes "SS" and Turkish rules never apply.
        if (auto upper = Transliterator::transform("Any-Upper", text)) {
            return std::move(*upper);
        }
    }
    // Reached for plain ASCII and when the transform yields nothing; only a to z change here, and
    // bytes of other characters stay as they are.
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

int32_t INIParser::parse(const std::string& path) {
    std::error_code ec;
    // On some platforms fopen() succeeds on a directory and only the read fails, which would end
    // the loop below with kStatusOK.
    if (std::filesystem::is_directory(path, ec)) {
        return kStatusCannotOpen;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return kStatusCannotOpen;
    }
    std::array<char, kMaxPieceLength + 2> buffer{};
    // fgets() keeps one byte for the terminator, so it reads at most 4,094. A 5,000-byte line
    // gives a second piece that is trimmed and classified afresh, even if the first began with
    // ";".
    while (std::fgets(buffer.data(), static_cast<int>(kMaxPieceLength + 1), file.get())) {
        const std::string_view piece = trim(std::string_view(buffer.data(), std::strlen(buffer.data())));
        if (piece.empty()) {
            continue;
        }
        const int32_t status = parseLine(piece);
        if (status != kStatusOK) {
            return status;
        }
    }
    return kStatusOK;
}

int32_t INIParser::parseLine(std::string_view line) {
    line = untilZero(line);
    if (line.starts_with(';')) {
        return kStatusOK;
    }
    if (line.starts_with('[')) {
        return parseSection(line);
    }
    return parseAssignment(line);
}

int32_t INIParser::parseSection(std::string_view line) {
    line = untilZero(line);
    const auto close = line.find(']');
    if (close == std::string_view::npos || close == 0) {
        return kStatusBadSection;
    }
    // Spaces inside the brackets belong to the name: servers look sections up exactly as they wrote them.
    auto name = decodeGB18030(line.substr(1, close - 1));
    // Unlike a garbled assignment this ends the parse: going on would put the following
    // assignments into the previous section.
    if (!name) {
        return kStatusBadSection;
    }
    auto section = std::make_shared<INISection>(std::move(*name));
    m_sections[upperCased(section->sname())] = section;
    // The move comes last because it empties the pointer that the map entry is copied from.
    m_csection = std::move(section);
    return kStatusOK;
}

int32_t INIParser::parseAssignment(std::string_view line) {
    line = untilZero(line);
    if (!m_csection) {
        return kStatusNoSection;
    }
    // The first "=" wins wherever it stands, so a=b=c gives key a and value b=c. Searching
    // undecoded bytes works because "=", tab and space never occur inside a multi-byte GB 18030
    // character.
    auto separator = line.find('=');
    if (separator == std::string_view::npos) {
        separator = line.find('\t');
    }
    if (separator == std::string_view::npos) {
        separator = line.find(' ');
    }
    if (separator == std::string_view::npos) {
        return kStatusNoSeparator;
    }
    // Quotes around both sides go in two rounds: "a"="b" arrives from parse() as a"="b, and
    // trimming each half removes the inner pair.
    auto key = decodeGB18030(trim(line.substr(0, separator)));
    auto value = decodeGB18030(trim(line.substr(separator + 1)));
    if (!key || !value) {
        // One garbled line in a downloaded file must not cost the rest of it.
        return kStatusOK;
    }
    m_csection->insert(upperCased(*key), std::move(*value));
    return kStatusOK;
}

std::shared_ptr<INISection> INIParser::getSection(std::string_view name) const {
    const auto it = m_sections.find(upperCased(name));
    return it == m_sections.end() ? nullptr : it->second;
}

std::optional<std::string> INIParser::get(std::string_view key, std::string_view section) const {
    const auto found = getSection(section);
    if (!found) {
        return std::nullopt;
    }
    return found->retrieve(upperCased(key));
}

bool INIParser::exists(std::string_view key, std::string_view section) const {
    return get(key, section).has_value();
}

int32_t INIParser::getInt(std::string_view key, std::string_view section) const {
    const auto value = get(key, section);
    if (!value) {
        return 0;
    }
    std::string_view text = *value;
    while (!text.empty() && isAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulate toward the sign so that INT32_MIN itself is reachable; stop accumulating once clamped.
    int64_t result = 0;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        const int digit = c - '0';
        // The range check after each digit keeps result within 32 bits, so the next multiplication
        // by ten cannot overflow 64. For -2147483648 the last step is -2147483640 - 8, exactly
        // kMin, which is not clamped.
        result = negative ? result * 10 - digit : result * 10 + digit;
        if (result > kMax) {
            return static_cast<int32_t>(kMax);
        }
        if (result < kMin) {
            return static_cast<int32_t>(kMin);
        }
    }
    return static_cast<int32_t>(result);
}

bool INIParser::getBool(std::string_view key, std::string_view section) const {
    const auto value = get(key, section);
    // front() on an empty string is undefined, so a key with an empty value answers false here
    // although exists() reports it.
    if (!value || value->empty()) {
        return false;
    }
    const char first = value->front();
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' || (first >= '0' && first <= '9');
}

}  // namespace kq
