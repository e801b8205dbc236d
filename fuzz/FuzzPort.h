/*
 * Turns each parsed reply into a cache change followed by synchronous calls to the handlers held
 * here. Handlers are held through weak pointers, so one hears replies only while the token its
 * caller received is alive. The look-ups either read the shared cache, and so show what earlier
 * deliveries left there, or give a fixed or empty answer. The list of handlers has no lock, so
 * subscribing and delivering belong on one thread.
 */
#pragma once

// The market-data port a fuzz target hands the feeds and cards it builds: what a screen's core holds in the
// terminal. Parsed replies go first into a real quote cache (as the service applies a reply before any screen
// hears it), then to the live subscriptions and requests of their kind, routed by the security the reply
// echoes as the service routes them; the look-ups answer from that cache. Nothing is sent anywhere: a
// request only holds its handler for the replies, and a channel is held by nobody.

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/port/QuoteFreshness.h"
#include "marketdata/port/QuoteReportSnapshot.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQCacheManager.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq::fuzz {

class FuzzPort : public MarketDataPort {
public:
    // The cache must not be null, since delivery and the look-ups dereference it unchecked. It is
    // shared, so the caller can go on using the same one.
    explicit FuzzPort(std::shared_ptr<KQCacheManager> cache) : m_cache(std::move(cache)) {}

    // The cache applies `response`, then every live subscription and request of its kind hears it: those
    // naming its echoed security or every security, and all of them for a reply that names none.
    void deliver(const std::shared_ptr<VEZBaseResponse>& response) {
        // This has to come first: the snapshot below, and any look-up a handler makes, then
        // already reflect this reply.
        m_cache->onReceiveResponse(response);
        const int16_t kind = response->type();
        const std::string code = echoedCodeOf(*response);
        QuoteUpdate update{kind, code, response, nullptr, UINT64_MAX, {}};
        // A reply that names no security has nothing to look up, so its snapshot is null. It is
        // also null when the cache has no report for the code.
        update.snapshot = code.empty() ? nullptr : quote(code);
        // A handler may subscribe or end a subscription: the live ones are taken first, each checked again.
        const auto held = m_held;
        // Walking the copy keeps the loop valid when a handler's subscribe grows m_held. A
        // subscription made during this delivery first hears the next one.
        for (const auto& weak : held) {
            // The locked pointer keeps the entry alive for the whole call, so a handler can drop
            // its own token without being destroyed while it runs. An entry ended by an earlier
            // handler fails to lock and is skipped.
            const auto one = weak.lock();
            if (!one || !one->handler || !hears(*one, kind, code)) {
                continue;
            }
            one->handler(update);
        }
        // Only here does m_held shrink. Until then an ended entry stays as an expired pointer,
        // which is harmless because it no longer locks.
        std::erase_if(m_held, [](const std::weak_ptr<Held>& weak) { return weak.expired(); });
    }

