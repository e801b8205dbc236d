/*
 * Drives quote subscribers inside one process, with no server behind them. A bench first stores
 * reports and fills the tables, lets its screens subscribe, then encodes a price as a frame, has
 * it parsed, and passes the result to deliver(), which updates the quote book and routes the
 * change to the handlers. Subscribing has to come before delivering, since a push nobody wants is
 * dropped before it reaches the book. Stored reports and the book are separate state: addReport()
 * leaves the book alone, and deliver() leaves the stored reports alone. The remaining overrides
 * give fixed empty answers, so code written against either interface runs but finds no data there.
 */
#pragma once

// What the quote-push benchmarks share: a data manager that routes pushes to the subscriptions as the service
// does, each with the snapshot it leaves in the quote book, and the 37-byte last-price push 11011.
#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_LASTSNAPSHOT.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockMasterFile.h"
#include "marketdata/service/EchoedCode.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"
#include "marketdata/service/QuoteBook.h"
#include "marketdata/service/QuoteRouter.h"
#include "platform/NotificationCenter.h"

#include <bit>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kq::bench {

// The quote cache holds the reports given to it and no others. As a port it routes the same way, holds no
// channels, sends nothing and knows nothing but those reports.
class RoutingManager : public KQRDSDataManagerProtocol, public MarketDataPort {
public:
    std::shared_ptr<KQSmartCommunicationProtocol> communicator() const override { return nullptr; }
    // Discards its argument, so communicator() stays null even after a set, and callers of either
    // interface have to cope with that.
    void setCommunicator(std::shared_ptr<KQSmartCommunicationProtocol>) override {}
    // A watchlist store's sync records can outlive this manager on the main queue: their end finds the
    // router gone.
    KQSubscription subscribeQuotes(std::vector<std::string> codes, std::vector<int16_t> kinds,
                                   QuoteHandler handler) override {
        // Both ways of subscribing end here, so a handler registered through either interface is
        // served by the same router and hears the same deliver() calls.
        return m_router->subscribe(std::move(codes), std::move(kinds), std::move(handler));
    }
    bool sendRequestData(const Bytes&, int32_t) override { return false; }
    void sendRequest(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& code) const override {
        // find() instead of operator[], which would not compile in a const method and would
        // otherwise add a null entry for each unknown code. The pointer returned is the stored
        // one, so a change made to the report shows to everyone holding it.
        const auto found = m_reports.find(code);
        return found == m_reports.end() ? nullptr : found->second;
    }
    std::optional<std::string> securityTypeOfStockCode(const std::string&) const override {
        return std::nullopt;
    }
    bool hasFinanceDYOfStockCode(const std::string&) const override { return false; }
    bool hasLimitPricesOfStockCode(const std::string&) const override { return false; }

