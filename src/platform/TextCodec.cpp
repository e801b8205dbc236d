#include "platform/TextCodec.h"

#include <spdlog/fmt/fmt.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>

#include <array>
#include <memory>

namespace kq {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

constexpr size_t kEncodingCount = 5;

std::string_view nameOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::UTF8: return "UTF-8";
    case TextEncoding::GB18030: return "gb18030";
    case TextEncoding::EUC_CN: return "EUC-CN";
    case TextEncoding::Big5: return "Big5";
    case TextEncoding::Big5HKSCS: return "big5-hkscs:unicode3.0";
    }
    return "UTF-8";
}

// Converters are costly to open and not thread-safe, so each thread keeps one per encoding.
// The stop callbacks are what make invalid input an error instead of a substitution character.
UConverter* converterFor(TextEncoding encoding, Error* error) {
    thread_local std::array<ConverterPtr, kEncodingCount> cache;
    const auto index = static_cast<size_t>(encoding);
    if (index >= kEncodingCount) {
        setError(error, std::string(TextCodec::kErrorDomain), TextCodec::kErrorNoConverter,
                 "unknown encoding");
        return nullptr;
    }
    ConverterPtr& slot = cache[index];
    if (!slot) {
        UErrorCode status = U_ZERO_ERROR;
        ConverterPtr converter(ucnv_open(std::string(nameOf(encoding)).c_str(), &status));
        if (converter && U_SUCCESS(status)) {
            ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
            ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                                  &status);
        }
        if (!converter || U_FAILURE(status)) {
            setError(error, std::string(TextCodec::kErrorDomain), TextCodec::kErrorNoConverter,
                     fmt::format("no converter for {}: {}", nameOf(encoding), u_errorName(status)));
            return nullptr;
        }
        slot = std::move(converter);
    }
    ucnv_reset(slot.get());
    return slot.get();
}

bool isInvalidInput(UErrorCode status) {
    return status == U_ILLEGAL_CHAR_FOUND || status == U_TRUNCATED_CHAR_FOUND
           || status == U_ILLEGAL_ESCAPE_SEQUENCE || status == U_UNSUPPORTED_ESCAPE_SEQUENCE;
}

std::optional<std::u16string> toUtf16(ByteView bytes, TextEncoding encoding, Error* error) {
    std::u16string out;
    if (bytes.empty()) {
        return out;
    }
    UConverter* converter = converterFor(encoding, error);
    if (!converter) {
        return std::nullopt;
    }
    const char* const begin = reinterpret_cast<const char*>(bytes.data());
    const char* source = begin;
    const char* const sourceEnd = begin + bytes.size();
    // Each of our encodings yields at most one UTF-16 unit per input byte; the loop grows the
    // buffer anyway rather than trusting that.
    out.resize(bytes.size() + 4);
    size_t used = 0;
    UErrorCode status = U_ZERO_ERROR;
    for (;;) {
        UChar* target = out.data() + used;
        ucnv_toUnicode(converter, &target, out.data() + out.size(), &source, sourceEnd, nullptr, true,
                       &status);
        used = static_cast<size_t>(target - out.data());
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        status = U_ZERO_ERROR;
        out.resize(out.size() * 2);
    }
    if (U_FAILURE(status)) {
        char invalid[32];
        int8_t invalidLength = sizeof(invalid);
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(converter, invalid, &invalidLength, &ignored);
        if (U_FAILURE(ignored)) {
            invalidLength = 0;
        }
        const auto offset = static_cast<size_t>(source - begin) - static_cast<size_t>(invalidLength);
        std::string shown;
        for (int8_t i = 0; i < invalidLength; ++i) {
            shown += fmt::format("{}{:02x}", i ? " " : "", static_cast<uint8_t>(invalid[i]));
        }
        const bool invalidInput = isInvalidInput(status);
        setError(error, std::string(TextCodec::kErrorDomain),
                 invalidInput ? TextCodec::kErrorInvalidInput : TextCodec::kErrorUnmappable,
                 fmt::format("{} bytes [{}] at offset {} in {} text", invalidInput ? "invalid" : "unmappable",
                             shown, offset, nameOf(encoding)));
        return std::nullopt;
    }
    out.resize(used);
    return out;
}

std::optional<Bytes> fromUtf16(std::u16string_view text, TextEncoding encoding, Error* error) {
    Bytes out;
    if (text.empty()) {
        return out;
    }
    UConverter* converter = converterFor(encoding, error);
    if (!converter) {
        return std::nullopt;
    }
    const UChar* source = text.data();
    const UChar* const sourceEnd = text.data() + text.size();
    out.resize(text.size() * 2 + 8);
    size_t used = 0;
    UErrorCode status = U_ZERO_ERROR;
    for (;;) {
        char* const targetBegin = reinterpret_cast<char*>(out.data());
        char* target = targetBegin + used;
        ucnv_fromUnicode(converter, &target, targetBegin + out.size(), &source, sourceEnd, nullptr, true,
                         &status);
        used = static_cast<size_t>(target - targetBegin);
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        status = U_ZERO_ERROR;
        out.resize(out.size() * 2);
    }
    if (U_FAILURE(status)) {
        UChar invalid[4];
        int8_t invalidLength = 4;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidUChars(converter, invalid, &invalidLength, &ignored);
        UChar32 c = 0xFFFD;
        if (U_SUCCESS(ignored) && invalidLength > 0) {
            int32_t i = 0;
            U16_NEXT(invalid, i, invalidLength, c);
        }
        const bool invalidInput = isInvalidInput(status);
        setError(error, std::string(TextCodec::kErrorDomain),
                 invalidInput ? TextCodec::kErrorInvalidInput : TextCodec::kErrorUnmappable,
                 fmt::format("U+{:04X} cannot be written in {}", static_cast<uint32_t>(c), nameOf(encoding)));
        return std::nullopt;
    }
    out.resize(used);
    return out;
}

