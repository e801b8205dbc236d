#pragma once

#include "marketdata/port/KQSubscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class QuoteReport;
struct IndicatorsQuote;
class AppUser;
class MarketDataPort;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class VEZBaseResponse;

// The market data of the key-figure grid for the one security the detail page shows. While on screen it
// hears the quote pushes, ticks, night records and index data of the security (and a warrant's underlying);
// an update asks for the full report and opens the one-level
// quote channel (1), and for a warrant or CBBC also asks for its underlying's report and opens the
// underlying's channel after its own; a Hong Kong future also asks for its night record (items data of
// type 15, answered by 11042). A user with US basic quotes, or without the US terms accepted, gets the
// request of a US security and no channel; a user without the rights to a market gets nothing. Replies and
// pushes of other codes change nothing; the service has applied a frame to its record before the feed hears
// of it, so every display takes a copy of the record (IndicatorsQuote). Main thread only.
class StockDetailOfIndicatorsFeed : public std::enable_shared_from_this<StockDetailOfIndicatorsFeed> {
public:
    static constexpr int16_t kChannelLevel1 = 1;
    static constexpr int32_t kItemsDataNight = 15;
    static constexpr int32_t kCategoryHKFuture = 9;
    using ShowHandler = std::function<void(const std::shared_ptr<const IndicatorsQuote>& quote)>;
    using NightHandler = std::function<void(const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                            const std::shared_ptr<const IndicatorsQuote>& quote)>;

    // Over the market-data port (required), for `user`, the signed-in one, which outlives the feed.
    static std::shared_ptr<StockDetailOfIndicatorsFeed> create(std::shared_ptr<MarketDataPort> port,
                                                               const AppUser& user);

    // The grid's day fill, and its night fill of a Hong Kong future while the night values are asked for.
    void setShowHandler(ShowHandler handler) { m_onShow = std::move(handler); }
    void setNightHandler(NightHandler handler) { m_onNight = std::move(handler); }
    // Run after every update that had a code, once the stored depth level is in line (the grid re-fills).
    void setUpdatedHandler(std::function<void()> handler) { m_onUpdated = std::move(handler); }
    // Run on a change of security between closing the old channels and the first update of the new code
    // (the grid clears its values and takes the new layout there).
    void setStockChangedHandler(std::function<void()> handler) { m_onStockChanged = std::move(handler); }
    // May the user see the code's market at all; the stock page's data rules unless set.
    void setMarketPermission(std::function<bool(const std::string& code)> permission) {
        m_marketPermission = std::move(permission);
    }

    const std::string& mStockCode() const { return m_stockCode; }
    int32_t mType() const { return m_type; }
    bool isShowData() const { return m_isShowData; }
    bool isShowRight() const { return m_isShowRight; }
    bool isAppeared() const { return m_appeared; }
    const std::shared_ptr<const QuoteReport>& mQuoteReport() const { return m_itemReport; }
    const std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse>& nightRecord() const { return m_night; }
    // Warrant or CBBC, by the security master's type of the code.
    bool returnIsNiuxiongORwolun() const;
    std::optional<std::string> underlyingCode() const;

    // False, and nothing done, for the code already held. Closes the channels of the old code; a card on
    // screen updates at once.
    bool onItemChangeWithStockCode(const std::string& code);
    void appear();
    void disappear();
    void onUpdateCmd();
    // Brings the user's stored depth level into line with a Hong Kong security that is not an index, so
    // that the level the imbalance is taken over is one the security has.
    void initD();
    void requestFromServer();
    void openChannel();
    void closeChannel();
    // The day/night switch of the quote header ("1" night): re-shows the stored report.
    void changQiHuoRigh(bool night);
    // Stores a report and shows a copy of it; a warrant's or CBBC's analytics are recomputed first.
    void showQuoteReportData(const std::shared_ptr<const QuoteReport>& report);
    // Shows the last shown security's record again, as it stands now.
    void showShownAgain();

    void onReceiveResponse(const std::shared_ptr<const VEZBaseResponse>& response);

private:
    // Subscribes for the codes shown, when they changed.
    void listen();
    StockDetailOfIndicatorsFeed(std::shared_ptr<MarketDataPort> port, const AppUser& user);
    void showCached(const std::string& code, bool throughController);
    bool userHasUSRealTime() const;

    const std::shared_ptr<MarketDataPort> m_port;
    const AppUser& m_user;
    std::string m_stockCode;
    int32_t m_type = 0;
    bool m_isShowData = false;
    bool m_isShowRight = false;
    bool m_appeared = false;
    // The codes whose channels this feed holds, own first: closed in the same order.
    std::optional<std::string> m_openOwn;
    std::optional<std::string> m_openUnderlying;
    KQSubscription m_ownChannel;
    KQSubscription m_underlyingChannel;
    std::shared_ptr<const QuoteReport> m_itemReport;
    std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> m_night;
    // The codes the subscription is for: the security and a warrant's underlying.
    std::vector<std::string> m_listened;
    KQSubscription m_subscription;
    ShowHandler m_onShow;
    NightHandler m_onNight;
    std::function<void()> m_onUpdated;
    std::function<void()> m_onStockChanged;
    std::function<bool(const std::string&)> m_marketPermission;
};

}  // namespace kq
