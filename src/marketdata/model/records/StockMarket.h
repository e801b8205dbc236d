#pragma once

#include <cstdint>
#include <memory>

namespace kq {

class KQDarkPool;

// The market that owns a stock, as the stock sees it: the trading date and clock that all its stocks share.
// The market object of the quote model, which sits above the market-data messages, implements it, so that
// the stock needs no link to the layer above it.
class StockMarket {
public:
    virtual ~StockMarket() = default;

    // Trading date, yyyymmdd.
    virtual int32_t date() const = 0;
    // Market clock, HHmmss.
    virtual int32_t time() const = 0;
    // Moves the trading date forward to `day`; true exactly when the market already had a date and `day` is
    // a later one, that is when a new trading day starts.
    virtual bool setToday(int32_t day) = 0;
    // The day as above, and the clock with it: it moves forward within a day and starts again with the first
    // data of a later day.
    virtual bool setToday(int32_t day, int32_t time) = 0;
    // The market's grey-market calendar; none for a market that never has one.
    virtual std::shared_ptr<KQDarkPool> darkPool() const { return nullptr; }
};

}  // namespace kq
