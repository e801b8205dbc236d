/*
 * Keeps a 60-byte record as raw bytes and decodes a field from its fixed offset whenever it is
 * asked for. readData replaces the bytes, setStyle changes flags inside them, and the getters read
 * whatever is there, so a record that did not fit gives zeros. m_size tells a caller how far to
 * move on to the next record: 60 after a full read, otherwise 0.
 */
#include "marketdata/reference/CFundamental.h"

#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/reference/ReferenceFile.h"

#include <algorithm>

namespace kq {

namespace {

constexpr size_t kCurrencyOffset = 0;
constexpr size_t kCurrencyUnitOffset = 3;
constexpr size_t kLotSizeOffset = 5;
constexpr size_t kAccruInterestOffset = 9;
constexpr size_t kFixInterestOffset = 13;
constexpr size_t kStyleOffset = 20;
// Offsets 26 and 30 each have two readings: earnPerShare and dividPerShare for an ordinary stock,
// subscripPrice and expiryDate for a warrant. The getters do not check which one applies, so the
// caller must know.
constexpr size_t kFirstFloatOffset = 26;
constexpr size_t kSecondFieldOffset = 30;
constexpr size_t kBasketOffset = 34;
constexpr size_t kCorrStockOffset = 35;
constexpr size_t kSubscripUnitOffset = 43;

}  // namespace

void CFundamental::readData(ByteView buffer, int64_t position) {
    if (buffer.empty()) {
        m_size = 0;
        return;
    }
    // Cleared first, so a reused object keeps no bytes of its last record when the new one does
    // not fit.
    m_fund.fill(0);
    m_size = kSize;
    if (ReferenceFile::fits(position, kSize, buffer.size())) {
        std::copy_n(buffer.begin() + position, kSize, m_fund.begin());
    } else {
        m_size = 0;
    }
}

bool CFundamental::GetStyle(int32_t style) const {
    if (style >= 0 && style <= 4) {
        // Moves the wanted bit to position 0: with style bits 0x0010, style 4 gives 1 and style 3
        // gives 0.
        return (this->style() >> style) & 1;
    }
    if (style == kStyleBasketWarrant) {
        return basketWarrant() & 1;
    }
    return false;
}

void CFundamental::setStyle(int32_t style, bool value) {
    if (style >= 0 && style <= 4) {
        uint16_t bits = this->style();
        // Changes one bit and keeps the others: from 0x0003, clearing style 1 leaves 0x0001.
        bits = value ? (bits | (1u << style)) : (bits & ~(1u << style));
        std::memcpy(m_fund.data() + kStyleOffset, &bits, sizeof(bits));
    } else if (style == kStyleBasketWarrant) {
        m_fund[kBasketOffset] = value ? (m_fund[kBasketOffset] | 1) : (m_fund[kBasketOffset] & ~1);
    }
}

std::string CFundamental::getCorrStockCode() const {
    // With no readable code the result is a bare E, not an empty string.
    return "E" + PackedRecord::fixedText(ByteView(m_fund).subspan(kCorrStockOffset, 8), TextEncoding::UTF8)
                     .value_or("");
}

std::string CFundamental::currencyCode() const {
    return PackedRecord::fixedText(ByteView(m_fund).subspan(kCurrencyOffset, 3), TextEncoding::UTF8)
        .value_or("");
}
uint16_t CFundamental::currencyUnit() const {
    return ReferenceFile::load<uint16_t>(m_fund, kCurrencyUnitOffset);
}
int32_t CFundamental::lotSize() const {
    return ReferenceFile::load<int32_t>(m_fund, kLotSizeOffset);
}
float CFundamental::accruInterest() const {
    return ReferenceFile::load<float>(m_fund, kAccruInterestOffset);
}
int16_t CFundamental::fixInterestCode() const {
    return ReferenceFile::load<int16_t>(m_fund, kFixInterestOffset);
}
uint16_t CFundamental::style() const {
    return ReferenceFile::load<uint16_t>(m_fund, kStyleOffset);
}
float CFundamental::earnPerShare() const {
    return ReferenceFile::load<float>(m_fund, kFirstFloatOffset);
}
float CFundamental::dividPerShare() const {
    return ReferenceFile::load<float>(m_fund, kSecondFieldOffset);
}
float CFundamental::subscripPrice() const {
    return ReferenceFile::load<float>(m_fund, kFirstFloatOffset);
}
int32_t CFundamental::expiryDate() const {
    return ReferenceFile::load<int32_t>(m_fund, kSecondFieldOffset);
}
uint8_t CFundamental::basketWarrant() const {
    return m_fund[kBasketOffset];
}
float CFundamental::subscripUnit() const {
    return ReferenceFile::load<float>(m_fund, kSubscripUnitOffset);
}

}  // namespace kq
