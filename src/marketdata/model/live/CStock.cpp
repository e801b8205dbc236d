#include "marketdata/model/records/CStock.h"

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/DayBarDiao.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/KQTickDataHash.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/StockMarket.h"
#include "marketdata/model/records/VEZ_FinanceDY.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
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
    // Never destroyed: a thread may still read it while static destructors run (platform/Immortal.h).
    static HistoryEngineSlot& slot = *new HistoryEngineSlot();
    return slot;
}

// The id that follows `id`: tick ids run modulo 65536, so 0 follows 65535.
int64_t nextTickID(int32_t id) {
    return (static_cast<int64_t>(id) + 1) % ItemTradeTick::kTickIdModulus;
}

// The id a pushed tick is expected to carry next; 1 for an empty pool.
int64_t nextTickID(const CStock::TickList& pool) {
    return pool.empty() ? 1 : nextTickID(pool.back()->tickId());
}

// Every trade type but the odd-lot "*" counts towards the inner and outer volume.
bool countsForInnerOuter(char tradeType) {
    return tradeType != '*';
}

// An inner or outer volume after adding `delta`: the sum is formed in double and cut toward zero, held to
// the int64 range; a sum that is not a number leaves the volume as it was.
int64_t volumeAfter(int64_t volume, double delta) {
    const double sum = static_cast<double>(volume) + delta;
    if (std::isnan(sum)) {
        return volume;
    }
    constexpr double kMax = 9.2233720368547748e18;  // the largest double below 2^63
    return static_cast<int64_t>(std::clamp(std::trunc(sum), -kMax, kMax));
}

}  // namespace

void CStock::Volumes::add(const ItemTradeTick& tick) {
    if (!countsForInnerOuter(tick.type())) {
        return;
    }
    if (tick.inOutFlag() == -1) {
        outer += tick.shares();
    } else if (tick.inOutFlag() == 1) {
        inner += tick.shares();
    }
}

void CStock::Volumes::add(const TickList& ticks) {
    for (const auto& tick : ticks) {
        add(*tick);
    }
}

void CStock::addVolumes(ItemReport& report, const Volumes& added, const Volumes& dropped) {
    report.setWp(volumeAfter(report.wp(), added.outer - dropped.outer));
    report.setLp(volumeAfter(report.lp(), added.inner - dropped.inner));
}

std::shared_ptr<CStock> CStock::create(std::weak_ptr<StockMarket> market) {
    return std::make_shared<CStock>(Passkey(), std::move(market));
}

CStock::CStock(Passkey, std::weak_ptr<StockMarket> market) : m_market(std::move(market)) {
    HistoryEngineMaker maker;
    {
        HistoryEngineSlot& slot = historyEngineSlot();
        std::lock_guard guard(slot.mutex);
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
    slot.made = false;
}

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
    {
        std::lock_guard guard(m_memberMutex);
        m_baseInfo = std::move(baseInfo);
    }
    noteInfoChanged();
}

void CStock::noteInfoChanged() {
    std::shared_ptr<ItemReport> report;
    {
        std::lock_guard guard(m_memberMutex);
        report = m_reportData;
    }
    // A report made later copies the information as it is by then.
    if (report) {
        report->noteChanged();
    }
}

std::shared_ptr<ItemReport> CStock::reportData() {
    std::lock_guard guard(m_memberMutex);
    if (!m_reportData) {
        auto report = std::make_shared<ItemReport>();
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
    {
        std::lock_guard guard(m_memberMutex);
        m_warrantInfo = std::move(warrantInfo);
    }
    noteInfoChanged();
}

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
    const auto& own = info->itemcode();
    return own && *own == code;
}

void CStock::setFinanceData(std::shared_ptr<VEZ_FinanceDY> financeData) {
    const std::lock_guard lock(m_mutex);
    {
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
    noteInfoChanged();
}

void CStock::setBaseInfoWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record, int32_t msgs) {
    const auto info = baseInfo();
    info->setValueWithTBaseInfo(record);
    info->setMsgs(msgs);
    noteInfoChanged();
}