    // An empty kinds list means every kind, but an empty codes list does not mean every security:
    // it matches only replies that echo no code. To hear all securities the codes must include
    // kEveryQuoteCode.
    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        return hold(std::move(interest.codes), std::move(interest.kinds), std::move(handler));
    }
    // The request is not used up by its first answer; it goes on hearing replies until its token
    // ends.
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string& code, std::weak_ptr<void>,
                           QuoteHandler handler) override {
        // A request's replies come under its code, of whatever kind answers it.
        return hold({code}, {}, std::move(handler));
    }
    void send(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}

    // Builds a new snapshot on each call, so two calls for one code return different objects.
    std::shared_ptr<const QuoteSnapshot> quote(const std::string& code) const override {
        const auto report = m_cache->itemReportOfStockCode(code);
        return report ? std::make_shared<const QuoteSnapshot>(snapshotOfReport(code, *report->snapshot()))
                      : nullptr;
    }
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto report = m_cache->itemReportOfStockCode(code);
        return report ? report->snapshot() : nullptr;
    }
    // Answers at once from what the cache holds, whatever depth is asked; an empty code gets null
    // without reaching the cache.
    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code, std::weak_ptr<void>,
                                                          QuoteReportDepth) override {
        return code.empty() ? nullptr : quoteReport(code);
    }
    std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTrade(
        const std::string& code) const override {
        return m_cache->NIGHTTRADEROfStockCode(code);
    }
    void askComboSnapshot(const std::string&) override {}
    void askNightTrade(const std::string&) override {}
    std::shared_ptr<const VQWarrantInfo> warrantTerms(const std::string& code) const override {
        return m_cache->warrantInfoOfStockCode(code);
    }
    void recomputeWarrantTerms(const std::string&) override {}
    // The watcher is tied to this port's own centre, to which nothing in this class posts.
    std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const override {
        return std::make_unique<QuoteFreshness>(*m_center, std::move(onLinkBack));
    }

    // This and the other bar and time-sharing look-ups return nullopt rather than an empty list,
    // even when the cache has been fed replies.
    std::optional<std::vector<DayBarDiao>> minuteBars(const std::string&, int32_t, int16_t,
                                                      const void*) const override {
        return std::nullopt;
    }
    std::optional<BarSeries> dayBars(const std::string&, int64_t, int16_t, const void*) const override {
        return std::nullopt;
    }
    std::optional<BarSeries> dayBarsBesideChart(const std::string&, const void*) const override {
        return std::nullopt;
    }
    std::optional<std::vector<DayBarDiao>> timeSharing(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<std::vector<std::vector<DayBarDiao>>> timeSharingDays(const std::string&, int32_t,
                                                                        const void*) const override {
        return std::nullopt;
    }
    std::optional<CStock::TickList> tradeTicks(const std::string& code) const override {
        return m_cache->itemTradeTickOfStockCode(code);
    }
    std::optional<CStock::TickList> heldTicks(const std::string& code) const override {
        return m_cache->getRequestTickDataOfStockCode(code);
    }
    std::optional<CStock::TickDataHashTable> ticksByPrice(const std::string& code) const override {
        return m_cache->getTickDataHashTableWithStockCode(code);
    }
    // The double behind the pointer is left unwritten, so a caller must not read a result from it.
    std::optional<CStockBrokerSums::BrokerSums> brokerSums(const std::string&, int16_t,
                                                           double*) const override {
        return std::nullopt;
    }
    CStock::PowerList powerData(const std::string& code) const override {
        return m_cache->powerDataOfStockCode(code);
    }
    CStock::HKPowerList hkPowerData(const std::string&) const override { return {}; }
    void askTodayTicks(const std::string&, std::weak_ptr<void>) override {}
    void queryHistoryTicks(
        const std::string&, int32_t,
        std::function<void(bool, std::optional<CStock::TickList>, bool)> completion) override {
        // The completion runs before this method returns, with both flags false and no ticks, so
        // the caller's state must be ready before it asks.
        if (completion) completion(false, std::nullopt, false);
    }
    std::optional<std::vector<VQMoneyFlowOL>> moneyFlows(const std::string& code) const override {
        return m_cache->getItemMoneyFlowWithStockCode(code);
    }
    std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse> moneyFlowHistory(
        const std::string& code) const override {
        return m_cache->getItemHistoryMoneyflowWithStockCode(code);
    }

    // Hands out a copy, so later changes to the cache's record do not show in one already
    // returned.
    std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string& code) const override {
        const auto info = m_cache->basInfoOfStockCode(code);
        return info ? std::make_shared<const ItemBaseInfo>(*info) : nullptr;
    }
    StockBaseInfroManager::Rows searchSecurities(std::string_view key) const override {
        return m_securities.searchStockByKey(key);
    }
    WarrantCodes warrantLinks(const std::string&) const override { return {}; }
    std::shared_ptr<const CGroupFile> groupFile() const override { return nullptr; }
    std::vector<VQMinutesTime> sessions(const std::string& code) const override {
        return m_cache->getOpenTimeWithStockCode(code);
    }
    // The date and the flag are ignored: each day gets the sessions the cache gives for the code.
    std::vector<VQMinutesTime> sessionsOn(const std::string& code, int64_t, bool) const override {
        return sessions(code);
    }
    // Date and time are constants, so these answers do not vary with the clock between runs of one
    // input.
    int32_t marketDate(const std::string&) const override { return 20261231; }
    int32_t marketTime(const std::string&) const override { return 150000; }
    bool isMarketOpen(const std::string& code, float toleranceSeconds) const override {
        return m_cache->isOpenMarketWithStockCode(code, toleranceSeconds);
    }
    bool isGreyMarket(const std::string&) const override { return false; }
    std::shared_ptr<const KQDarkPool> greyMarketCalendar(const std::string&) const override {
        return nullptr;
    }
    // This and the three accessors below return references into the port, valid only while it
    // lives.
    const StockBaseInfroManager& securities() const override { return m_securities; }
    const CBnFile& brokerNames() const override { return m_brokerNames; }
    BlockManager& blockTree() const override { return m_blockTree; }
    const StockMasterFile& brokerMaster() const override { return m_brokerMaster; }

    void fetchFile(const std::string&, double) override {}
    void askFile(const std::string&) override {}

private:
    struct Held {
        std::vector<std::string> codes;
        std::vector<int16_t> kinds;
        QuoteHandler handler;
    };

    // The kind is tested before the code, so a reply naming no security still has to match the
    // kinds. With codes {"E00700"} and no kinds, a reply for "E00700" or for "" is heard, and one
    // for "B600519" is not.
    static bool hears(const Held& held, int16_t kind, const std::string& code) {
        if (!held.kinds.empty() &&
            std::find(held.kinds.begin(), held.kinds.end(), kind) == held.kinds.end()) {
            return false;
        }
        if (code.empty()) {
            return true;
        }
        return std::any_of(held.codes.begin(), held.codes.end(),
                           [&](const std::string& one) { return one == code || one == kEveryQuoteCode; });
    }

    // The list gets a weak pointer and the token the only lasting strong one, so a caller that
    // discards the token hears nothing.
    KQSubscription hold(std::vector<std::string> codes, std::vector<int16_t> kinds, QuoteHandler handler) {
        auto held = std::make_shared<Held>(Held{std::move(codes), std::move(kinds), std::move(handler)});
        m_held.push_back(held);
        // The token owns the subscription: its end drops it, and a delivery under way skips it.
        return KQSubscription([held]() mutable { held.reset(); });
    }

    std::shared_ptr<KQCacheManager> m_cache;
    // Kept in order of subscription, which is also the order handlers are called in.
    std::vector<std::weak_ptr<Held>> m_held;
    StockBaseInfroManager m_securities;
    CBnFile m_brokerNames;
    StockMasterFile m_brokerMaster;
    // Mutable because the const blockTree() returns a non-const reference.
    mutable BlockManager m_blockTree;
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
};

}  // namespace kq::fuzz
