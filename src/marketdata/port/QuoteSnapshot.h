#pragma once

#include "marketdata/model/records/BidAskLadder.h"
#include "platform/Bytes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class VEZBaseResponse;

// One security's quote as one push left it. Published whole and never changed afterwards: a screen that holds
// one reads a last price and the change computed from it together, whatever arrives meanwhile.
struct QuoteSnapshot {
    // The fields a push can set. kFloatVolume and kFloatTradeCount are the single-field push's volume and
    // trade count, which some lists leave alone; kVolume is the volume of the share-and-turnover pushes.
    enum Field : size_t {
        kPrevClose,
        kOpen,
        kHigh,
        kLow,
        kLast,
        kFloatVolume,
        kVolume,
        kTurnover,
        kBestBid,
        kBestAsk,
        kFloatTradeCount,
        kVolumeRatio,
        kFieldCount
    };

    std::string code;
    // Counts the updates of this security from 1; a field set by update n has version n.
    uint64_t version = 0;
    std::array<uint64_t, kFieldCount> fieldVersions{};
    std::array<float, kFieldCount> values{};
    // The change of the last price against the previous close and in per cent of it, computed with them.
    float change = 0;
    float changePercent = 0;
    // The highest and lowest last price pushed (0 before the first).
    float lastHigh = 0;
    float lastLow = 0;
    // Set only in a snapshot of the cache's whole quote (KQRDSDataManager::cachedQuoteOfStockCode): the
    // quote's trading date (0: none), its volume and turnover at full precision, and the security's name.
    int32_t date = 0;
    double shares = 0;
    double turnover = 0;
    std::optional<std::string> stockName;
    // The ten-level order book as the cache had merged it at the last order-book push (null before one),
    // shared by the snapshots after it. An order-book push's update carries the snapshot it set this in.
    std::shared_ptr<const BidAskLadder> book;

    float value(Field field) const { return values[field]; }
    // Whether update `since` or a later one set the field.
    bool setSince(Field field, uint64_t since) const {
        return fieldVersions[field] != 0 && fieldVersions[field] >= since;
    }
};

// What a quote subscriber hears: one push of a kind it asked for, of a code it asked for, with the security's
// snapshot after it. When pushes of one kind and code pile up while the main thread is busy, the subscriber
// hears the newest once, and `since` names the first of them, so that the fields any of them set are known.
struct QuoteUpdate {
    int16_t kind = 0;
    std::string code;
    std::shared_ptr<const VEZBaseResponse> message;
    // The security's snapshot after the message; null for one of a security without a snapshot yet, and for
    // a message naming no security.
    std::shared_ptr<const QuoteSnapshot> snapshot;
    uint64_t since = 0;
    // A whole frame that has no reply class (message null), whose kind is its head's type.
    Bytes frame;

    template <class Message>
    const Message* as() const {
        return dynamic_cast<const Message*>(message.get());
    }
    bool sets(QuoteSnapshot::Field field) const { return snapshot && snapshot->setSince(field, since); }
};

using QuoteHandler = std::function<void(const QuoteUpdate&)>;

// Subscribed as a code, hears the pushes of its kinds for every security, one by one in arrival order (the
// market-wide feeds such as the abnormal-move ticks).
inline constexpr std::string_view kEveryQuoteCode = "*";

}  // namespace kq
