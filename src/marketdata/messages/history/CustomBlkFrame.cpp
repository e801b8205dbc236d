/*
 * Frames custom-block messages and converts between a code list and its comma-separated text.
 */
#include "marketdata/messages/history/CustomBlkFrame.h"

#include "platform/ByteWriter.h"

#include <algorithm>
#include <limits>

namespace kq {

Bytes CustomBlkFrame::frame(int16_t type, int32_t session, std::string_view passport, ByteView body) {
    ByteWriter writer(kHeadSize + body.size());
    // The length counts the head as well as the body, so an empty body still gives kHeadSize.
    writer.writeInt32(static_cast<int32_t>(kHeadSize + body.size()));
    writer.writeInt16(type);
    writer.writeInt32(session);
    // Text that is not UTF-8 leaves the field zero, which the server reads as no passport.
    writer.writeFixedText(passport, kPassportWidth, TextEncoding::UTF8);
    writer.writeBytes(body);
    return writer.take();
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and empty text gives one empty code, not an
// empty list.
std::vector<std::string> CustomBlkFrame::splitCodes(std::string_view text) {
    std::vector<std::string> codes;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            codes.emplace_back(text.substr(start));
            return codes;
        }
        codes.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

// An empty list and a list of one empty code both give empty text, so splitCodes cannot tell them
// apart afterwards.
std::string CustomBlkFrame::joinCodes(const std::vector<std::string>& codes) {
    std::string text;
    for (size_t i = 0; i < codes.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += codes[i];
    }
    return text;
}

}  // namespace kq
