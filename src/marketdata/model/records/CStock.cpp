/*
 * Holds the state of one security and makes several of its parts on first use, among them the base
 * information and the report. m_memberMutex guards the members for the length of one access, while
 * m_mutex spans whole updates such as new fundamentals or a list row; where both are taken,
 * m_mutex comes first. Updates reach the report through reportData(), and the report points back
 * weakly. Date and time come from the market, which the stock does not keep alive.
 */
#include "marketdata/model/records/CStock.h"

#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/StockMarket.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/model/records/VQWarrantInfo.h"

#include <utility>

namespace kq {

namespace {

// The installed maker of the history engine and whether a stock has used it yet.
struct HistoryEngineSlot {
    std::mutex mutex;
    CStock::HistoryEngineMaker maker;  // guarded by mutex
    bool made = false;                 // guarded by mutex
};

HistoryEngineSlot& historyEngineSlot() {
    static HistoryEngineSlot slot;
    return slot;
}

}  // namespace

std::shared_ptr<CStock> CStock::create(std::weak_ptr<StockMarket> market) {
    return std::make_shared<CStock>(Passkey(), std::move(market));
}

CStock::CStock(Passkey, std::weak_ptr<StockMarket> market) : m_market(std::move(market)) {
    HistoryEngineMaker maker;
    {
        HistoryEngineSlot& slot = historyEngineSlot();
        std::lock_guard guard(slot.mutex);
        // The flag is set and the maker copied under one lock, so of several stocks constructed at
        // once just one runs it. Being set before the call, the flag also keeps a stock that the
        // maker itself constructs from running it again.
        if (!slot.made && slot.maker) {
            slot.made = true;
            maker = slot.maker;
        }
    }
    // Called with no lock held: the engine may well look at stocks and markets while it starts.
    if (maker) {
        maker();
    }
}

CStock::~CStock() = default;

void CStock::setHistoryEngineMaker(HistoryEngineMaker maker) {
    HistoryEngineSlot& slot = historyEngineSlot();
    std::lock_guard guard(slot.mutex);
    slot.maker = std::move(maker);
    // Re-arms the slot: the next stock constructed runs the new maker, even if an earlier one has
    // run. An empty maker runs nothing.
    slot.made = false;
}

// The caller holds m_memberMutex. reportData() and warrantInfo() hold it already, so they get here
// through itemCodeLocked() rather than baseInfo(), which would lock it again.
std::shared_ptr<ItemBaseInfo> CStock::baseInfoLocked() {
    if (!m_baseInfo) {
        m_baseInfo = std::make_shared<ItemBaseInfo>();
    }
    return m_baseInfo;
}

std::optional<std::string> CStock::itemCodeLocked() {
    return baseInfoLocked()->itemcode();
}

std::shared_ptr<ItemBaseInfo> CStock::baseInfo() {
    std::lock_guard guard(m_memberMutex);
    return baseInfoLocked();
}

void CStock::setBaseInfo(std::shared_ptr<ItemBaseInfo> baseInfo) {
    std::lock_guard guard(m_memberMutex);
    m_baseInfo = std::move(baseInfo);
}

std::shared_ptr<ItemReport> CStock::reportData() {
    std::lock_guard guard(m_memberMutex);
    if (!m_reportData) {
        auto report = std::make_shared<ItemReport>();
        // weak_from_this() needs the stock to be owned by a shared_ptr, which create() sees to.
        // The code is taken once, here; it is empty when the base information has none yet.
        report->setStock(weak_from_this());
        report->setStockCode(itemCodeLocked().value_or(std::string()));
        m_reportData = std::move(report);
    }
    return m_reportData;
}

void CStock::setReportData(std::shared_ptr<ItemReport> reportData) {
    std::lock_guard guard(m_memberMutex);
    m_reportData = std::move(reportData);
}

std::shared_ptr<VQWarrantInfo> CStock::warrantInfo() {
    std::lock_guard guard(m_memberMutex);
    if (!m_warrantInfo) {
        m_warrantInfo = std::make_shared<VQWarrantInfo>(itemCodeLocked().value_or(std::string()));
    }
    return m_warrantInfo;
}

void CStock::setWarrantInfo(std::shared_ptr<VQWarrantInfo> warrantInfo) {
    std::lock_guard guard(m_memberMutex);
    m_warrantInfo = std::move(warrantInfo);
}

// Hands out the list itself, not a copy; m_memberMutex covers the pointer, not later work on the
// elements. After setTickPool() earlier callers still hold the old list.
std::shared_ptr<CStock::TickList> CStock::tickPool() {
    std::lock_guard guard(m_memberMutex);
    if (!m_tickPool) {
        m_tickPool = std::make_shared<TickList>();
    }
    return m_tickPool;
}

void CStock::setTickPool(std::shared_ptr<TickList> tickPool) {
    std::lock_guard guard(m_memberMutex);
    m_tickPool = std::move(tickPool);
}

std::shared_ptr<CStock::TickList> CStock::tempTickPool() {
    std::lock_guard guard(m_memberMutex);
    if (!m_tempTickPool) {
        m_tempTickPool = std::make_shared<TickList>();
    }
    return m_tempTickPool;
}

void CStock::setTempTickPool(std::shared_ptr<TickList> tempTickPool) {
    std::lock_guard guard(m_memberMutex);
    m_tempTickPool = std::move(tempTickPool);
}

int32_t CStock::date() const {
    // The strong reference keeps the market alive through the call; 0 is the answer when the
    // market is gone.
    const auto owner = market();
    return owner ? owner->date() : 0;
}

int32_t CStock::time() const {
    const auto owner = market();
    return owner ? owner->time() : 0;
}

bool CStock::setToday(int32_t day) {
    const std::lock_guard lock(m_mutex);
    const auto owner = market();
    return owner && owner->setToday(day);
}

bool CStock::isStockCode(const std::optional<std::string>& code) {
    return code && isStockCode(std::string_view(*code));
}

bool CStock::isStockCode(std::string_view code) {
    const auto info = baseInfo();
    // info keeps the object alive while its code is compared, even if setBaseInfo() replaces it
    // meanwhile. A stock without a code matches nothing, not even an empty text.
    const auto& own = info->itemcode();
    return own && *own == code;
}

void CStock::setFinanceData(std::shared_ptr<VEZ_FinanceDY> financeData) {
    const std::lock_guard lock(m_mutex);
    {
        // Released before the recalculation: reportData() takes m_memberMutex itself, as does
        // reading the fundamentals back through financeData().
        std::lock_guard guard(m_memberMutex);
        m_financeData = std::move(financeData);
    }
    reportData()->caculateValue();
}

void CStock::setReportDataWithSnapShotInternet(SnapShotInternet* row) {
    if (!row || !isStockCode(std::string_view(row->itemCode()))) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    reportData()->setReportDataWithSnapShotInternet(row);
}

void CStock::setBaseInfoWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record) {
    baseInfo()->setValueWithTBaseInfo(record);
}

