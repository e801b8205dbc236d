#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kq {

// The day's turnover of a market split into stocks, warrants and callable bull/bear contracts: the 20-byte
// turnover record of the market-state page reply. The warrant screens copy it into their own model.
struct tagREC_TurnoverInfo {
    static constexpr size_t kSize = 20;

    int32_t date = 0;               // offset 0, yyyymmdd
    float MarketTurnover = 0;       // offset 4
    float StockTurnover = 0;        // offset 8
    float WarrantTurnover = 0;      // offset 12
    float CBBC_Turnover = 0;        // offset 16

    // The record at the start of `data`; nothing when fewer than 20 bytes are there.
    static std::optional<tagREC_TurnoverInfo> fromBytes(ByteView data);

    bool operator==(const tagREC_TurnoverInfo&) const = default;
};

}  // namespace kq
