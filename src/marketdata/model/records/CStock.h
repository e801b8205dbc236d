#pragma once

#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class DayBarDiao;
class ItemBaseInfo;
class ItemReport;
class ItemTradeTick;
class KQTickDataHash;
class SnapShotInternet;
class StockMarket;
class VEZ_FinanceDY;
class VQWarrantInfo;
// Records of the market-data messages and the chart engine that the stock only keeps for others.
class RDSTTFRAME_DATA_NIGHTTRADEResponse;
class RDSMONEYFLOW_ITEM_HISTORYResponse;
class VQPowerDataClass;
class THongKongPowerClass;

// The live state of one security inside its market: its quote report, base information, warrant analytics,
// tick pools and the records the service layer keeps on it. The market makes its stocks when it loads its
// securities and finds them again by code; the service layer applies replies and frames to them.
//
// Threads: replies arrive on several receive queues (two frames for one stock may be applied at once) and
// screens read on the main thread. The stock lock (lock()/unlock(), not recursive) guards the tick pools
// and the application of each reply or frame to the report; code that holds it never takes it again. The
// members made on first use (base information, report, warrant analytics, tick pools) and the kept records
// are guarded by a second, inner lock of their own, so their getters may be called with or without the stock
// lock, from any thread, and all callers get the same object. Lock order: the stock lock, then the inner
// lock, then the report's lock.
class CStock : public std::enable_shared_from_this<CStock> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    using TickList = std::vector<std::shared_ptr<ItemTradeTick>>;
    using PowerList = std::vector<std::shared_ptr<VQPowerDataClass>>;
    using HKPowerList = std::vector<std::shared_ptr<THongKongPowerClass>>;
    // Makes the shared history engine; the engine lives above the records and installs this at start-up.
    using HistoryEngineMaker = std::function<void()>;

    // A stock of `market`; stocks are always shared, because the report links back to its stock weakly.
    static std::shared_ptr<CStock> create(std::weak_ptr<StockMarket> market = {});
    explicit CStock(Passkey, std::weak_ptr<StockMarket> market);
    CStock(const CStock&) = delete;
    CStock& operator=(const CStock&) = delete;
    ~CStock();

    // Installs how the shared history engine is made. The first stock constructed after that makes it, once
    // for the process however many stocks follow or how many threads construct them at once; installing a
    // maker again arms it again.
    static void setHistoryEngineMaker(HistoryEngineMaker maker);

    // The stock lock. Also BasicLockable, for std::lock_guard<CStock>.
    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }

    // --- Made on first use; the setters are for the owner, the stock itself never replaces them.

    // An empty base information at first.
    std::shared_ptr<ItemBaseInfo> baseInfo();
    void setBaseInfo(std::shared_ptr<ItemBaseInfo> baseInfo);
    // A report linked back to this stock, with the code of the base information at the moment it is made
    // (empty when the base information has not arrived yet).
    std::shared_ptr<ItemReport> reportData();
    void setReportData(std::shared_ptr<ItemReport> reportData);
    // Warrant analytics made with the code of the base information.
    std::shared_ptr<VQWarrantInfo> warrantInfo();
    void setWarrantInfo(std::shared_ptr<VQWarrantInfo> warrantInfo);
    // Counts a change of the base information or warrant terms on the report, whose copies carry them. The
    // setters here call it; whoever edits the base information in place (baseInfo()->set...) calls it after.
    void noteInfoChanged();
    // Today's ticks in tick-id order, and pushed ticks held back behind a gap; their contents are guarded by
    // the stock lock.
    std::shared_ptr<TickList> tickPool();
    void setTickPool(std::shared_ptr<TickList> tickPool);
    std::shared_ptr<TickList> tempTickPool();
    void setTempTickPool(std::shared_ptr<TickList> tempTickPool);

    // --- The market's trading date (yyyymmdd) and clock (HHmmss); 0 when the market has gone away.

    int32_t date() const;
    int32_t time() const;
    // Under the stock lock, the market's setToday(): true when `day` starts a new trading day of the market;
    // false also when the market has gone away.
    bool setToday(int32_t day);

    // True when `code` is the code of the base information; a missing code on either side matches nothing.
    // Every reply and frame is tested with it before it may touch the stock.
    bool isStockCode(const std::optional<std::string>& code);
    bool isStockCode(std::string_view code);

    // --- Replies that need no message class (the others are the quote model's CStockHandlers).

    // Under the stock lock: stores the fundamentals and has the report recompute its derived values.
    void setFinanceData(std::shared_ptr<VEZ_FinanceDY> financeData);
    // A market-list row of this stock's code, applied to the report under the stock lock; a row of another
    // code, or none, changes nothing.
    void setReportDataWithSnapShotInternet(SnapShotInternet* row);

    // --- Base information, while the market loads its securities.

    void setBaseInfoWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record);
    // As above, then the lot size.
    void setBaseInfoWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record, int32_t msgs);

    // --- Today's trade ticks. Every operation holds the stock lock for its whole run, and the lists it works
    // on, which the owner may swap meanwhile (setTickPool); readers get copies.

    // What the pool reads of a today's-ticks reply's verify record: the server's trading day, the ids of its
    // day's first and last tick and the number of ticks of its day.
    struct TickVerifyIDs {
        int32_t date = 0;
        int32_t StartID = 0;
        int32_t EndID = 0;
        int32_t TickSize = 0;
    };
    // Merges a today's-ticks reply into the pool: appended whole when it continues the pool and completes the
    // server's day, the pool replaced when the server's day starts elsewhere or the batch is the whole day,
    // repeated ticks dropped, otherwise matched id by id; held-back pushes follow. The market's day and clock
    // move with the batch's last tick and the report's inner and outer volumes with the ticks that entered.
    // 1 when the pool changed; 0 for an empty batch, one whose first or last tick is of another code, no
    // verify record, or a batch the pool already holds.
    int16_t updateTickData(const TickList& ticks, const TickVerifyIDs* verify);
    // One pushed tick: appended when its id follows the pool's last (ids wrap from 65535 to 0), held back
    // when ids are missing in between, refused when it is stale, a repeat, behind the held-back ticks or of
    // another code. A kept tick adds to the inner or outer volume and moves the market's day and clock. 1
    // when kept, 0 when refused.
    int16_t appendTickData(const std::shared_ptr<ItemTradeTick>& tick);
    // The pool followed by the held-back ticks; the counts of the two at the same moment when asked for.
    TickList getTickData();
    TickList getTickData(int64_t* tickPoolCount, int64_t* tempTickPoolCount);
    // The pool alone, for the next today's-ticks request.
    TickList getRequestTickData();

    // The day's ticks by price, keyed by the price as the security's price text (prices that print alike
    // share a row): inner, outer and unclassified volume and the row's share of the report's day volume,
    // which is 0 while the day volume is. Computed afresh from a copy of the ticks on every call.
    using TickDataHashTable = std::map<std::string, std::shared_ptr<KQTickDataHash>, std::less<>>;
    TickDataHashTable getTickDataHashTable();

    // Today's day bar from the report: open, high, low and last as the four prices, with today's volume and
    // turnover. Before the first trade (any of the four prices exactly 0) all four are the previous close.
    std::shared_ptr<DayBarDiao> makeTodayHistory();

    // --- Kept for others; plain stores.

    std::shared_ptr<StockMarket> market() const;
    void setMarket(std::weak_ptr<StockMarket> market);
    // Set while the service layer has the stock registered for pushes.
    bool isRegisted() const { return m_registed.load(); }
    void setRegisted(bool registed) { m_registed.store(registed); }
    // The latest fundamentals; the derived quote values read them.
    std::shared_ptr<VEZ_FinanceDY> financeData() const;
    std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTradeData() const;
    void setNightTradeData(std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTradeData);
    // Ex-rights records of mainland and US securities, and of Hong Kong securities.
    PowerList powerData() const;
    void setPowerData(PowerList powerData);
    HKPowerList hkPowerData() const;
    void setHkPowerData(HKPowerList hkPowerData);
    std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> historyMoneyflow() const;
    void setHistoryMoneyflow(std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> historyMoneyflow);
    // A dictionary the service layer keeps per stock; stored and answered as a copy.
    nlohmann::json trendDic() const;
    void setTrendDic(const nlohmann::json& trendDic);

