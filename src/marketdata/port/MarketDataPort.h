#pragma once

#include "marketdata/model/BarSeries.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/VQMoneyFlowOL.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/VQMinutesTime.h"
#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class CGroupFile;
class ItemBaseInfo;
class KQDarkPool;
class RDSMONEYFLOW_ITEM_HISTORYResponse;
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class VEZBaseRequest;
class VQWarrantInfo;

// What a subscription names: the securities, the message kinds its handler hears of them, and the push
// channels (QuoteChannel's levels) it keeps open for them while it lives; a channel that names no security
// (QuoteChannel::isMarketWide) is kept open once, whatever the codes.
struct QuoteInterest {
    std::vector<std::string> codes;
    std::vector<int16_t> kinds;
    std::vector<int16_t> channels;
};

// What a quote page asks for one security: one snapshot page, the index figures, everything the page shows
// (figures, fundamentals, trading status), or the trading status alone while its limit prices are unknown.
enum class QuoteReportDepth : int { kLight = 0, kIndex = 1, kFull = 2, kLimitPrices = 3 };

// The warrant and CBBC codes the group file links to an underlying.
struct WarrantCodes {
    std::vector<std::string> warrants;
    std::vector<std::string> bullBears;
};

// The one way a screen or a feature core reaches market data. Everything it hands out is a value the screen
// owns or an immutable record; the link, the send queue and the quote cache stay the service's own.
//
// Deliveries come on the main thread while the token lives; ending the token stops them at once and gives
// back the channels it held. A channel goes out to the server with its first holder, is closed with its last,
// and is opened again on each new market-data log-in while someone holds it; this holds for the channels
// that name no security too. A channel is held only so: send() refuses a channel request.
class MarketDataPort {
public:
    virtual ~MarketDataPort() = default;