// EUC-CN is GB 2312 itself: ICU's converter of that name is IBM's table, which decodes codes the standard
// leaves unassigned (to private use) and bytes 0x80-0xA0. Its assigned codes are GB 18030's but for two
// characters, so GB 18030's converter does the work once the bytes are known to be GB 2312.
constexpr uint8_t kGb2312Assigned[] = {
#include "platform/Gb2312Assigned.inc"
};
constexpr char16_t kGb2312MiddleDot = u'\u30FB';      // A1A4; GB 18030 reads U+00B7 there
constexpr char16_t kGb2312HorizontalBar = u'\u2015';  // A1AA; GB 18030 reads U+2014 there
constexpr char16_t kGb18030MiddleDot = u'\u00B7';
constexpr char16_t kGb18030EmDash = u'\u2014';

bool isGb2312Pair(uint8_t lead, uint8_t trail) {
    if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) {
        return false;
    }
    const size_t index = static_cast<size_t>(lead - 0xA1) * 94 + static_cast<size_t>(trail - 0xA1);
    return (kGb2312Assigned[index / 8] >> (index % 8)) & 1;
}

// The offset of the first byte that is neither ASCII nor part of an assigned GB 2312 pair, if any.
std::optional<size_t> firstNonGb2312(ByteView bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] < 0x80) {
            continue;
        }
        if (i + 1 < bytes.size() && isGb2312Pair(bytes[i], bytes[i + 1])) {
            ++i;
            continue;
        }
        return i;
    }
    return std::nullopt;
}

std::optional<std::u16string> gb2312ToUtf16(ByteView bytes, Error* error) {
    if (const auto at = firstNonGb2312(bytes)) {
        const size_t length = *at + 1 < bytes.size() && bytes[*at] >= 0xA1 ? 2 : 1;
        std::string shown = fmt::format("{:02x}", bytes[*at]);
        if (length == 2) {
            shown += fmt::format(" {:02x}", bytes[*at + 1]);
        }
        setError(error, std::string(TextCodec::kErrorDomain), TextCodec::kErrorInvalidInput,
                 fmt::format("invalid bytes [{}] at offset {} in EUC-CN text", shown, *at));
        return std::nullopt;
    }
    auto text = toUtf16(bytes, TextEncoding::GB18030, error);
    if (text) {
        for (char16_t& c : *text) {
            if (c == kGb18030MiddleDot)
                c = kGb2312MiddleDot;
            else if (c == kGb18030EmDash)
                c = kGb2312HorizontalBar;
        }
    }
    return text;
}

void setUnmappable(Error* error, char32_t c, TextEncoding encoding) {
    setError(error, std::string(TextCodec::kErrorDomain), TextCodec::kErrorUnmappable,
             fmt::format("U+{:04X} cannot be written in {}", static_cast<uint32_t>(c), nameOf(encoding)));
}

std::optional<Bytes> utf16ToGb2312(std::u16string_view text, Error* error) {
    std::u16string mapped(text);
    for (char16_t& c : mapped) {
        if (c == kGb18030MiddleDot || c == kGb18030EmDash) {
            setUnmappable(error, c, TextEncoding::EUC_CN);
            return std::nullopt;
        }
        if (c == kGb2312MiddleDot)
            c = kGb18030MiddleDot;
        else if (c == kGb2312HorizontalBar)
            c = kGb18030EmDash;
    }
    auto bytes = fromUtf16(mapped, TextEncoding::GB18030, error);
    if (bytes && firstNonGb2312(*bytes)) {
        // Found by converting one character at a time, for the message.
        const auto length = static_cast<int32_t>(text.size());
        for (int32_t index = 0; index < length;) {
            const int32_t start = index;
            UChar32 c = 0;
            U16_NEXT(text.data(), index, length, c);
            const auto one = fromUtf16(std::u16string_view(mapped).substr(static_cast<size_t>(start),
                                                                          static_cast<size_t>(index - start)),
                                       TextEncoding::GB18030, nullptr);
            if (!one || firstNonGb2312(*one)) {
                setUnmappable(error, static_cast<char32_t>(c), TextEncoding::EUC_CN);
                break;
            }
        }
        return std::nullopt;
    }
    return bytes;
}