int16_t CStock::updateTickData(const TickList& ticks, const TickVerifyIDs* verify) {
    // A reply's list holds no null ticks; a hand-made one that does is not merged.
    if (ticks.empty() || !verify ||
        std::any_of(ticks.begin(), ticks.end(), [](const auto& tick) { return !tick; })) {
        return 0;
    }
    if (!isStockCode(ticks.front()->itemCode()) || !isStockCode(ticks.back()->itemCode())) {
        return 0;
    }
    const auto report = reportData();
    const std::lock_guard lock(m_mutex);
    const auto poolList = tickPool();
    const TickList& pool = *poolList;
    const ItemTradeTick& nl = *ticks.back();
    bool changed = false;
    Volumes added;
    Volumes dropped;
    if (pool.empty()) {
        replaceTickDataLocked(ticks);
        changed = true;
    } else {
        changed = mergeTickDataLocked(ticks, *verify, added, dropped);
    }

    if (changed) {
        if (const auto owner = market()) {
            owner->setToday(nl.date(), nl.time());
        }
    }
    // Only ticks that entered the pool count, each once; held-back ticks counted when they were pushed, so
    // those the pool had to drop come off again.
    addVolumes(*report, added, dropped);
    return changed ? 1 : 0;
}

bool CStock::mergeTickDataLocked(const TickList& ticks, const TickVerifyIDs& verify, Volumes& added,
                                 Volumes& dropped) {
    const auto poolList = tickPool();
    TickList& pool = *poolList;
    // Kept alive by these copies whatever happens to the pool below.
    const auto p0 = pool.front();
    const auto pl = pool.back();
    const ItemTradeTick& n0 = *ticks.front();
    const ItemTradeTick& nl = *ticks.back();
    // Counts from the server are compared in 64 bits: no sum of them can overflow.
    const int64_t count = static_cast<int64_t>(pool.size());
    const int64_t batchCount = static_cast<int64_t>(ticks.size());
    const int64_t tickSize = verify.TickSize;
    const std::string code = p0->itemCode().value_or("");

    if (pl->date() == verify.date && p0->tickId() == verify.StartID && nl.tickId() == verify.EndID &&
        count + batchCount == tickSize && pl->compareWithTick(n0)) {
        pool.insert(pool.end(), ticks.begin(), ticks.end());
        added.add(ticks);
        dropped = updateTickDataInTempPoolLocked();
        return true;
    }
    // The server's day starts elsewhere than the pool, or the batch is the whole day: start again from it.
    // Only the first is a fault; the second is the common case of a push that came before the day's reply.
    const bool startsElsewhere = p0->tickId() != verify.StartID;
    if (startsElsewhere ||
        (n0.tickId() == verify.StartID && nl.tickId() == verify.EndID && batchCount == tickSize)) {
        const auto level = startsElsewhere ? Log::Level::Error : Log::Level::Info;
        KQ_LOG_AT(level,
                  "tick: {}开始id不匹配，替换 firstTick:{} lastTick:{} newFirstTick:{} newLastTick:{} "
                  "verifyDate:{} verifystartID:{} verifyendID:{} verifyticksize:{}",
                  code, p0->tickId(), pl->tickId(), n0.tickId(), nl.tickId(), verify.date, verify.StartID,
                  verify.EndID, verify.TickSize);
        replaceTickDataLocked(ticks);
        return true;
    }
    // The counts agree: the pool holds the server's day already.
    if (count + batchCount == tickSize) {
        return false;
    }
    // The pool is the server's whole day already: the batch only repeats ticks that the channel pushed while
    // the request was on its way. Nothing is missing, so nothing is wrong with the counts.
    if (count == tickSize && pl->tickId() == verify.EndID && pl->date() == verify.date &&
        nl.tickId() == verify.EndID) {
        return false;
    }

    const bool repeatsAtHead = nl.tickId() == verify.EndID && count + batchCount > tickSize;
    const int64_t need = tickSize - count;
    const int64_t dup = batchCount - need;
    // A batch whose head repeats the pool's last ticks and whose tail carries on from them: the channel
    // pushed those while the request was on its way. The counts are explained, so it is told, not raised.
    const bool repeatsPushed = repeatsAtHead && need > 0 &&
                               ticks[static_cast<size_t>(dup - 1)]->tickId() == pl->tickId() &&
                               ticks[static_cast<size_t>(dup)]->tickId() == nextTickID(pl->tickId());
    const auto level = repeatsPushed ? Log::Level::Info : Log::Level::Error;
    KQ_LOG_AT(level, "tick: {}个数不对", code);
    size_t appended = 0;
    if (repeatsAtHead) {
        // The batch repeats ticks the pool holds at its head; the missing ones are its tail.
        if (need < 0) {
            KQ_LOG_ERROR("tick:有越界情况");
            KQ_LOG_ERROR("tick:服务端比本地还少，不可能情况");
        } else {
            const auto tail = ticks.begin() + dup;
            if (need > 0 && (*tail)->tickId() == nextTickID(pl->tickId())) {
                pool.insert(pool.end(), tail, ticks.end());
                added.add(TickList(tail, ticks.end()));
                appended = static_cast<size_t>(need);
                KQ_LOG_AT(level, "tick: {}有重复，去重，NSRange方式", code);
            } else if ((appended = appendOneByOneLocked(tail, ticks.end(), added)) > 0) {
                KQ_LOG_ERROR("tick: {}有重复，去重，逐一匹配方式", code);
            }
        }
    } else if ((appended = appendOneByOneLocked(ticks.begin(), ticks.end(), added)) > 0) {
        KQ_LOG_ERROR("tick: {}逐一匹配方式", code);
    }
    dropped = updateTickDataInTempPoolLocked();
    return appended > 0;
}

