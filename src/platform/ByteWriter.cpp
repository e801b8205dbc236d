/*
 * Writes fields of exactly the given width, filling with zeros whatever the bytes or converted
 * text leave over.
 */
#include "platform/ByteWriter.h"

#include <algorithm>

namespace kq {

void ByteWriter::writeFixedBytes(ByteView bytes, size_t width) {
    const size_t taken = std::min(bytes.size(), width);
    writeBytes(bytes.first(taken));
    writeZeros(width - taken);
}

bool ByteWriter::writeFixedText(std::string_view text, size_t width, TextEncoding encoding, Error* error) {
    // The width is applied during conversion because the cut in writeFixedBytes() could split a
    // character.
    const auto encoded = TextCodec::encodeFitting(text, encoding, width, error);
    if (!encoded) {
        writeZeros(width);
        return false;
    }
    writeFixedBytes(*encoded, width);
    return true;
}

}  // namespace kq