// The converters drop some characters before the error callback sees them (the default-ignorable ones:
// U+00AD, U+200B, U+FEFF ...) and write some private-use ones as codes that read back as others, so an
// encoding counts only once its bytes read back as the text.
std::optional<Bytes> encodeUtf16(std::u16string_view text, TextEncoding encoding, Error* error) {
    if (encoding == TextEncoding::EUC_CN) {
        return utf16ToGb2312(text, error);
    }
    auto bytes = fromUtf16(text, encoding, error);
    if (!bytes || encoding == TextEncoding::UTF8 || encoding == TextEncoding::GB18030) {
        return bytes;
    }
    const auto back = toUtf16(*bytes, encoding, nullptr);
    if (back && *back == text) {
        return bytes;
    }
    size_t same = 0;
    while (back && same < back->size() && same < text.size() && (*back)[same] == text[same]) {
        ++same;
    }
    // The first character that did not come back (its start, when the difference is in a low surrogate).
    if (same > 0 && same < text.size() && U16_IS_TRAIL(text[same]) && U16_IS_LEAD(text[same - 1])) {
        --same;
    }
    UChar32 c = 0xFFFD;
    if (same < text.size()) {
        auto at = static_cast<int32_t>(same);
        U16_NEXT(text.data(), at, static_cast<int32_t>(text.size()), c);
    }
    setUnmappable(error, static_cast<char32_t>(c), encoding);
    return std::nullopt;
}

std::optional<std::u16string> decodeToUtf16(ByteView bytes, TextEncoding encoding, Error* error) {
    return encoding == TextEncoding::EUC_CN ? gb2312ToUtf16(bytes, error) : toUtf16(bytes, encoding, error);
}

bool isAscii(ByteView bytes) {
    uint8_t any = 0;
    for (const uint8_t byte : bytes) {
        any |= byte;
    }
    return any < 0x80;
}

}  // namespace

std::string_view TextCodec::icuName(TextEncoding encoding) {
    return nameOf(encoding);
}

std::optional<Bytes> TextCodec::encode(std::string_view utf8, TextEncoding encoding, Error* error) {
    const auto utf16 = toUtf16(asBytes(utf8), TextEncoding::UTF8, error);
    if (!utf16) {
        return std::nullopt;
    }
    if (encoding == TextEncoding::UTF8) {
        return toBytes(utf8);
    }
    return encodeUtf16(*utf16, encoding, error);
}

std::optional<std::string> TextCodec::decode(ByteView bytes, TextEncoding encoding, Error* error) {
    // Codes, dates and most wire texts are plain ASCII, which every one of our encodings maps to itself; the
    // converters are for the rest.
    if (isAscii(bytes)) {
        return std::optional<std::string>(std::in_place, asText(bytes));
    }
    const auto utf16 = decodeToUtf16(bytes, encoding, error);
    if (!utf16) {
        return std::nullopt;
    }
    if (encoding == TextEncoding::UTF8) {
        return std::string(asText(bytes));
    }
    const auto utf8 = fromUtf16(*utf16, TextEncoding::UTF8, error);
    if (!utf8) {
        return std::nullopt;
    }
    return std::string(asText(*utf8));
}

std::optional<Bytes> TextCodec::encodeFitting(std::string_view utf8, TextEncoding encoding, size_t maxBytes,
                                              Error* error) {
    const auto utf16 = toUtf16(asBytes(utf8), TextEncoding::UTF8, error);
    if (!utf16) {
        return std::nullopt;
    }
    auto whole = encodeUtf16(*utf16, encoding, error);
    if (!whole || whole->size() <= maxBytes) {
        return whole;
    }
    // Too long: take whole characters one at a time until the next would cross the limit. Each
    // converts on its own, which is sound because none of our encodings carries shift state.
    Bytes out;
    out.reserve(maxBytes);
    const auto length = static_cast<int32_t>(utf16->size());
    int32_t index = 0;
    while (index < length) {
        const int32_t start = index;
        U16_FWD_1(utf16->data(), index, length);
        const std::u16string_view character(utf16->data() + start, static_cast<size_t>(index - start));
        const auto encoded = encodeUtf16(character, encoding, error);
        if (!encoded) {
            return std::nullopt;
        }
        if (out.size() + encoded->size() > maxBytes) {
            break;
        }
        out.insert(out.end(), encoded->begin(), encoded->end());
    }
    return out;
}

size_t TextCodec::gb18030CharLength(ByteView bytes) {
    if (bytes.empty()) {
        return 0;
    }
    const uint8_t first = bytes[0];
    if (first < 0x80) {
        return 1;
    }
    if (first == 0x80 || first == 0xFF || bytes.size() < 2) {
        return 0;
    }
    const uint8_t second = bytes[1];
    if ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE)) {
        return 2;
    }
    if (second >= 0x30 && second <= 0x39 && bytes.size() >= 4 && bytes[2] >= 0x81 && bytes[2] <= 0xFE
        && bytes[3] >= 0x30 && bytes[3] <= 0x39) {
        return 4;
    }
    return 0;
}

}  // namespace kq