void CStock::replaceTickDataLocked(const TickList& ticks) {
    const auto poolList = tickPool();
    TickList& pool = *poolList;
    pool.assign(ticks.begin(), ticks.end());
    updateTickDataInTempPoolLocked();
    // The volumes start again from the new pool, held-back ticks that joined it included.
    Volumes volumes;
    volumes.add(pool);
    ItemReport& report = *reportData();
    report.setWp(volumeAfter(0, volumes.outer));
    report.setLp(volumeAfter(0, volumes.inner));
}

CStock::Volumes CStock::updateTickDataInTempPoolLocked() {
    const auto heldList = tempTickPool();
    TickList& held = *heldList;
    Volumes dropped;
    if (held.empty()) {
        return dropped;
    }
    const auto poolList = tickPool();
    TickList& pool = *poolList;
    const int64_t next = nextTickID(pool);
    if (held.front()->tickId() >= next) {
        // A gap between the pool and the held-back ticks stays.
        pool.insert(pool.end(), held.begin(), held.end());
    } else if (held.back()->tickId() >= next) {
        for (const auto& tick : held) {
            if (tick->tickId() == nextTickID(pool)) {
                pool.push_back(tick);
            } else {
                dropped.add(*tick);
            }
        }
    } else {
        dropped.add(held);
    }
    held.clear();
    return dropped;
}

size_t CStock::appendOneByOneLocked(TickList::const_iterator begin, TickList::const_iterator end,
                                    Volumes& added) {
    const auto poolList = tickPool();
    TickList& pool = *poolList;
    size_t appended = 0;
    for (auto it = begin; it != end; ++it) {
        if ((*it)->tickId() == nextTickID(pool)) {
            pool.push_back(*it);
            added.add(**it);
            ++appended;
        }
    }
    return appended;
}

