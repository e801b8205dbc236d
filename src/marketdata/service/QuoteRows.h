#pragma once

#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_FLOAT_Response.h"
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kq {

// How a quote list turns a pushed quote into its row. The lists differ in how long a price flash lasts and
// in which of the single-field pushes they take; everything else is the same for all.
struct QuotePushRules {
    enum class Rise {
        // Every price push draws its move anew, none (0) when the price stayed (the share pushes leave it).
        kEveryPush,
        // Only a move of the price draws one; an unchanged price leaves the flash still to be drawn.
        kMovesOnly,
        // A flash still to be drawn keeps its direction; a price push draws one only once it is drawn.
        kKeepPending,
        // Every push that brings a price draws its move, none when it stayed.
        kOnPrice,
    };
    Rise rise = Rise::kEveryPush;
    // The single-field pushes of open, high, low, turnover, best bid and ask and the volume ratio.
    bool singleFields = true;
    // The single-field pushes of volume and trade count (a list whose volume is of another unit leaves them).
    bool singleVolumeAndTrades = true;
    // Keeps a pushed previous close in the row; otherwise it only counts for the change.
    bool keepsPrevClose = true;
    // The change of a price push against the row's own previous close instead of the cache's.
    bool changeAgainstRowClose = false;
    // A row without a low yet takes the first price as its low.
    bool fillsEmptyLow = false;
};

// Updates a quote row from a pushed quote: the fields the push (and those merged into it) set, the change
// against the previous close and the flash direction, all from one snapshot. A row has the price, change
// and flash of a list row; the other fields are taken where the row has them.
template <class Row>
void applyQuotePush(Row& row, const QuoteUpdate& update, const QuotePushRules& rules = {}) {
    using Field = QuoteSnapshot::Field;
    using Rise = QuotePushRules::Rise;
    if (!update.snapshot) {
        return;
    }
    const QuoteSnapshot& quote = *update.snapshot;
    const bool lastSet = update.sets(Field::kLast);
    const bool closeSet =
        update.sets(Field::kPrevClose) && update.kind == VEZ_TTFRAME_DATA_FLOAT_Response::kType;
    const bool sharesOnly = update.kind == VEZ_TTFRAME_DATA_SHARE_TURNOVER_Response::kType;
    const float before = row.nominal();
    const float price = lastSet ? quote.value(Field::kLast) : before;
    const int16_t move = price > before ? 1 : price < before ? -1 : 0;
    switch (rules.rise) {
    case Rise::kEveryPush:
        if (!sharesOnly) {
            row.setRise(move);
        }
        break;
    case Rise::kMovesOnly:
        if (move != 0) {
            row.setRise(move);
        }
        break;
    case Rise::kKeepPending:
        if (lastSet && row.rise() == 0) {
            row.setRise(move);
        }
        break;
    case Rise::kOnPrice:
        if (lastSet) {
            row.setRise(move);
        }
        break;
    }
    if (lastSet) {
        row.setNominal(price);
        if constexpr (requires {
                          row.setHigh(0.0f);
                          row.high();
                          row.setLow(0.0f);
                          row.low();
                      }) {
            row.setHigh(std::max(row.high(), quote.lastHigh));
            if ((rules.fillsEmptyLow && row.low() == 0) || row.low() > quote.lastLow) {
                row.setLow(quote.lastLow);
            }
        }
    }
    if (lastSet || closeSet) {
        float close = quote.value(Field::kPrevClose);
        if constexpr (requires { row.prvClose(); }) {
            // A cache that has not heard the previous close yet has none to measure against: the row's own
            // close stands in.
            if ((!closeSet && rules.changeAgainstRowClose) || close == 0) {
                close = row.prvClose();
            }
        }
        // Without any close there is no change: the price itself as the change beside 0.00 % was wrong.
        if (close != 0) {
            row.setZde(price - close);
            row.setZdf((price - close) / close * 100.0f);
        }
    }
    if constexpr (requires { row.setPrvClose(0.0f); }) {
        if (closeSet && rules.keepsPrevClose) {
            row.setPrvClose(quote.value(Field::kPrevClose));
        }
    }
    if constexpr (requires {
                      row.setShare(0.0f);
                      row.setTurnover(0.0f);
                  }) {
        if (update.sets(Field::kVolume)) {
            row.setShare(quote.value(Field::kVolume));
        }
        if (update.sets(Field::kTurnover) &&
            (rules.singleFields || update.kind != VEZ_TTFRAME_DATA_FLOAT_Response::kType)) {
            row.setTurnover(quote.value(Field::kTurnover));
        }
        if (rules.singleVolumeAndTrades && update.sets(Field::kFloatVolume)) {
            row.setShare(quote.value(Field::kFloatVolume));
        }
    }
    if (!rules.singleFields) {
        return;
    }
    if constexpr (requires {
                      row.setOpen(0.0f);
                      row.setBuyPrice1(0.0f);
                      row.setSellPrice1(0.0f);
                  }) {
        if (update.sets(Field::kOpen)) {
            row.setOpen(quote.value(Field::kOpen));
        }
        if (update.sets(Field::kBestBid)) {
            row.setBuyPrice1(quote.value(Field::kBestBid));
        }
        if (update.sets(Field::kBestAsk)) {
            row.setSellPrice1(quote.value(Field::kBestAsk));
        }
    }
    if constexpr (requires {
                      row.setHigh(0.0f);
                      row.setLow(0.0f);
                  }) {
        if (update.sets(Field::kHigh)) {
            row.setHigh(quote.value(Field::kHigh));
        }
        if (update.sets(Field::kLow)) {
            row.setLow(quote.value(Field::kLow));
        }
    }
    if constexpr (requires { row.setLiangBi(0.0f); }) {
        if (update.sets(Field::kVolumeRatio)) {
            row.setLiangBi(quote.value(Field::kVolumeRatio));
        }
    }
    if constexpr (requires { row.setTickCount(int32_t{0}); }) {
        const float count = quote.value(Field::kFloatTradeCount);
        if (rules.singleVolumeAndTrades && update.sets(Field::kFloatTradeCount) && std::isfinite(count)) {
            // The largest float below the int32 range, so that the conversion stays defined.
            const float bounded = std::clamp(count, static_cast<float>(std::numeric_limits<int32_t>::min()),
                                             static_cast<float>(std::numeric_limits<int32_t>::max() - 127));
            row.setTickCount(static_cast<int32_t>(bounded));
        }
    }
}

}  // namespace kq