    // `handler` hears the messages of `interest.kinds` for `interest.codes` (kEveryQuoteCode: every security,
    // one by one); the channels are held for every named security. Without codes only the channels that name
    // no security are held.
    [[nodiscard]] virtual KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) = 0;
    // Sends `request` for `code` on behalf of `sender` (its earlier request of the same kind is replaced) and
    // hands `handler` the replies to it while the token lives.
    [[nodiscard]] virtual KQSubscription request(std::shared_ptr<VEZBaseRequest> request,
                                                 const std::string& code, std::weak_ptr<void> sender,
                                                 QuoteHandler handler) = 0;

    // --- Look-ups, each a copy or an immutable record of what is known now.
    // The base information, or null.
    virtual std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string& code) const = 0;
    // The security's whole cached quote with every field it holds set, or null.
    virtual std::shared_ptr<const QuoteSnapshot> quote(const std::string& code) const = 0;
    // Today's trading sessions of the security's market.
    virtual std::vector<VQMinutesTime> sessions(const std::string& code) const = 0;
    virtual WarrantCodes warrantLinks(const std::string& code) const = 0;
    // N-minute bars adjusted as `flag` says; `asker` names the screen to the request a missing history
    // needs (its reply comes under the code). Main thread.
    virtual std::optional<std::vector<DayBarDiao>> minuteBars(const std::string& code, int32_t period,
                                                              int16_t flag, const void* asker) const = 0;
    // Day, week, month or year bars (CHistoryFile::kTypeDay…kTypeYear). Main thread.
    virtual std::optional<BarSeries> dayBars(const std::string& code, int64_t chartingType, int16_t flag,
                                             const void* asker) const = 0;
    // The security master's rows for what the user typed.
    virtual StockBaseInfroManager::Rows searchSecurities(std::string_view key) const = 0;

    // --- Look-ups of the stock page, the charts, the main pane and the recommendations.
    // Sends `request` for `code` on behalf of `sender`; its replies reach the subscriptions to their kind. A
    // channel request is refused (and logged): channels are held with subscribe().
    virtual void send(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                      std::weak_ptr<void> sender) = 0;
    // A copy of the security's quote record, or null before the service holds one; reads with no change of
    // the record between them answer the same copy.
    virtual std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const = 0;
    // Sends what `depth` names for `code` on behalf of `sender` (replies reach its subscriptions) and answers
    // at once with the record held so far; null without one, for an empty code, and for kLimitPrices
    // without a live sender.
    virtual std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code,
                                                                  std::weak_ptr<void> sender,
                                                                  QuoteReportDepth depth) = 0;
    // The night-session figures of the last reply, or null.
    virtual std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTrade(
        const std::string& code) const = 0;
    // Today's ticks, those held back behind a gap included.
    virtual std::optional<CStock::TickList> tradeTicks(const std::string& code) const = 0;
    // Today's ticks summed per price.
    virtual std::optional<CStock::TickDataHashTable> ticksByPrice(const std::string& code) const = 0;
    // Buy and sell brokers of today's ticks, summed as `type` asks.
    virtual std::optional<CStockBrokerSums::BrokerSums> brokerSums(const std::string& code, int16_t type,
                                                                   double* precision) const = 0;
    // The security trades on the grey market on its market's date.
    virtual bool isGreyMarket(const std::string& code) const = 0;
    // The grey-market calendar of the security's market, or null.
    virtual std::shared_ptr<const KQDarkPool> greyMarketCalendar(const std::string& code) const = 0;
    virtual CStock::PowerList powerData(const std::string& code) const = 0;
    virtual CStock::HKPowerList hkPowerData(const std::string& code) const = 0;
    // The group file the warrant and sector links come from, or null.
    virtual std::shared_ptr<const CGroupFile> groupFile() const = 0;
    // Today's time-sharing series, and that of the last `days` days (main thread).
    virtual std::optional<std::vector<DayBarDiao>> timeSharing(const std::string& code) const = 0;
    virtual std::optional<std::vector<std::vector<DayBarDiao>>> timeSharingDays(const std::string& code,
                                                                                int32_t days,
                                                                                const void* asker) const = 0;
    // The trading sessions valid on a past date (yyyymmdd).
    virtual std::vector<VQMinutesTime> sessionsOn(const std::string& code, int64_t date,
                                                  bool greyMarket) const = 0;
    // yyyymmdd of the market's date (today's local date while it has none) and HHmmss of its latest frame.
    virtual int32_t marketDate(const std::string& code) const = 0;
    virtual int32_t marketTime(const std::string& code) const = 0;
    // Whether the security's market is in a session now, `toleranceSeconds` either side counting.
    virtual bool isMarketOpen(const std::string& code, float toleranceSeconds = 0) const = 0;

    // --- Of the lists, watchlist, trading window, brokers, warrants, alerts, news and radar.
    // Fetches the server's file `serverName` into the data folder over the market-data link, waiting up to
    // `timeOutSeconds` for it. Blocks: off the main thread.
    virtual void fetchFile(const std::string& serverName, double timeOutSeconds) = 0;
    // The ticks held for the next ticks request (up to a gap in them): the request asks only for the rest.
    virtual std::optional<CStock::TickList> heldTicks(const std::string& code) const = 0;

    // --- Requests of the specialty boards.
    // Ask at once, past the send queue, for a spread's snapshot and for a night contract's night-session
    // record: one request a code, however many come in a row. The replies reach the subscriptions to their
    // kind.
    virtual void askComboSnapshot(const std::string& code) = 0;
    virtual void askNightTrade(const std::string& code) = 0;

    // --- Look-ups and requests of the stock page: its money-flow cards, past days' ticks and warrant terms.
    // Today's money-flow series, and the last money-flow history reply held for the security.
    virtual std::optional<std::vector<VQMoneyFlowOL>> moneyFlows(const std::string& /*code*/) const {
        return std::nullopt;
    }
    virtual std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse> moneyFlowHistory(
        const std::string& /*code*/) const {
        return nullptr;
    }
    // Past days' ticks of a security (yyyymmdd `date`): from the local tick file, else fetched once. The
    // completion gets (done, ticks or none, read from the local file) on the main thread.
    virtual void queryHistoryTicks(
        const std::string& /*code*/, int32_t /*date*/,
        std::function<void(bool, std::optional<CStock::TickList>, bool)> completion) {
        if (completion) completion(false, std::nullopt, false);
    }
    // Recomputes the analytics of a warrant or CBBC from its underlying's figures now (their next
    // quoteReport reads them).
    virtual void recomputeWarrantTerms(const std::string& /*code*/) {}

    // --- Look-ups of the warrant page.
    // The warrant's or CBBC's terms and analytics, recomputed from the reference files and the latest prices
    // of it and its underlying; null for a code the service keeps none for.
    virtual std::shared_ptr<const VQWarrantInfo> warrantTerms(const std::string& /*code*/) const {
        return nullptr;
    }
    // Unadjusted day bars read beside the chart: the chart keeps its bars and its pending history reply. A
    // non-null `asker` asks for the days missing (their reply comes under the code). Main thread.
    virtual std::optional<BarSeries> dayBarsBesideChart(const std::string& /*code*/,
                                                        const void* /*asker*/) const {
        return std::nullopt;
    }

    // --- Requests of the charts.
    // Asks the server, once logged in, for its newer copy of the file `serverName` (its path below the data
    // folder, in Windows form) without waiting for it; nothing while the service has no link.
    virtual void askFile(const std::string& /*serverName*/) {}
    // Asks on behalf of `sender` for the day's ticks of `code` after those held (all of them when none are);
    // the answer reaches the subscriptions to its kind.
    virtual void askTodayTicks(const std::string& /*code*/, std::weak_ptr<void> /*sender*/) {}

    // Tells the screen when its figures may be out of date; `onLinkBack` runs at each log-in after a loss.
    virtual std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const = 0;
};

// The port a screen or a feed is made with. A missing one is a fault of whoever made it, told at once
// (std::invalid_argument naming `who`) rather than leaving the screen silently empty.
std::shared_ptr<MarketDataPort> requirePort(std::shared_ptr<MarketDataPort> port, std::string_view who);

}  // namespace kq