int16_t CStock::appendTickData(const std::shared_ptr<ItemTradeTick>& tick) {
    if (!tick || !isStockCode(tick->itemCode())) {
        return 0;
    }
    const auto report = reportData();
    const std::lock_guard lock(m_mutex);
    const auto poolList = tickPool();
    TickList& pool = *poolList;
    const auto heldList = tempTickPool();
    TickList& held = *heldList;
    const ItemTradeTick* last = pool.empty() ? nullptr : pool.back().get();
    const int64_t id = tick->tickId();
    const int64_t next = nextTickID(pool);
    // Stale: an older id that also comes later than the pool's end.
    if (last && last->time() > tick->time() && id < next) {
        return 0;
    }
    const int64_t lastID = last ? last->tickId() % ItemTradeTick::kTickIdModulus : 0;
    if (id == lastID) {
        return 0;
    }
    if (id == next) {
        pool.push_back(tick);
    } else if ((last && id > static_cast<int64_t>(last->tickId()) + 1) || (!last && id > 1)) {
        // Ahead of a gap: held back until a full reply fills it, in rising order.
        if (!held.empty() && id < static_cast<int64_t>(held.back()->tickId()) + 1) {
            return 0;
        }
        held.push_back(tick);
    } else {
        held.push_back(tick);
    }
    Volumes added;
    added.add(*tick);
    addVolumes(*report, added, Volumes());
    if (const auto owner = market()) {
        owner->setToday(tick->date(), tick->time());
    }
    return 1;
}

CStock::TickList CStock::getTickData() {
    return getTickData(nullptr, nullptr);
}

CStock::TickList CStock::getTickData(int64_t* tickPoolCount, int64_t* tempTickPoolCount) {
    const std::lock_guard lock(m_mutex);
    const auto poolList = tickPool();
    const TickList& pool = *poolList;
    const auto heldList = tempTickPool();
    const TickList& held = *heldList;
    TickList ticks;
    ticks.reserve(pool.size() + held.size());
    ticks.insert(ticks.end(), pool.begin(), pool.end());
    ticks.insert(ticks.end(), held.begin(), held.end());
    if (tickPoolCount) {
        *tickPoolCount = static_cast<int64_t>(pool.size());
    }
    if (tempTickPoolCount) {
        *tempTickPoolCount = static_cast<int64_t>(held.size());
    }
    return ticks;
}

CStock::TickList CStock::getRequestTickData() {
    const std::lock_guard lock(m_mutex);
    return *tickPool();
}

CStock::TickDataHashTable CStock::getTickDataHashTable() {
    const TickList ticks = getTickData();
    const double dayVolume = reportData()->shares();
    TickDataHashTable table;
    // A busy day repeats a few hundred prices over tens of thousands of ticks: each price of the security's
    // own code is formatted and looked up once.
    const std::optional<std::string> ownCode = ticks.empty() ? std::nullopt : ticks.front()->itemCode();
    std::unordered_map<uint32_t, KQTickDataHash*> rowOfPrice;
    for (const auto& tick : ticks) {
        const float price = tick->price();
        uint32_t bits = 0;
        std::memcpy(&bits, &price, sizeof bits);
        const bool ownTick = tick->itemCode() == ownCode;
        KQTickDataHash* known = nullptr;
        if (ownTick) {
            if (const auto hit = rowOfPrice.find(bits); hit != rowOfPrice.end()) {
                known = hit->second;
            }
        }
        if (!known) {
            const std::string key = ReportBase::formatPrice(price, tick->itemCode().value_or(""));
            auto found = table.find(key);
            if (found == table.end()) {
                auto row = std::make_shared<KQTickDataHash>();
                row->setPrice(price);
                found = table.emplace(key, std::move(row)).first;
            }
            known = found->second.get();
            if (ownTick) {
                rowOfPrice.emplace(bits, known);
            }
        }
        KQTickDataHash& row = *known;
        if (countsForInnerOuter(tick->type())) {
            if (tick->inOutFlag() == -1) {
                row.setTotalWaipan(row.totalWaipan() + tick->countedShares());
            } else if (tick->inOutFlag() == 1) {
                row.setTotalNeipan(row.totalNeipan() + tick->countedShares());
            } else {
                row.setUnknownPan(row.unknownPan() + tick->countedShares());
            }
            row.setTotalVol(row.totalNeipan() + row.totalWaipan() + row.unknownPan());
        }
        // Before the day's volume arrives there is no share to show: 0, not a division by zero.
        row.setPercent(dayVolume > 0 ? static_cast<float>(row.totalVol() / dayVolume) : 0.0f);
    }
    return table;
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
    nlohmann::json copy = trendDic;
    std::lock_guard guard(m_memberMutex);
    m_trendDic = std::move(copy);
}

}  // namespace kq
