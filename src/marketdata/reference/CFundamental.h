#pragma once

#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <string>

namespace kq {

// One 60-byte fundamental record of the Hong Kong group file: currency, board lot, interest, style bits
// and either the earnings of an ordinary stock or the terms of a warrant. Fundamental i belongs to item i.
class CFundamental {
public:
    static constexpr int32_t kSize = 60;
    using Record = std::array<uint8_t, kSize>;
    // Style 4: a link record belongs to this item. Style 5: a basket warrant.
    static constexpr int32_t kStyleHasLink = 4;
    static constexpr int32_t kStyleBasketWarrant = 5;

    // Clears the record and takes the 60 bytes at `position` when they fit (ending at the end is fine);
    // otherwise the size becomes 0 and the record stays cleared.
    void readData(ByteView buffer, int64_t position);
    int32_t getDataBufSize() const { return m_size; }
    const Record& getFundamental() const { return m_fund; }

    // Styles 0 to 4 are bits of m_wStyle; style 5 is bit 0 of m_cBasketWarrant; others read false.
    bool GetStyle(int32_t style) const;
    void setStyle(int32_t style, bool value);
    // "E" and the warrant's underlying code (at most 8 bytes, up to the first zero).
    std::string getCorrStockCode() const;

    int32_t m_nBindWarLinkAddr() const { return m_bindWarLinkAddr; }
    void setM_nBindWarLinkAddr(int32_t value) { m_bindWarLinkAddr = value; }

    std::string currencyCode() const;  // m_szCurrencyCode
    uint16_t currencyUnit() const;
    int32_t lotSize() const;  // m_lLotSize
    float accruInterest() const;
    int16_t fixInterestCode() const;
    uint16_t style() const;  // m_wStyle
    // As an ordinary stock.
    float earnPerShare() const;
    float dividPerShare() const;
    // As a warrant.
    float subscripPrice() const;
    int32_t expiryDate() const;
    uint8_t basketWarrant() const;  // m_cBasketWarrant
    float subscripUnit() const;

private:
    Record m_fund{};
    int32_t m_size = 0;
    int32_t m_bindWarLinkAddr = -1;
};

}  // namespace kq
