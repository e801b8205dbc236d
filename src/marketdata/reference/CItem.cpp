/*
 * Keeps one 256-byte record as raw bytes and decodes a field each time an accessor asks for it;
 * nothing is parsed or cached when readData() copies the record in. The numeric accessors read
 * from their offsets, and the short text fields go through asciiField(). SetStyle() writes into
 * the same bytes, so later accessor calls and getItem() show the change. readData() returns
 * nothing: getDataBufSize() tells whether the last call took a record.
 */
#include "marketdata/reference/CItem.h"

#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/reference/ReferenceFile.h"

#include <algorithm>

namespace kq {

namespace {

// Byte positions from the start of the record. The last field, a 4-byte float at 246, ends at 250,
// inside the 256 bytes.
constexpr size_t kCodeOffset = 0;
constexpr size_t kCodeBytes = 7;
constexpr size_t kAliasOffset = 8;
constexpr size_t kLang1Offset = 18;
constexpr size_t kLang2Offset = 50;
constexpr size_t kNameWidth = 30;
constexpr size_t kExchangeCodeOffset = 128;
constexpr size_t kMarketTypeOffset = 130;
constexpr size_t kSecurityTypeOffset = 131;
constexpr size_t kSubType1Offset = 132;
constexpr size_t kSubType2Offset = 133;
constexpr size_t kClassifyOffset = 134;
constexpr size_t kBusinessTypeOffset = 138;
constexpr size_t kSessionCountOffset = 144;
// Ten pairs of 4 bytes fill 145 to 184, right up to the price type at 185, so kMaxSessions cannot
// grow without running into that field.
constexpr size_t kSessionsOffset = 145;
constexpr size_t kPriceTypeOffset = 185;
constexpr size_t kPriceFractionOffset = 187;
constexpr size_t kSpreadTableOffset = 188;
constexpr size_t kPinYinOffset = 192;
constexpr size_t kCashItemOffset = 224;
constexpr size_t kKeepLongOffset = 240;
constexpr size_t kListingDateOffset = 242;
constexpr size_t kSubscripPrice2Offset = 246;

}  // namespace

void CItem::readData(ByteView buffer, int64_t position) {
    m_size = kSize;
    // Strictly before the end: the last record of a file is only taken when something follows it.
    if (position >= 0 && static_cast<uint64_t>(position) + kSize < buffer.size()) {
        std::copy_n(buffer.begin() + position, kSize, m_item.begin());
        // Only bytes 0-6 of the code count.
        m_item[kCodeOffset + kCodeBytes] = 0;
    } else {
        // The accessors go on answering from the earlier record, so check the size before using
        // them.
        m_size = 0;
    }
}

std::string CItem::stockCode() const {
    std::string code = asciiField(kCodeOffset, kCodeBytes);
    if (const size_t space = code.find(' '); space != std::string::npos) {
        code.resize(space);
    }
    // An empty or undecodable code field gives the bare "E", never an empty string.
    return "E" + std::string(ReferenceFile::trim(code));
}

bool CItem::GetStyle(int32_t style) const {
    // Also keeps the shift below in range, since a negative count would be undefined. With bits
    // 0x0002, style 1 is true and style 0 is false.
    if (style != 0 && style != 1) {
        return false;
    }
    return (keepLongData() >> style) & 1;
}

void CItem::SetStyle(int32_t style, bool value) {
    if (style != 0 && style != 1) {
        return;
    }
    uint16_t bits = keepLongData();
    // Changes one bit and keeps the other fifteen: 0x0002 with style 0 set becomes 0x0003, and
    // clearing style 1 then leaves 0x0001.
    bits = value ? (bits | (1u << style)) : (bits & ~(1u << style));
    std::memcpy(m_item.data() + kKeepLongOffset, &bits, sizeof(bits));
}

std::optional<std::string> CItem::englishName() const {
    return PackedRecord::fixedText(ByteView(m_item).subspan(kLang1Offset, kNameWidth), TextEncoding::UTF8);
}

std::optional<std::string> CItem::chineseName() const {
    return PackedRecord::fixedText(ByteView(m_item).subspan(kLang2Offset, kNameWidth),
                                   TextEncoding::Big5HKSCS);
}

std::string CItem::alias() const {
    return asciiField(kAliasOffset, 8);
}

uint16_t CItem::exchangeCode() const {
    return ReferenceFile::load<uint16_t>(m_item, kExchangeCodeOffset);
}
uint8_t CItem::marketType() const {
    return m_item[kMarketTypeOffset];
}
uint8_t CItem::securityType() const {
    return m_item[kSecurityTypeOffset];
}
uint8_t CItem::securitySubType1() const {
    return m_item[kSubType1Offset];
}
uint8_t CItem::securitySubType2() const {
    return m_item[kSubType2Offset];
}
int32_t CItem::itemClassify() const {
    return ReferenceFile::load<int32_t>(m_item, kClassifyOffset);
}
uint8_t CItem::businessType() const {
    return m_item[kBusinessTypeOffset];
}
// sessions() does not consult this count: it stops at the first pair holding a zero, so the two
// can differ.
int8_t CItem::tradSessionNumb() const {
    return static_cast<int8_t>(m_item[kSessionCountOffset]);
}

std::vector<CItem::Session> CItem::sessions() const {
    std::vector<Session> result;
    for (size_t i = 0; i < kMaxSessions; ++i) {
        // Pair i starts at 145 + 4 * i, with its end two bytes later; for i = 2 these are 153 and
        // 155. A begin of 17100 is 34200 seconds, or 09:30.
        const auto begin = ReferenceFile::load<uint16_t>(m_item, kSessionsOffset + 4 * i);
        const auto end = ReferenceFile::load<uint16_t>(m_item, kSessionsOffset + 4 * i + 2);
        if (begin == 0 || end == 0) {
            break;
        }
        result.emplace_back(begin, end);
    }
    return result;
}

uint16_t CItem::priceType() const {
    return ReferenceFile::load<uint16_t>(m_item, kPriceTypeOffset);
}
int8_t CItem::priceFraction() const {
    return static_cast<int8_t>(m_item[kPriceFractionOffset]);
}
std::string CItem::spreadTableCode() const {
    return asciiField(kSpreadTableOffset, 4);
}
std::string CItem::pinYinSZM() const {
    return asciiField(kPinYinOffset, 22);
}
std::string CItem::cashItemCode() const {
    return asciiField(kCashItemOffset, 8);
}
uint16_t CItem::keepLongData() const {
    return ReferenceFile::load<uint16_t>(m_item, kKeepLongOffset);
}
int32_t CItem::listingDate() const {
    return ReferenceFile::load<int32_t>(m_item, kListingDateOffset);
}
float CItem::subscripPrice2() const {
    return ReferenceFile::load<float>(m_item, kSubscripPrice2Offset);
}

// The result does not tell a blank field from one that fails to decode; the two name accessors
// keep that difference by returning an optional.
std::string CItem::asciiField(size_t offset, size_t width) const {
    // Codes and initials are ASCII; a field that is not UTF-8 reads as empty rather than as altered text.
    return PackedRecord::fixedText(ByteView(m_item).subspan(offset, width), TextEncoding::UTF8).value_or("");
}

}  // namespace kq
