/*
 * Reads a combo series from its fixed record and orders such items by a key derived from the code.
 * The key is built by splitting the code into legs and rotating each, then kept for later
 * comparisons.
 */
#include "marketdata/messages/quote/ComboSeriesItemCode.h"

#include "platform/ByteReader.h"
#include "platform/TextCodec.h"

#include <string_view>
#include <vector>

namespace kq {

namespace {

// The leg with its last character (a whole UTF-8 sequence) in front.
std::string lastCharacterFirst(std::string_view leg) {
    // Without this test, size() - 1 would wrap round on an empty leg.
    if (leg.empty()) {
        return {};
    }
    size_t start = leg.size() - 1;
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence, so this steps back to its first byte.
    while (start > 0 && (static_cast<uint8_t>(leg[start]) & 0xc0) == 0x80) {
        --start;
    }
    std::string moved(leg.substr(start));
    moved.append(leg.substr(0, start));
    return moved;
}

// The texts between "/" separators, empty ones included.
std::vector<std::string_view> splitAtSlash(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/', from)) {
        parts.push_back(text.substr(from, slash - from));
        from = slash + 1;
    }
    // The rest after the last slash is added even when empty, so the result has at least one part.
    parts.push_back(text.substr(from));
    return parts;
}

}  // namespace

std::shared_ptr<ComboSeriesItemCode> ComboSeriesItemCode::objectWithCSITEM_CODE(ByteView record) {
    if (record.size() < kRecordSize) {
        return nullptr;
    }
    ByteReader reader(record.first(kRecordSize));
    auto item = std::make_shared<ComboSeriesItemCode>();
    item->m_itemCode =
        reader.readOptionalFixedText(kItemCodeSize - 1, TextEncoding::UTF8).value_or(std::string());
    // Passes over the terminator byte at 39, so the product is read from 40.
    reader.skip(1);
    item->m_corrItemCode =
        reader.readOptionalFixedText(kCorrItemCodeSize - 1, TextEncoding::UTF8).value_or(std::string());
    return item;
}

std::string ComboSeriesItemCode::sortCode() const {
    if (m_sortCode) {
        return *m_sortCode;
    }
    const auto legs = splitAtSlash(m_itemCode);
    if (legs.size() < 2) {
        return {};
    }
    // "HSIF4/HSIG4" gives "4HSIF/4HSIG". Further legs are ignored.
    m_sortCode = lastCharacterFirst(legs[0]) + "/" + lastCharacterFirst(legs[1]);
    return *m_sortCode;
}

int ComboSeriesItemCode::compare(const ComboSeriesItemCode& other) const {
    const int order = sortCode().compare(other.sortCode());
    // string::compare promises only a sign, so the result is brought down to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace kq
