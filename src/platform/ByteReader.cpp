/*
 * Reads the variable-width fields, checking the failure flag and the bytes left before the
 * position moves. Text is cut at its first zero byte, then decoded. Shortages go through
 * failPastEnd(), so the first error survives later reads.
 */
#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

namespace kq {

std::string ByteReader::readFixedText(size_t width, TextEncoding encoding) {
    if (m_failed || remaining() < width) {
        failPastEnd(width);
        return {};
    }
    const ByteView field = m_data.subspan(m_position, width);
    // A field of width 4 holding 'A', 'B', 0, 0 decodes as "AB" yet consumes all four bytes.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    Error error;
    auto text = TextCodec::decode(field.first(static_cast<size_t>(end - field.begin())), encoding, &error);
    if (!text) {
        // The position has not moved yet, so the message gives the field's start and the failed
        // reader stays there.
        fail(kErrorBadText, fmt::format("text field of {} bytes at offset {}: {}", width, m_position,
                                        error.description));
        return {};
    }
    m_position += width;
    return std::move(*text);
}

std::optional<std::string> ByteReader::readOptionalFixedText(size_t width, TextEncoding encoding) {
    // Consumed before decoding, so undecodable text still leaves the reader at the next field.
    const ByteView field = readView(width);
    if (m_failed) {
        return std::nullopt;
    }
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return TextCodec::decode(field.first(static_cast<size_t>(end - field.begin())), encoding);
}

Bytes ByteReader::readBytes(size_t count) {
    const ByteView view = readView(count);
    return Bytes(view.begin(), view.end());
}

ByteView ByteReader::readView(size_t count) {
    if (m_failed || remaining() < count) {
        failPastEnd(count);
        return {};
    }
    const ByteView view = m_data.subspan(m_position, count);
    m_position += count;
    return view;
}

bool ByteReader::skip(size_t count) {
    if (m_failed || remaining() < count) {
        failPastEnd(count);
        return false;
    }
    m_position += count;
    return true;
}

void ByteReader::failPastEnd(size_t wanted) {
    // Reads on an already failed reader also land here and must not overwrite its error.
    if (!m_failed) {
        fail(kErrorPastEnd,
             fmt::format("{} bytes wanted at offset {}, {} left", wanted, m_position, remaining()));
    }
}

void ByteReader::fail(long long code, std::string description) {
    m_failed = true;
    m_error = Error{std::string(kErrorDomain), code, std::move(description)};
}

}  // namespace kq
