#pragma once

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"
#include "platform/Bytes.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>

namespace kq {

// An order book of N levels a side as the ladder replies carry it: a packed little-endian record (date, time,
// an 11-byte code, then bid prices, bid quantities, ask prices, ask quantities as floats and the bid and ask
// broker counts as int16, N of each). Level 1, the best price, is index 0; a price of 0 marks an empty level.
template <size_t N>
struct BasicBidAskLadder {
    static constexpr size_t kLevels = N;
    static constexpr size_t kCodeSize = 11;
    static constexpr size_t kSize = 8 + kCodeSize + N * (4 * sizeof(float) + 2 * sizeof(int16_t));
    // Date, time and code: the part before the levels.
    static constexpr size_t kLeadSize = 8 + kCodeSize;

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
        BasicBidAskLadder ladder;
        readInto(reader, ladder);
        return ladder;
    }
    // The same into a ladder already in place (a reply's), so that an order-book push is copied once, from
    // the frame into the reply.
    static void readInto(ByteReader& reader, BasicBidAskLadder& ladder) {
        const ByteView record = reader.readView(kSize);
        if (record.size() != kSize) {  // the reader has failed
            ladder = {};
            return;
        }
        if constexpr (std::endian::native == std::endian::little) {
            // The struct is the record with one padding byte after the code: two copies.
            auto* bytes = reinterpret_cast<unsigned char*>(&ladder);
            std::memcpy(bytes, record.data(), kLeadSize);
            std::memcpy(bytes + kLeadSize + 1, record.data() + kLeadSize, kSize - kLeadSize);
        } else {
            ByteReader fields(record);
            ladder.date = fields.readInt32();
            ladder.time = fields.readInt32();
            fields.readArray(std::span(ladder.ItemCode));
            for (auto* side : {&ladder.bid, &ladder.BidQunlity, &ladder.ask, &ladder.AskQunlity}) {
                fields.readArray(std::span(*side));
            }
            for (auto* side : {&ladder.BidBrokerSize, &ladder.AskBrokerSize}) {
                fields.readArray(std::span(*side));
            }
        }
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

// readInto() copies the record over the struct in two blocks; these hold the struct to the record's layout.
template <size_t N>
constexpr bool hasRecordLayout() {
    using Ladder = BasicBidAskLadder<N>;
    return std::is_standard_layout_v<Ladder> && std::is_trivially_copyable_v<Ladder> &&
           offsetof(Ladder, date) == 0 && offsetof(Ladder, time) == 4 && offsetof(Ladder, ItemCode) == 8 &&
           offsetof(Ladder, bid) == Ladder::kLeadSize + 1 &&
           offsetof(Ladder, BidQunlity) == offsetof(Ladder, bid) + N * sizeof(float) &&
           offsetof(Ladder, ask) == offsetof(Ladder, BidQunlity) + N * sizeof(float) &&
           offsetof(Ladder, AskQunlity) == offsetof(Ladder, ask) + N * sizeof(float) &&
           offsetof(Ladder, BidBrokerSize) == offsetof(Ladder, AskQunlity) + N * sizeof(float) &&
           offsetof(Ladder, AskBrokerSize) == offsetof(Ladder, BidBrokerSize) + N * sizeof(int16_t) &&
           offsetof(Ladder, AskBrokerSize) + N * sizeof(int16_t) == Ladder::kSize + 1;
}

// The ten-level ladder (219 bytes): the quote report and every list row hold one.
using BidAskLadder = BasicBidAskLadder<10>;
// The five-level ladder of the five-level push (119 bytes).
using BidAskLadder5 = BasicBidAskLadder<5>;

static_assert(BidAskLadder::kSize == 219 && BidAskLadder5::kSize == 119);
static_assert(hasRecordLayout<10>() && hasRecordLayout<5>());

}  // namespace kq