void CStock::setBaseInfoWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record, int32_t msgs) {
    // One pointer for both steps, so the record and msgs land in the same object even if
    // setBaseInfo() runs in between.
    const auto info = baseInfo();
    info->setValueWithTBaseInfo(record);
    info->setMsgs(msgs);
}

std::shared_ptr<DayBarDiao> CStock::makeTodayHistory() {
    const auto report = reportData();
    auto bar = std::make_shared<DayBarDiao>();
    bar->setDate(date());
    bar->setOpen(report->open());
    bar->setLow(report->low());
    bar->setHigh(report->high());
    bar->setClose(report->nominal());
    bar->setShare(report->shares());
    bar->setTurnover(report->turnover());
    // One zero among the four is enough: open 10.1, high 10.3, close 10.2 and low 0 with a
    // previous close of 10 give 10 for all four. Volume and turnover keep the report's figures.
    if (bar->open() == 0 || bar->high() == 0 || bar->close() == 0 || bar->low() == 0) {
        // No trade yet today: the day's bar is flat at the previous close.
        const float prevclose = report->prevclose();
        bar->setOpen(prevclose);
        bar->setHigh(prevclose);
        bar->setLow(prevclose);
        bar->setClose(prevclose);
    }
    return bar;
}

std::shared_ptr<StockMarket> CStock::market() const {
    std::lock_guard guard(m_memberMutex);
    return m_market.lock();
}

void CStock::setMarket(std::weak_ptr<StockMarket> market) {
    std::lock_guard guard(m_memberMutex);
    m_market = std::move(market);
}

// Not made on demand, unlike the report: null comes back as it is.
std::shared_ptr<VEZ_FinanceDY> CStock::financeData() const {
    std::lock_guard guard(m_memberMutex);
    return m_financeData;
}

std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> CStock::nightTradeData() const {
    std::lock_guard guard(m_memberMutex);
    return m_nightTradeData;
}

void CStock::setNightTradeData(std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> nightTradeData) {
    std::lock_guard guard(m_memberMutex);
    m_nightTradeData = std::move(nightTradeData);
}

CStock::PowerList CStock::powerData() const {
    std::lock_guard guard(m_memberMutex);
    return m_powerData;
}

void CStock::setPowerData(PowerList powerData) {
    std::lock_guard guard(m_memberMutex);
    m_powerData = std::move(powerData);
}

CStock::HKPowerList CStock::hkPowerData() const {
    std::lock_guard guard(m_memberMutex);
    return m_hkPowerData;
}

void CStock::setHkPowerData(HKPowerList hkPowerData) {
    std::lock_guard guard(m_memberMutex);
    m_hkPowerData = std::move(hkPowerData);
}

std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> CStock::historyMoneyflow() const {
    std::lock_guard guard(m_memberMutex);
    return m_historyMoneyflow;
}

void CStock::setHistoryMoneyflow(std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> historyMoneyflow) {
    std::lock_guard guard(m_memberMutex);
    m_historyMoneyflow = std::move(historyMoneyflow);
}

nlohmann::json CStock::trendDic() const {
    std::lock_guard guard(m_memberMutex);
    return m_trendDic;
}

void CStock::setTrendDic(const nlohmann::json& trendDic) {
    // The deep copy of the JSON tree is made before locking, so m_memberMutex is held just for the
    // move, and a copy that throws leaves the old tree in place.
    nlohmann::json copy = trendDic;
    std::lock_guard guard(m_memberMutex);
    m_trendDic = std::move(copy);
}

}  // namespace kq
