#pragma once

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kq {

// An order book of N levels a side as the ladder replies carry it: a packed little-endian record (date, time,
// an 11-byte code, then bid prices, bid quantities, ask prices, ask quantities as floats and the bid and ask
// broker counts as int16, N of each). Level 1, the best price, is index 0; a price of 0 marks an empty level.
template <size_t N>
struct BasicBidAskLadder {
    static constexpr size_t kLevels = N;
    static constexpr size_t kCodeSize = 11;
    static constexpr size_t kSize = 8 + kCodeSize + N * (4 * sizeof(float) + 2 * sizeof(int16_t));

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
    static BasicBidAskLadder readFrom(ByteReader& reader) {
        if (reader.failed() || reader.remaining() < kSize) {
            reader.skip(kSize);  // marks the reader failed
            return {};
        }
        BasicBidAskLadder ladder;
        ladder.date = reader.readInt32();
        ladder.time = reader.readInt32();
        reader.readArray(std::span(ladder.ItemCode));
        for (auto* side : {&ladder.bid, &ladder.BidQunlity, &ladder.ask, &ladder.AskQunlity}) {
            reader.readArray(std::span(*side));
        }
        for (auto* side : {&ladder.BidBrokerSize, &ladder.AskBrokerSize}) {
            reader.readArray(std::span(*side));
        }
        return ladder;
    }
    // The record at the start of `data`; nothing when it is shorter than a record.
    static std::optional<BasicBidAskLadder> fromBytes(ByteView data) {
        ByteReader reader(data);
        BasicBidAskLadder ladder = readFrom(reader);
        if (!reader.ok()) {
            return std::nullopt;
        }
        return ladder;
    }

    // The code field as text: up to its first zero byte, at most 11 bytes; empty when it is not UTF-8.
    std::string itemCode() const {
        return PackedRecord::fixedText(ItemCode, TextEncoding::UTF8).value_or(std::string());
    }

    bool operator==(const BasicBidAskLadder&) const = default;
};

// The ten-level ladder (219 bytes): the quote report and every list row hold one.
using BidAskLadder = BasicBidAskLadder<10>;
// The five-level ladder of the five-level push (119 bytes).
using BidAskLadder5 = BasicBidAskLadder<5>;

static_assert(BidAskLadder::kSize == 219 && BidAskLadder5::kSize == 119);

}  // namespace kq
