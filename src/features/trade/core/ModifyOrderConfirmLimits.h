#pragma once

#include "features/trade/core/ModifyOrderConfirmRules.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

class MarketDataPort;
class TradeInstancetype;
class TradeStuctData;

// The quantity limits of the modify-order dialog: the maximum sell from the holdings, the maximum buy asked
// of the back office 0.4 s after the last price change, and for "JQW" the modifiable range. The dialog owns
// it; replies that come after the dialog has gone are dropped with it. Qt-free; main thread.
class ModifyOrderConfirmLimits : public std::enable_shared_from_this<ModifyOrderConfirmLimits> {
public:
    static constexpr std::chrono::milliseconds kMaxBuyDelay{400};
    static constexpr std::string_view kRangeQueryType = "get_get_modifyqty";

    // What the market data knows of the security: its lot (nothing without base information) and currency.
    struct Facts {
        std::optional<int64_t> lot;
        std::string currency;
    };
    using FactsLookup = std::function<Facts(const std::string& fullCode)>;
    using CaptionHandler = std::function<void(const ModifyOrderConfirmRules::Caption&)>;

    // Reads the security's facts through `port` (required) and the broker's session in `sessions`, which
    // outlives the limits.
    static std::shared_ptr<ModifyOrderConfirmLimits> create(std::shared_ptr<TradeStuctData> order,
                                                            std::shared_ptr<MarketDataPort> port,
                                                            TradeInstancetype& sessions);

    // The code with its market letter, from the record's own market and code.
    const std::string& stockCode() const { return m_stockCode; }
    const std::shared_ptr<TradeStuctData>& order() const { return m_order; }
    int tradeType() const { return m_tradeType; }
    bool isSell() const { return m_sell; }
    Facts facts() const;

    void setFactsLookup(FactsLookup lookup) { m_facts = std::move(lookup); }
    void setMaxBuyDelay(std::chrono::milliseconds delay) { m_delay = delay; }
    void setCaptionHandler(CaptionHandler handler) { m_caption = std::move(handler); }
    // The price field's text as typed, read when a query goes out.
    void setPriceSource(std::function<std::string()> source) { m_price = std::move(source); }

    // The first limit when the form is filled: the maximum sell at once for a sell order, else the query.
    void start();
    // Restarts the wait for the maximum-buy (or range) query.
    void delayRequestMaxBuy();
    void getMaxbuyVol();
    void queryModifyRange();

    // 0: not known.
    int64_t fmaxBuy() const { return m_maxBuy; }
    int64_t fmaxSell() const { return m_maxSell; }
    // Maximum-buy and range requests handed to the session.
    int queriesSent() const { return m_sent; }

private:
    ModifyOrderConfirmLimits(std::shared_ptr<TradeStuctData> order, std::shared_ptr<MarketDataPort> port,
                             TradeInstancetype& sessions);
    void show(const ModifyOrderConfirmRules::Caption& caption);
    std::string priceNow() const;

    std::shared_ptr<TradeStuctData> m_order;
    TradeInstancetype& m_sessions;
    std::string m_stockCode;
    int m_tradeType = 0;
    bool m_sell = false;
    FactsLookup m_facts;
    CaptionHandler m_caption;
    std::function<std::string()> m_price;
    std::chrono::milliseconds m_delay = kMaxBuyDelay;
    uint64_t m_generation = 0;
    int64_t m_maxBuy = 0;
    int64_t m_maxSell = 0;
    int m_sent = 0;
};

// The market data's answer for a full code: its base information's lot and its quote record's currency.
ModifyOrderConfirmLimits::Facts modifyOrderConfirmFacts(const MarketDataPort& port,
                                                        const std::string& fullCode);

}  // namespace kq
