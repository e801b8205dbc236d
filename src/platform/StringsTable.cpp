#include "platform/StringsTable.h"

#include "platform/AtomicFile.h"
#include "platform/HexDigit.h"
#include "platform/Log.h"

#include <cstdint>
#include <optional>

namespace kq {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = kReplacement;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string utf16ToUtf8(ByteView bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&](std::size_t i) -> char16_t {
        const uint8_t a = bytes[2 * i];
        const uint8_t b = bytes[2 * i + 1];
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units) {
            const char16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, unit);
    }
    return out;
}

std::string decodeText(ByteView bytes) {
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        return std::string(asText(bytes.subspan(3)));
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        return utf16ToUtf8(bytes.subspan(2), false);
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        return utf16ToUtf8(bytes.subspan(2), true);
    }
    return std::string(asText(bytes));
}

bool isBareChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-' || c == '/' || c == ':' || c == '$';
}

class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    // Fills `entries` until the end or the first error; returns the error text, empty on success.
    std::string run(std::map<std::string, std::string, std::less<>>& entries) {
        for (;;) {
            if (!skipTrivia()) {
                return "unterminated comment";
            }
            if (atEnd()) {
                return {};
            }
            std::string key;
            std::string value;
            if (!readToken(key)) {
                return m_problem;
            }
            if (!skipTrivia()) {
                return "unterminated comment";
            }
            if (peek() == ';') {
                // `"key";` stands for an entry whose value is its key.
                ++m_pos;
                entries.insert_or_assign(key, key);
                continue;
            }
            if (peek() != '=') {
                return "expected '=' after key \"" + key + "\"";
            }
            ++m_pos;
            if (!skipTrivia()) {
                return "unterminated comment";
            }
            if (!readToken(value)) {
                return m_problem;
            }
            if (!skipTrivia()) {
                return "unterminated comment";
            }
            if (peek() != ';') {
                return "expected ';' after the value of \"" + key + "\"";
            }
            ++m_pos;
            entries.insert_or_assign(std::move(key), std::move(value));
        }
    }

    int line() const { return m_line; }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek(std::size_t ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    void advance() {
        if (m_text[m_pos] == '\n') {
            ++m_line;
        }
        ++m_pos;
    }

    // False on an unterminated block comment.
    bool skipTrivia() {
        while (!atEnd()) {
            const char c = peek();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                advance();
            } else if (c == '/' && peek(1) == '/') {
                while (!atEnd() && peek() != '\n') {
                    advance();
                }
            } else if (c == '/' && peek(1) == '*') {
                m_pos += 2;
                while (!atEnd() && !(peek() == '*' && peek(1) == '/')) {
                    advance();
                }
                if (atEnd()) {
                    return false;
                }
                m_pos += 2;
            } else {
                break;
            }
        }
        return true;
    }

    bool fail(std::string problem) {
        m_problem = std::move(problem);
        return false;
    }

    bool readToken(std::string& out) {
        if (peek() == '"') {
            ++m_pos;
            return readQuoted(out);
        }
        if (!isBareChar(peek())) {
            return fail(atEnd() ? std::string("unexpected end of table")
                                : std::string("unexpected character '") + peek() + "'");
        }
        while (!atEnd() && isBareChar(peek())) {
            out += peek();
            ++m_pos;
        }
        return true;
    }

    // Four hex digits after \u, or nothing.
    std::optional<char32_t> readHex4() {
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigitValue(peek());
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<char32_t>(digit);
            ++m_pos;
        }
        return value;
    }

    bool readQuoted(std::string& out) {
        for (;;) {
            if (atEnd()) {
                return fail("unterminated string");
            }
            const char c = peek();
            if (c == '"') {
                ++m_pos;
                return true;
            }
            if (c != '\\') {
                out += c;
                advance();
                continue;
            }
            ++m_pos;
            if (atEnd()) {
                return fail("unterminated string");
            }
            const char e = peek();
            ++m_pos;
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case 'u':
            case 'U': {
                auto unit = readHex4();
                if (!unit) {
                    return fail("bad \\u escape");
                }
                char32_t code = *unit;
                const bool escapeFollows = peek() == '\\' && (peek(1) == 'u' || peek(1) == 'U');
                if (code >= 0xD800 && code <= 0xDBFF && escapeFollows) {
                    const std::size_t mark = m_pos;
                    m_pos += 2;
                    auto low = readHex4();
                    if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
                        code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                    } else {
                        m_pos = mark;  // a lone high surrogate; the next escape stands on its own
                    }
                }
                appendUtf8(out, code);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    char32_t code = static_cast<char32_t>(e - '0');
                    for (int i = 0; i < 2 && peek() >= '0' && peek() <= '7'; ++i) {
                        code = code * 8 + static_cast<char32_t>(peek() - '0');
                        ++m_pos;
                    }
                    appendUtf8(out, code);
                } else {
                    // \" \\ \' and any other escaped character stand for themselves.
                    if (e == '\n') {
                        ++m_line;
                    }
                    out += e;
                }
                break;
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    std::string m_problem;
};

}  // namespace

StringsTable StringsTable::parse(ByteView bytes, std::string_view name, Error* error) {
    const std::string text = decodeText(bytes);
    StringsTable table;
    Parser parser(text);
    const std::string problem = parser.run(table.m_entries);
    if (!problem.empty()) {
        KQ_LOG_WARN("string table {} line {}: {}; keeping the {} entries before it", name, parser.line(),
                    problem, table.m_entries.size());
        setError(error, std::string(kErrorDomain), kSyntax,
                 std::string(name) + " line " + std::to_string(parser.line()) + ": " + problem);
    }
    return table;
}

std::optional<StringsTable> StringsTable::load(const std::filesystem::path& path, Error* error) {
    Error readError;
    const auto bytes = AtomicFile::readAll(path, &readError);
    if (!bytes) {
        setError(error, std::string(kErrorDomain), kUnreadable, readError.description);
        return std::nullopt;
    }
    return parse(*bytes, path.string(), error);
}

const std::string* StringsTable::find(std::string_view key) const {
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

}  // namespace kq
