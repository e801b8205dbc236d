#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ByteWriter.h"
#include "platform/TextCodec.h"

namespace kq {

// The fixed-width text fields of the log-in and account records: the text's bytes in the field's encoding,
// then zeros to the end of the field. The servers cut a longer text at the field's width, byte for byte, and
// so do we:
// a text that fills the field has no terminator.
class FixedTextField {
public:
    // Exactly `width` bytes. An absent or empty text, or one that cannot be converted, leaves the field zero
    // so that the fields after it keep their offsets.
    static void write(ByteWriter& writer, const std::optional<std::string>& text, size_t width,
                      TextEncoding encoding = TextEncoding::UTF8);
    // The text up to the first zero byte of `field` (all of it when there is none); nothing when those bytes
    // are not valid in `encoding`.
    static std::optional<std::string> read(ByteView field, TextEncoding encoding = TextEncoding::UTF8);
};

}  // namespace kq
