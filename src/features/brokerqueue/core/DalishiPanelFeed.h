#pragma once

#include "features/brokerqueue/core/DalishiQuote.h"
#include "features/brokerqueue/core/EconomySeatsArrangement.h"
#include "foundation/TickRefreshThrottle.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class AppUser;
class MarketDataPort;
class StockBaseInfroManager;
struct QuoteUpdate;

// The market data of one broker-queue panel, on the service's routed road. While the panel is on screen it
// hears its security's quote, order-book, tick and broker-list messages, keeps the ten-level (8) and
// broker-queue (2) channels open and asks for the full quote, the day's ticks and the broker list. Every
// message only triggers a redraw from the service's cache: quotes and ticks are read from the cache after
// the service has merged the message. Tick pushes are thinned to one per tick-refresh interval; a user with
// delayed Hong Kong data gets at most the four newest ticks outside the grey market. Only Hong Kong codes
// are taken up. Main thread only.
class DalishiPanelFeed : public std::enable_shared_from_this<DalishiPanelFeed> {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr size_t kDelayedTicks = 4;

    enum class TickSource {
        kHeld,   // the ticks held when the request went out
        kReply,  // the day's ticks answered
        kPush,   // a pushed tick past the thinning
    };
    struct Handlers {
        std::function<void(const DalishiQuote&)> quote;
        std::function<void(const CStock::TickList& ticks, float prevClose, TickSource source)> ticks;
        std::function<void(const EconomySeatsArrangement::SideList& bid,
                           const EconomySeatsArrangement::SideList& ask)>
            lists;
    };
    // The grey-market state of the security: the venue and calendar the title bar names, the operator text
    // and the opening text the bid/ask block draws.
    struct Anpan {
        bool on = false;
        std::optional<KQDarkPoolMarket> venue;
        std::vector<KQNameValueObject> otherVenues;
        std::string info;
        std::optional<std::string> openTime;
    };

    // Over the market-data port (required), for `user`, which outlives the feed.
    static std::shared_ptr<DalishiPanelFeed> create(std::shared_ptr<MarketDataPort> port,
                                                    const AppUser& user);
    DalishiPanelFeed(Private, std::shared_ptr<MarketDataPort> port, const AppUser& user);
    ~DalishiPanelFeed();

    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }
    // Seconds on a steady clock; the steady clock itself unless set.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    // Whether the user's Hong Kong data is delayed; the signed-in user's level unless set.
    void setDelayed(std::function<bool()> delayed) { m_delayed = std::move(delayed); }
    // The operator text of a venue that names none.
    void setDefaultOperatorText(std::string text) { m_defaultInfo = std::move(text); }

    // The security's name and display code, "腾讯控股 00700.HK"; the display code alone without a name.
    static std::string nameAndDisplayCode(const StockBaseInfroManager& securities, const std::string& code);
    // Whether a panel showing `current` takes up `code`: a Hong Kong code other than the one it shows, short
    // enough for the wire.
    static bool takesUp(const std::string& current, const std::string& code);
    // Closes the channels of the old security, takes up `code` and, while on screen, asks for it; false (and
    // nothing changes) when it does not take it up.
    bool changeStockCode(const std::string& code);
    const std::string& stockCode() const { return m_stockCode; }

    // On screen: hears, asks and opens the channels. A second call asks again.
    void appear();
    // Off screen: closes the channels and hears nothing more.
    void disappear();
    bool isOnScreen() const { return m_onScreen; }

    // The grey-market state of today for the security, read again from the market's calendar.
    Anpan anpan() const;
    bool isAnpan() const { return m_anpan; }
    // Remembers the grey-market state the panel switched to (the tick cut follows it).
    void setAnpan(bool anpan) { m_anpan = anpan; }

    // The cached quote and ticks, as the blocks are fed with them (none without a cached report).
    std::optional<DalishiQuote> cachedQuote() const;
    CStock::TickList cachedTicks() const;
    // The day's time-sharing points of the security as the service holds them; none without a code.
    std::vector<DayBarDiao> cachedMinutes() const;
    const TickRefreshThrottle& throttle() const { return m_throttle; }

private:
    void listen();
    void requestFromServer();
    void sendChannels(bool open);
    void onReceive(const QuoteUpdate& update);
    void reportRefresh();
    void tickRefresh(TickSource source);
    double now() const;
    bool delayed() const;

    const std::shared_ptr<MarketDataPort> m_port;
    const AppUser& m_user;
    // The sender of the channels and requests (the service matches closes to opens by it).
    const std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    Handlers m_handlers;
    std::function<double()> m_clock;
    std::function<bool()> m_delayed;
    std::string m_defaultInfo;
    std::string m_stockCode;
    std::string m_channelCode;
    KQSubscription m_channels;  // of m_channelCode
    bool m_onScreen = false;
    bool m_anpan = false;
    TickRefreshThrottle m_throttle;
    KQSubscription m_messages;
};

}  // namespace kq
