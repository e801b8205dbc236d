#pragma once

#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// The ten-level order book as the ten-level replies carry it: a packed little-endian record of 219 bytes
// (date, time, an 11-byte code, then bid prices, bid quantities, ask prices, ask quantities as floats and
// the bid and ask broker counts as int16, ten of each). The quote report and every list row hold one.
// Level 1, the best price, is index 0; a price of 0 marks an empty level.
struct BidAskLadder {
    static constexpr size_t kSize = 219;
    static constexpr size_t kLevels = 10;
    static constexpr size_t kCodeSize = 11;

    int32_t date = 0;
    int32_t time = 0;
    std::array<uint8_t, kCodeSize> ItemCode{};
    std::array<float, kLevels> bid{};
    std::array<float, kLevels> BidQunlity{};
    std::array<float, kLevels> ask{};
    std::array<float, kLevels> AskQunlity{};
    std::array<int16_t, kLevels> BidBrokerSize{};
    std::array<int16_t, kLevels> AskBrokerSize{};

    // Reads one record from the reader's position; a short record fails the reader (sticky) and gives an
    // all-zero ladder.
    static BidAskLadder readFrom(ByteReader& reader);
    // The record at the start of `data`; nothing when fewer than 219 bytes are there.
    static std::optional<BidAskLadder> fromBytes(ByteView data);

    // The code field as text: up to its first zero byte, at most 11 bytes; empty when it is not UTF-8.
    std::string itemCode() const;

    bool operator==(const BidAskLadder&) const = default;
};

}  // namespace kq
