#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The legacy encodings that servers and files still use. Big5HKSCS is the 1999 edition, whose
// extension characters map to the Private Use Area, because that is what the quote servers send.
enum class TextEncoding { UTF8, GB18030, EUC_CN, Big5, Big5HKSCS };

// Conversion between our UTF-8 strings and the legacy encodings, over ICU. Nothing is ever
// replaced silently: a byte sequence that is not valid in the source encoding, or a character the
// target encoding cannot hold, fails the whole conversion and says where.
class TextCodec {
public:
    static constexpr std::string_view kErrorDomain = "kq.TextCodec";
    // Error codes; for other failures the code is ICU's UErrorCode.
    static constexpr long long kErrorInvalidInput = 1;   // malformed bytes or malformed UTF-8
    static constexpr long long kErrorUnmappable = 2;     // valid, but no counterpart in the target
    static constexpr long long kErrorNoConverter = 3;

    // The ICU converter name of an encoding ("gb18030", "EUC-CN", "Big5", "big5-hkscs:unicode3.0").
    static std::string_view icuName(TextEncoding encoding);

    // UTF-8 → bytes in `encoding`.
    static std::optional<Bytes> encode(std::string_view utf8, TextEncoding encoding, Error* error = nullptr);

    // Bytes in `encoding` → UTF-8. A zero byte is an ordinary character here; fixed fields cut at
    // the first zero before decoding (ByteReader does).
    static std::optional<std::string> decode(ByteView bytes, TextEncoding encoding, Error* error = nullptr);

    // Like encode(), but keeps only as many whole characters as fit in `maxBytes`: a character whose
    // bytes would cross the limit is dropped with everything after it, never cut in half.
    static std::optional<Bytes> encodeFitting(std::string_view utf8, TextEncoding encoding, size_t maxBytes,
                                              Error* error = nullptr);

    // Byte length (1, 2 or 4) of the GB 18030 character that starts `bytes`, by the structure of the
    // encoding alone; 0 when the bytes there cannot start a character or it is cut short.
    static size_t gb18030CharLength(ByteView bytes);
};

}  // namespace kq
