#pragma once

#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kq {

// One 256-byte item record of the Hong Kong group file: code, names in three languages, security type,
// trading sessions, price-step table code, pinyin initials and listing date. The record is held as it
// stands in the file; the accessors read its fields.
class CItem {
public:
    static constexpr int32_t kSize = 256;
    using Record = std::array<uint8_t, kSize>;
    // A session pair counts units of two seconds since midnight.
    using Session = std::pair<uint16_t, uint16_t>;
    static constexpr size_t kMaxSessions = 10;

    // Takes the 256 bytes at `position` when they end strictly before the end of `buffer` (a record
    // ending exactly at the end is not taken, as the file's writers expect); otherwise the size becomes 0
    // and the record keeps its content.
    void readData(ByteView buffer, int64_t position);
    int32_t getDataBufSize() const { return m_size; }
    const Record& getItem() const { return m_item; }

    // "E" and the code (bytes 0-6, up to the first zero, cut at the first space, trimmed): E00700.
    std::string stockCode() const;
    // Style 0 and 1 are bits 0 and 1 of m_wKeepLongData; any other style is false and is not set.
    bool GetStyle(int32_t style) const;
    void SetStyle(int32_t style, bool value);

    // The fields, at their offsets in the record. Names are cut on character boundaries; nothing when
    // the bytes do not decode.
    std::optional<std::string> englishName() const;  // m_szLang1Descrip, UTF-8
    std::optional<std::string> chineseName() const;  // m_szLang2Descrip, Big5-HKSCS
    std::string alias() const;                       // m_szAlias
    uint16_t exchangeCode() const;                   // m_iExchangeCode
    uint8_t marketType() const;                      // m_cMarketType
    uint8_t securityType() const;                    // m_cSecurityType, the file's numbering (2 = warrant)
    uint8_t securitySubType1() const;
    uint8_t securitySubType2() const;
    int32_t itemClassify() const;  // m_dwItemClassify
    uint8_t businessType() const;
    int8_t tradSessionNumb() const;
    // The session pairs up to the first whose begin or end is 0.
    std::vector<Session> sessions() const;
    uint16_t priceType() const;
    int8_t priceFraction() const;
    std::string spreadTableCode() const;  // m_szSpreadTableCode
    std::string pinYinSZM() const;        // m_szPinYinSZM, ASCII
    std::string cashItemCode() const;
    uint16_t keepLongData() const;  // m_wKeepLongData
    int32_t listingDate() const;    // m_lListingDate, YYYYMMDD
    float subscripPrice2() const;

private:
    std::string asciiField(size_t offset, size_t width) const;

    Record m_item{};
    int32_t m_size = 0;
};

}  // namespace kq