private:
    // The inner and outer volume of some ticks, summed in double; ticks that count for neither add nothing.
    struct Volumes {
        double inner = 0;
        double outer = 0;
        void add(const ItemTradeTick& tick);
        void add(const TickList& ticks);
    };

    // The report's inner and outer volume after `added` came in and `dropped` went.
    static void addVolumes(ItemReport& report, const Volumes& added, const Volumes& dropped);

    // Callers hold the stock lock.
    // A full reply against a pool that holds ticks: plain append, restart, or repeats and gaps matched id by
    // id, with their log lines. True when the pool changed.
    bool mergeTickDataLocked(const TickList& ticks, const TickVerifyIDs& verify, Volumes& added,
                             Volumes& dropped);
    // Empties the pool, takes `ticks`, moves the held-back ticks behind them and sets the report's inner and
    // outer volume to those of the new pool.
    void replaceTickDataLocked(const TickList& ticks);
    // Moves the held-back ticks behind the pool where their ids allow and empties the held-back list;
    // answers the volume of those that had to be dropped.
    Volumes updateTickDataInTempPoolLocked();
    // Appends each tick of the range whose id is the pool's next id at that moment; answers how many.
    size_t appendOneByOneLocked(TickList::const_iterator begin, TickList::const_iterator end, Volumes& added);

    // Callers hold m_memberMutex.
    std::shared_ptr<ItemBaseInfo> baseInfoLocked();
    std::optional<std::string> itemCodeLocked();

    std::mutex m_mutex;  // the stock lock: guards the tick pools' contents and each reply's application
    std::atomic<bool> m_registed{false};

    // Guards every member below. Held only to make or swap a member, never while calling out.
    mutable std::mutex m_memberMutex;
    std::weak_ptr<StockMarket> m_market;
    std::shared_ptr<VQWarrantInfo> m_warrantInfo;
    std::shared_ptr<VEZ_FinanceDY> m_financeData;
    std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> m_nightTradeData;
    PowerList m_powerData;
    HKPowerList m_hkPowerData;
    std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> m_historyMoneyflow;
    nlohmann::json m_trendDic;
    std::shared_ptr<TickList> m_tickPool;
    std::shared_ptr<TickList> m_tempTickPool;
    std::shared_ptr<ItemBaseInfo> m_baseInfo;
    std::shared_ptr<ItemReport> m_reportData;
};

}  // namespace kq
