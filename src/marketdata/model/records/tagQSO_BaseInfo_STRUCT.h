#pragma once

#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace kq {

// The 53-byte base-information record: the record of the base-information files and the in-memory base
// information of every stock, whatever its source. Packed little-endian, no gaps; kept as byte fields because
// the name's encoding depends on the market and the interface language (ItemBaseInfo decodes it).
struct tagQSO_BaseInfo_STRUCT {
    static constexpr size_t kSize = 53;
    static constexpr size_t kStockCodeSize = 10;
    static constexpr size_t kStockNameSize = 31;
    static constexpr size_t kAlisSize = 8;
    static constexpr size_t kSecurityTypeSize = 2;

    // Offset 0: the full code, market letter first, zero-terminated unless it fills the field.
    std::array<uint8_t, kStockCodeSize> StockCode{};
    // Offset 10: GB18030 in the mainland and US files; Big5-HKSCS, or the UTF-8 English name, for Hong Kong.
    std::array<uint8_t, kStockNameSize> StockName{};
    // Offset 41: pinyin initials, ASCII.
    std::array<uint8_t, kAlisSize> szAlis{};
    // Offset 49: the security-type letter; the second byte is zero in the files (a Hong Kong sub-type in the
    // records the Hong Kong market builds).
    std::array<uint8_t, kSecurityTypeSize> szSecurityType{};
    // Offset 51: venue or market type (US: 1 Nasdaq, 2 NYSE, 3 AMEX).
    uint16_t sMarketType = 0;

    // The record at the start of `data`; nothing when fewer than 53 bytes are there.
    static std::optional<tagQSO_BaseInfo_STRUCT> fromBytes(ByteView data);

    // The views of the code field: its market letter, the exchange code behind it, and the little-endian
    // 64-bit integer over its first eight bytes.
    uint8_t cMarket() const { return StockCode[0]; }
    ByteView cCode() const { return ByteView(StockCode).subspan(1); }
    int64_t iCode() const;

    bool operator==(const tagQSO_BaseInfo_STRUCT&) const = default;
};

}  // namespace kq
