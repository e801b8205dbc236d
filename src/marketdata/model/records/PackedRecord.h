#pragma once

#include "platform/Bytes.h"
#include "platform/TextCodec.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kq {

// Shared reading rules of the packed little-endian records that the market-data replies and the reference
// files carry. Stateless; any thread.
class PackedRecord {
public:
    // The first `size` bytes of `data` in a buffer of exactly `size` bytes, zeros where `data` runs short:
    // the `objectWithData` factories read from this, so short data yields zero fields instead of a refusal.
    static Bytes zeroFilled(ByteView data, size_t size);

    // The text of a fixed-width field: it ends at the first zero byte or at the field's end. When it fills
    // the field, a multi-byte character that the field's end cut in half is left out, so a name cut to its
    // field keeps its whole characters instead of failing to decode. Nothing when the rest is not valid in
    // `encoding`.
    static std::optional<std::string> fixedText(ByteView field, TextEncoding encoding);

    // How many bytes of `field` fixedText() decodes.
    static size_t textLength(ByteView field, TextEncoding encoding);

private:
    // Length of the longest prefix of `text` that ends on a character boundary; a malformed byte counts as a
    // character of its own (the decoder rejects it later), only an incomplete final character is dropped.
    static size_t wholeCharacterLength(ByteView text, TextEncoding encoding);
};

}  // namespace kq
