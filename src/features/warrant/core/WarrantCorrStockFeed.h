#pragma once

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "marketdata/port/KQSubscription.h"
#include "platform/Clock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class MarketDataPort;
class Timer;
class VEZQueryPageMarketStateResponse;
struct QuoteUpdate;

// The feed of the warrant page's header, the one live row of the chosen underlying: its snapshot when it is
// chosen, then its level-1 pushes, the Hong Kong market's turnover by kind every 5 s while its market is
// open, and its 30-day historical volatility from its day bars. Main thread.
class WarrantCorrStockFeed : public std::enable_shared_from_this<WarrantCorrStockFeed> {
public:
    static constexpr std::chrono::seconds kMarketStateInterval{5};
    static constexpr std::chrono::seconds kVolatilityDelay{1};

    // Redraws the cells of the columns named; no column: the whole row.
    using Reload = std::function<void(const std::vector<std::string_view>& identifiers)>;

    static std::shared_ptr<WarrantCorrStockFeed> create(int type, std::shared_ptr<MarketDataPort> port,
                                                        std::shared_ptr<Clock> clock = nullptr);
    WarrantCorrStockFeed(int type, std::shared_ptr<MarketDataPort> port, std::shared_ptr<Clock> clock);
    ~WarrantCorrStockFeed();

    void setReload(Reload reload) { m_reload = std::move(reload); }
    // Whether the header is on screen: a change of underlying then asks for its data at once.
    void setOnScreen(std::function<bool()> onScreen) { m_onScreen = std::move(onScreen); }

    // The row model; kept for the feed's life, never replaced when the underlying changes.
    const std::shared_ptr<VQWarrantTableViewModel>& model() const { return m_model; }
    const std::string& stockCode() const { return m_stockCode; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }

    void play();
    void stop();
    void onItemChangeWithStockCode(const std::string& code);
    void onUpdateCmd();
    void openChannel();
    void closeChannel();

    bool isPolling() const;
    bool isVolatilityScheduled() const;
    // Whether a market-state record is one the header shows: every turnover a finite amount, none negative.
    static bool takesTurnover(const tagREC_TurnoverInfo& record);
    // The column that shows the kind's share of the turnover on this page.
    std::string_view turnoverShareColumn() const;

private:
    void onSnapshotReply(const QuoteUpdate& update);
    void onMarketState(const VEZQueryPageMarketStateResponse& reply);
    void onQuote(const QuoteUpdate& update);
    void sendMarketState();
    void requestVolatility();
    void calcVolatility(const void* sender);
    void reload(const std::vector<std::string_view>& identifiers);

    int m_type;
    std::shared_ptr<MarketDataPort> m_port;
    std::shared_ptr<Clock> m_clock;
    std::shared_ptr<VQWarrantTableViewModel> m_model;
    std::string m_stockCode;
    std::string m_title;
    Reload m_reload;
    std::function<bool()> m_onScreen;
    bool m_channelOpen = false;
    KQSubscription m_snapshotReplies;
    KQSubscription m_marketStates;
    KQSubscription m_quotes;  // with the level-1 channel, held while m_channelOpen
    KQSubscription m_dayBars;
    std::unique_ptr<Timer> m_timer;
    std::unique_ptr<Timer> m_volatility;
};

}  // namespace kq
