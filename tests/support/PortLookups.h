/*
 * Supplies a base for market-data port doubles in which look-ups answer with null, an empty
 * container, zero, false or no value, and the ask and fetch calls do nothing. Two members do more:
 * freshness() builds a real object on the double's own notification centre, and
 * queryHistoryTicks() reports back through its completion. The four reference tables are returned
 * by reference through pointers that start at the double's own set and can be redirected one by
 * one. A derived double overrides just the answers its test depends on.
 */
#pragma once

#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/CBnFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/reference/StockMasterFile.h"
#include "platform/NotificationCenter.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::test {

// The look-ups of a port that knows no security, for a test double that records what a screen subscribes to
// and sends: it writes subscribe, request and send, and answers only the look-ups its screen needs. Every
// other role's answer is written out here as "nothing", so that a double's silence is its own choice.
class PortLookups : public MarketDataPort {
public:
    std::shared_ptr<const ItemBaseInfo> baseInfo(const std::string&) const override { return nullptr; }
    std::shared_ptr<const QuoteSnapshot> quote(const std::string&) const override { return nullptr; }
    // The return type has no separate state for "unknown", so an empty list has to stand for it.
    std::vector<VQMinutesTime> sessions(const std::string&) const override { return {}; }
    WarrantCodes warrantLinks(const std::string&) const override { return {}; }
    // std::nullopt differs from an engaged but empty vector: a caller can tell "no answer" from
    // "an answer holding no bars". A double that means the latter must override this and return an
    // empty vector.
    std::optional<std::vector<DayBarDiao>> minuteBars(const std::string&, int32_t, int16_t,
                                                      const void*) const override {
        return std::nullopt;
    }
    std::optional<BarSeries> dayBars(const std::string&, int64_t, int16_t, const void*) const override {
        return std::nullopt;
    }
    StockBaseInfroManager::Rows searchSecurities(std::string_view) const override { return {}; }
    // Unlike the neighbouring look-ups this gives a live object, so a caller may use the result
    // without a null check. It listens on m_center, which belongs to this double, and the callback
    // is moved into it.
    std::unique_ptr<QuoteFreshness> freshness(std::function<void()> onLinkBack) const override {
        return std::make_unique<QuoteFreshness>(*m_center, std::move(onLinkBack));
    }
    std::shared_ptr<const QuoteReport> quoteReport(const std::string&) const override { return nullptr; }
    // The requester and depth are dropped, so null here is the whole answer and no report follows
    // later.
    std::shared_ptr<const QuoteReport> requestQuoteReport(const std::string&, std::weak_ptr<void>,
                                                          QuoteReportDepth) override {
        return nullptr;
    }
    std::shared_ptr<const RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTrade(const std::string&) const override {
        return nullptr;
    }
    std::optional<CStock::TickList> tradeTicks(const std::string&) const override { return std::nullopt; }
    std::optional<CStock::TickDataHashTable> ticksByPrice(const std::string&) const override {
        return std::nullopt;
    }
    // The double* output is left unwritten, so a caller must set its variable beforehand or read
    // it only when a value comes back.
    std::optional<CStockBrokerSums::BrokerSums> brokerSums(const std::string&, int16_t,
                                                           double*) const override {
        return std::nullopt;
    }
    bool isGreyMarket(const std::string&) const override { return false; }
    std::shared_ptr<const KQDarkPool> greyMarketCalendar(const std::string&) const override {
        return nullptr;
    }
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
    // No work is started and nothing is signalled, so a test that waits for the file has to
    // deliver it by other means.
    void fetchFile(const std::string&, double) override {}
    std::optional<CStock::TickList> heldTicks(const std::string&) const override { return std::nullopt; }
    void askComboSnapshot(const std::string&) override {}
    void askNightTrade(const std::string&) override {}
    std::optional<std::vector<VQMoneyFlowOL>> moneyFlows(const std::string&) const override {
        return std::nullopt;
    }
    std::shared_ptr<const RDSMONEYFLOW_ITEM_HISTORYResponse> moneyFlowHistory(
        const std::string&) const override {
        return nullptr;
    }
    // Nothing is known of past days: the completion hears so at once.
    void queryHistoryTicks(
        const std::string&, int32_t,
        std::function<void(bool, std::optional<CStock::TickList>, bool)> completion) override {
        // The completion runs inside the call, before it returns, so a caller must have its state
        // ready before asking. The check matters because invoking an empty std::function throws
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

    // The reference tables: the double's own, empty, unless a test hands the double its own.
    const StockBaseInfroManager& securities() const override { return *m_securities; }
    const CBnFile& brokerNames() const override { return *m_brokerNames; }
    // The method is const yet hands out a modifiable tree, since constness of the double does not
    // reach through the pointer. Changes made through the port therefore land in the very object
    // the test holds.
    BlockManager& blockTree() const override { return *m_blockTree; }
    const StockMasterFile& brokerMaster() const override { return *m_brokerMaster; }
    // Only the address is kept, here and in the three setters below: the table stays the test's
    // property and must outlive its use through this double. A temporary would bind to a const
    // reference parameter and leave the pointer dangling.
    void useSecurities(const StockBaseInfroManager& securities) { m_securities = &securities; }
    void useBrokerNames(const CBnFile& brokerNames) { m_brokerNames = &brokerNames; }
    void useBlockTree(BlockManager& blockTree) { m_blockTree = &blockTree; }
    void useBrokerMaster(const StockMasterFile& brokerMaster) { m_brokerMaster = &brokerMaster; }
    // The double's own tables, which a test fills where the screen reads them through the port.
    const std::shared_ptr<ReferenceTables>& ownTables() const { return m_tables; }

private:
    // Must stay declared above the four pointers, because members are initialised in declaration
    // order and their initialisers read it.
    std::shared_ptr<ReferenceTables> m_tables = ReferenceTables::make();
    // These raw pointers are taken once, at construction. Fill the objects in place: putting a new
    // object into a slot of m_tables would leave the pointer on the old one.
    const StockBaseInfroManager* m_securities = m_tables->securities.get();
    const CBnFile* m_brokerNames = m_tables->brokerNames.get();
    BlockManager* m_blockTree = m_tables->blockTree.get();
    const StockMasterFile* m_brokerMaster = m_tables->brokerMaster.get();
    std::shared_ptr<NotificationCenter> m_center = NotificationCenter::create();
};

}  // namespace kq::test
