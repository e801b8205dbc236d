/*
 * Every path of write() emits the full width, so read() needs only the first zero byte to find
 * where the text ends.
 */
#include "marketdata/transport/FixedTextField.h"

#include <algorithm>

namespace kq {

void FixedTextField::write(ByteWriter& writer, const std::optional<std::string>& text, size_t width,
                           TextEncoding encoding) {
    if (!text || text->empty()) {
        writer.writeZeros(width);
        return;
    }
    const auto bytes = TextCodec::encode(*text, encoding);
    if (!bytes) {
        writer.writeZeros(width);
        return;
    }
    writer.writeFixedBytes(*bytes, width);
}

std::optional<std::string> FixedTextField::read(ByteView field, TextEncoding encoding) {
    // The bytes 41 42 00 00 put `end` 2 bytes in, so "AB" is decoded.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return TextCodec::decode(field.first(static_cast<size_t>(end - field.begin())), encoding);
}

}  // namespace kq