    KQSubscription subscribe(QuoteInterest interest, QuoteHandler handler) override {
        // An interest without codes, without kinds or without a handler gets an empty subscription
        // and never reaches the router; the caller receives no error.
        if (interest.codes.empty() || interest.kinds.empty() || !handler) return {};
        return subscribeQuotes(std::move(interest.codes), std::move(interest.kinds), std::move(handler));
    }
    // The handler is dropped uncalled, so code that waits for a reply to its request waits forever
    // here.
    KQSubscription request(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>,
                           QuoteHandler) override {
        return {};
    }
    std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string&) const override { return nullptr; }
    // Answers from applied pushes only: a code that has a stored report but has had no wanted push
    // is not in the book through addReport().
    std::shared_ptr<const QuoteSnapshot> quote(const std::string& code) const override {
        return m_book.snapshotOf(code);
    }
    std::vector<VQMinutesTime> sessions(const std::string&) const override { return {}; }
    WarrantCodes warrantLinks(const std::string&) const override { return {}; }
    std::optional<std::vector<DayBarDiao>> minuteBars(const std::string&, int32_t, int16_t,
                                                      const void*) const override {
        return std::nullopt;
    }
    std::optional<BarSeries> dayBars(const std::string&, int64_t, int16_t, const void*) const override {
        return std::nullopt;
    }
    StockBaseInfroManager::Rows searchSecurities(std::string_view) const override { return {}; }
    void send(std::shared_ptr<VEZBaseRequest>, const std::string&, std::weak_ptr<void>) override {}
    std::shared_ptr<const QuoteReport> quoteReport(const std::string& code) const override {
        const auto report = itemReportOfStockCode(code);
        return report ? report->snapshot() : nullptr;
    }
    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string& code, std::weak_ptr<void>,
                                                          QuoteReportDepth) override {
        // Answers at once from the stored report whatever depth is asked for; the owner is ignored
        // and nothing is fetched.
        return quoteReport(code);
    }
    std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTrade(const std::string&) const override {
        return nullptr;
    }
    std::optional<CStock::TickList> tradeTicks(const std::string&) const override { return std::nullopt; }
    std::optional<CStock::TickDataHashTable> ticksByPrice(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<CStockBrokerSums::BrokerSums> brokerSums(const std::string&, int16_t,
                                                           double*) const override {
        return std::nullopt;
    }
    bool isGreyMarket(const std::string&) const override { return false; }
    std::shared_ptr<const KQDarkPool> greyMarketCalendar(const std::string&) const override {
        return nullptr;
    }
    // This look-up and the three after it dereference m_tables and its member unchecked, so a
    // bench that changes the tables has to leave each of them set. Constness stops at the pointer,
    // which is how blockTree() can give out a mutable reference from a const method.
    const StockBaseInfroManager& securities() const override { return *m_tables->securities; }
    const CBnFile& brokerNames() const override { return *m_tables->brokerNames; }
    BlockManager& blockTree() const override { return *m_tables->blockTree; }
    const StockMasterFile& brokerMaster() const override { return *m_tables->brokerMaster; }
    // The tables its look-ups answer from, which a bench fills.
    const std::shared_ptr<ReferenceTables>& tables() const { return m_tables; }
    CStock::PowerList powerData(const std::string&) const override { return {}; }
    CStock::HKPowerList hkPowerData(const std::string&) const override { return {}; }
    std::shared_ptr<const CGroupFile> groupFile() const override { return nullptr; }
    std::optional<std::vector<DayBarDiao>> timeSharing(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<std::vector<std::vector<DayBarDiao>>> timeSharingDays(const std::string&, int32_t,
                                                                        const void*) const override {
        return std::nullopt;
    }
    std::vector<VQMinutesTime> sessionsOn(const std::string&, int64_t, bool) const override { return {}; }
    int32_t marketDate(const std::string&) const override { return 0; }
    int32_t marketTime(const std::string&) const override { return 0; }
    bool isMarketOpen(const std::string&, float) const override { return false; }
    void askComboSnapshot(const std::string&) override {}
    void askNightTrade(const std::string&) override {}
    void fetchFile(const std::string&, double) override {}
    std::optional<CStock::TickList> heldTicks(const std::string&) const override { return std::nullopt; }
    std::optional<std::vector<VQMoneyFlowOL>> moneyFlows(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse> moneyFlowHistory(
        const std::string&) const override {
        return nullptr;
    }
    void queryHistoryTicks(
        const std::string&, int32_t,
        std::function<void(bool, std::optional<CStock::TickList>, bool)> completion) override {
        // Runs before queryHistoryTicks() returns, so a caller must have its own state ready
        // before it asks. An empty function is skipped, because calling one throws
        // std::bad_function_call.
        if (completion) completion(false, std::nullopt, false);
    }
    void recomputeWarrantTerms(const std::string&) override {}
    std::shared_ptr<const VQWarrantInfo> warrantTerms(const std::string&) const override { return nullptr; }
    std::optional<BarSeries> dayBarsBesideChart(const std::string&, const void*) const override {
        return std::nullopt;
    }
    void askFile(const std::string&) override {}
    void askTodayTicks(const std::string&, std::weak_ptr<void>) override {}
    std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const override {
        return std::make_unique<QuoteFreshness>(*m_center, std::move(onLinkBack));
    }

    void addReport(const std::string& code, std::shared_ptr<ItemReport> report) {
        // A second report for the same code replaces the first; whoever fetched the earlier one
        // keeps the old object and sees no later changes made to the new one.
        m_reports[code] = std::move(report);
    }
    // A push, to those that asked for its kind and code.
    void deliver(const std::shared_ptr<VEZBaseResponse>& response) {
        auto code = echoedCodeOf(*response);
        // Has to run before the next statement, which moves the code away and changes the book. A
        // push refused here leaves quote() answering as it did before.
        if (!m_router->wants(response->type(), code)) return;
        // Braced initialisers are evaluated left to right, and the book is updated while this is
        // built, so by the time a handler runs quote() already reflects the push.
        QuoteUpdate update{response->type(), std::move(code), response, m_book.apply(*response, 0), 0, {}};
        // Taken from the snapshot just made; when the book returns none, it stays 0.
        update.since = update.snapshot ? update.snapshot->version : 0;
        m_router->route(update);
    }

private:
    std::shared_ptr<QuoteRouter> m_router = std::make_shared<QuoteRouter>();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    QuoteBook m_book;
    std::map<std::string, std::shared_ptr<ItemReport>> m_reports;
};

// 11011, 37 bytes from the byte table: int32 length 0, int16 type 4, date 6, time 10, code char[11] 14, last
// 25, volume 29, turnover 33.
inline std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> lastPricePush(const std::string& code, float price,
                                                                    uint32_t date = 0) {
    // Zero filling matters: the time at 10 is never written, and a code shorter than its field
    // needs zeros behind it.
    std::vector<uint8_t> frame(37, 0);
    // Writes four bytes, lowest first, on any host: the date 20261217 is 0x01352961 and becomes 61
    // 29 35 01. There is no bounds check, so the offset may be at most 33.
    const auto put = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            frame[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    put(0, 37);
    // Unsigned, so that the shift below yields the plain high byte: 11011 is 0x2B03, giving 03 at
    // offset 4 and 2B at offset 5.
    constexpr auto kType = static_cast<uint16_t>(VEZ_TTFRAME_DATA_LASTSNAPSHOT::kType);
    frame[4] = kType & 0xff;
    frame[5] = kType >> 8;
    put(6, date);
    // Stops at 11 characters because a twelfth would land on the price at 25. "E10000" fills 14 to
    // 19 and leaves 20 to 24 zero; a code of exactly 11 characters has no zero after it.
    for (size_t i = 0; i < code.size() && i < 11; ++i)
        frame[14 + i] = static_cast<uint8_t>(code[i]);
    // Carries the float's bits, not its rounded value: 10.0f is 0x41200000 and is stored as 00 00
    // 20 41.
    put(25, std::bit_cast<uint32_t>(price));
    put(29, std::bit_cast<uint32_t>(1000.0f));
    // Price times the fixed volume of 1000, so the two fields agree: a price of 10 gives 10000.
    // These are the last four bytes, 33 to 36.
    put(33, std::bit_cast<uint32_t>(price * 1000.0f));
    return VEZ_TTFRAME_DATA_LASTSNAPSHOT::objectWithData(frame);
}

}  // namespace kq::bench
