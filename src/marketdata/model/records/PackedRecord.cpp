/*
 * Pads short records with zeros and decodes text from fixed-width fields. For text, textLength()
 * picks the bytes to keep, either up to the first zero or, in a full field, up to the last whole
 * character, and fixedText() passes only those to the decoder.
 */
#include "marketdata/model/records/PackedRecord.h"

#include <algorithm>
#include <cstdint>

namespace kq {

namespace {

bool isUtf8Continuation(uint8_t byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Bytes that cannot start a multi-byte character, such as a stray continuation byte or 0xC0, count
// as length 1, so the scan always moves on.
size_t utf8SequenceLength(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

}  // namespace

Bytes PackedRecord::zeroFilled(ByteView data, size_t size) {
    Bytes buffer(size, 0);
    // The smaller of the two sizes bounds the copy: extra input is ignored and missing input keeps
    // its zeros.
    std::copy_n(data.begin(), std::min(size, data.size()), buffer.begin());
    return buffer;
}

std::optional<std::string> PackedRecord::fixedText(ByteView field, TextEncoding encoding) {
    return TextCodec::decode(field.first(textLength(field, encoding)), encoding);
}

size_t PackedRecord::textLength(ByteView field, TextEncoding encoding) {
    const auto zero = std::find(field.begin(), field.end(), uint8_t{0});
    // Text ended by a zero is not trimmed; an incomplete character before the zero reaches the
    // decoder as it is.
    if (zero != field.end()) {
        return static_cast<size_t>(zero - field.begin());
    }
    return wholeCharacterLength(field, encoding);
}

// Walks from the start because in the double-byte encodings a second byte can also have a lead
// byte's value, so the last byte alone does not show whether a character was cut.
size_t PackedRecord::wholeCharacterLength(ByteView text, TextEncoding encoding) {
    const size_t size = text.size();
    size_t position = 0;
    while (position < size) {
        const uint8_t lead = text[position];
        const size_t left = size - position;
        size_t length = 1;
        switch (encoding) {
        case TextEncoding::UTF8:
            length = utf8SequenceLength(lead);
            if (length > left) {
                // Bytes 41 E4 B8 AD E6 give 4: the final E6 needs three bytes and has one. If a
                // wrong byte follows the lead, the full size is returned and the decoder sees the
                // malformed text.
                const bool allContinuations =
                    std::all_of(text.begin() + static_cast<std::ptrdiff_t>(position) + 1, text.end(),
                                isUtf8Continuation);
                return allContinuations ? position : size;
            }
            break;
        case TextEncoding::GB18030:
            if (lead >= 0x81 && lead <= 0xFE) {
                if (left == 1) {
                    return position;
                }
                const uint8_t second = text[position + 1];
                // In GB18030 a second byte from 0x30 to 0x39 marks a four-byte character; any
                // other is taken as two bytes.
                length = (second >= 0x30 && second <= 0x39) ? 4 : 2;
                if (length > left) {
                    // A cut four-byte form: its third byte, when present, lies in the lead range.
                    const uint8_t third = left < 3 ? uint8_t{0x81} : text[position + 2];
                    return third >= 0x81 && third <= 0xFE ? position : size;
                }
            }
            break;
        case TextEncoding::Big5:
        case TextEncoding::Big5HKSCS:
            if (lead >= 0x81 && lead <= 0xFE) {
                if (left == 1) {
                    return position;
                }
                length = 2;
            }
            break;
        case TextEncoding::EUC_CN:
            if (lead >= 0xA1 && lead <= 0xFE) {
                if (left == 1) {
                    return position;
                }
                length = 2;
            }
            break;
        }
        position += length;
    }
    return size;
}

}  // namespace kq
