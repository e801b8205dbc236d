// The quote cache's look-ups by security code.

#include "marketdata/service/KQCacheManager.h"

#include "foundation/DateUtils.h"
#include "marketdata/model/CHistoryFile.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/TradingSessions.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/StockMarket.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"

namespace kq {
namespace {

// Runs `ask` with the sessions of the shared history engine, or with the markets' default sessions while no
// engine is installed.
template <class Ask>
auto withSessions(Ask&& ask) {
    // A static inside a template exists once per Ask type, so each calling lambda has its own
    // default table. It is built on that caller's first use, under the language's thread-safe
    // initialisation, and then kept.
    static const TradingSessions defaults;
    // Read once into a local, so the null test and the use below see the same engine even if
    // another is installed meanwhile.
    const auto engine = CHistoryFile::shared();
    // The plain auto return type hands the answer back by value, so it does not refer to the
    // engine or to the defaults.
    return ask(engine ? engine->sessions() : defaults);
}

}  // namespace

// The common entry of the look-ups in this file: an empty code gives null without asking the
// market group. Callers have to test the result, since an unknown code is an ordinary outcome
// here.
std::shared_ptr<CStock> KQCacheManager::stockOfStockCode(const std::string& stockCode) const {
    return stockCode.empty() ? nullptr : marketGroup()->findStockWithStockCode(stockCode);
}

// Null comes back for an unknown code, and whatever the stock holds is passed on untested, so a
// null does not tell the caller which of the two cases it was.
std::shared_ptr<ItemBaseInfo> KQCacheManager::basInfoOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->baseInfo() : nullptr;
}

std::shared_ptr<ItemReport> KQCacheManager::itemReportOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->reportData() : nullptr;
}

std::shared_ptr<VQWarrantInfo> KQCacheManager::warrantInfoOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->warrantInfo() : nullptr;
}

std::shared_ptr<VEZ_FinanceDY> KQCacheManager::financeDYOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->financeData() : nullptr;
}

std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> KQCacheManager::NIGHTTRADEROfStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->nightTradeData() : nullptr;
}

// An unknown code gives an empty list, which looks the same as a known security without entries.
// The tick look-ups below keep the two cases apart with an optional.
CStock::PowerList KQCacheManager::powerDataOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->powerData() : CStock::PowerList();
}

CStock::HKPowerList KQCacheManager::hkPowerDataOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->hkPowerData() : CStock::HKPowerList();
}

// No value means the code is unknown; a value holding an empty list means the security is known
// but has no ticks to give.
std::optional<KQCacheProtocol::TickList> KQCacheManager::getRequestTickDataOfStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? std::optional(stock->getRequestTickData()) : std::nullopt;
}

std::optional<KQCacheProtocol::TickList> KQCacheManager::itemTradeTickOfStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? std::optional(stock->getTickData()) : std::nullopt;
}

// An unknown code gives a JSON null, not an empty object, so test for null before reading keys.
nlohmann::json KQCacheManager::trendDicOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->trendDic() : nlohmann::json();
}

// For an unknown code the dictionary is dropped without notice; a later trendDicOfStockCode for
// that code still answers null.
void KQCacheManager::setTrendDic(const nlohmann::json& trendDic, const std::string& stockCode) {
    if (const auto stock = stockOfStockCode(stockCode)) {
        stock->setTrendDic(trendDic);
    }
}

// The shared lock covers only the copying of the pointer. The caller's copy keeps that table alive
// after the lock is gone, even if the member is later pointed at another one.
std::shared_ptr<const CGroupFile> KQCacheManager::groupFile() const {
    std::shared_lock lock(m_mutex);
    return m_groupFile;
}

// Same locking as groupFile(), but the object is handed out mutable: m_mutex guards the pointer
// here, not what callers then do with the contents.
std::shared_ptr<CExtDataFile> KQCacheManager::ExtDataFile() const {
    std::shared_lock lock(m_mutex);
    return m_extDataFile;
}

// Steps from stock to market to dark pool, giving null at the first missing link, so callers need
// a single test.
std::shared_ptr<KQDarkPool> KQCacheManager::darkPoolWithStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    const auto market = stock ? stock->market() : nullptr;
    return market ? market->darkPool() : nullptr;
}

// The day asked about is the security's market date, with today as its fallback, so the answer
// follows the market's trading day where that is known. Without a dark pool the answer is false
// and the date is not looked up.
bool KQCacheManager::isAnpanForStockCode(const std::string& stockCode) const {
    const auto darkPool = darkPoolWithStockCode(stockCode);
    return darkPool && darkPool->isDarkPoolToday(stockCode, marketDateWithStockCode(stockCode));
}

// A date of 0 counts as not known yet. Both that and an unknown code fall back to today's date, so
// unless today() itself gives 0, callers get a usable day.
int32_t KQCacheManager::marketDateWithStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    const int32_t date = stock ? stock->date() : 0;
    return date != 0 ? date : DateUtils::today();
}

// There is no fallback to the clock as there is for the date: 0 stands for an unknown code as well
// as for a stock whose time is 0.
int32_t KQCacheManager::marketTimeWithStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->time() : 0;
}

int64_t KQCacheManager::getAllMarketsCount() const {
    return marketGroup()->getAllMarketsCount();
}

KQCacheProtocol::SessionList KQCacheManager::getOpenTimeWithStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    if (!stock) {
        return {};
    }
    // Capturing by reference is sound because withSessions runs the lambda before it returns,
    // while the local stock still holds the security.
    return withSessions(
        [&](const TradingSessions& sessions) { return sessions.getOpenTimeHHmmss(*stock, false); });
}

KQCacheProtocol::SessionList KQCacheManager::getHistoryOpenTimeWithStockCode(const std::string& stockCode,
                                                                             int64_t date, bool anpan) const {
    const auto stock = stockOfStockCode(stockCode);
    if (!stock) {
        return {};
    }
    // The inner call runs first: the security's current sessions are worked out and passed in as
    // the third argument of the historical query, together with the requested date.
    return withSessions([&](const TradingSessions& sessions) {
        return sessions.GetStockHisOpenTimeHHmmss(*stock, date, sessions.getOpenTimeHHmmss(*stock, true),
                                                  anpan);
    });
}

KQCacheProtocol::SessionList KQCacheManager::getOpenTime_TotalMinutes_WithStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    if (!stock) {
        return {};
    }
    return withSessions(
        [&](const TradingSessions& sessions) { return sessions.getOpenTimeTotalMinutes(*stock, false); });
}

KQCacheProtocol::SessionList KQCacheManager::getStockHisOpenTime_TotalMinutes_WithStockCode(
    const std::string& stockCode, int64_t date) const {
    const auto stock = stockOfStockCode(stockCode);
    if (!stock) {
        return {};
    }
    // Built like the HHmmss variant above, but in total minutes throughout, and with the last
    // argument fixed to true where that one passes on the caller's anpan.
    return withSessions([&](const TradingSessions& sessions) {
        return sessions.GetStockHisOpenTimeTotalMinutes(*stock, date,
                                                        sessions.getOpenTimeTotalMinutes(*stock, true), true);
    });
}

// False covers an unknown code as well as a closed market. With no engine installed the question
// is still answered, from the default sessions.
bool KQCacheManager::isOpenMarketWithStockCode(const std::string& stockCode, float toleranceSeconds) const {
    const auto stock = stockOfStockCode(stockCode);
    if (!stock) {
        return false;
    }
    return withSessions(
        [&](const TradingSessions& sessions) { return sessions.isOpenMarket(*stock, toleranceSeconds); });
}

// Bars come only from the history engine, so there is no default as with the sessions: no value
// means an unknown code or no installed engine. An empty series inside the optional is a different
// answer.
std::optional<BarSeries> KQCacheManager::getItemChartingWithStockCode(const std::string& stockCode,
                                                                      int64_t chartingType, int16_t flag,
                                                                      const void* sender) const {
    const auto stock = stockOfStockCode(stockCode);
    const auto engine = CHistoryFile::shared();
    if (!stock || !engine) {
        return std::nullopt;
    }
    return engine->getDaysDataWithType(stock, chartingType, flag, sender);
}

std::optional<BarSeries> KQCacheManager::getItemDayBarsBesideChartWithStockCode(const std::string& stockCode,
                                                                                const void* sender) const {
    const auto stock = stockOfStockCode(stockCode);
    const auto engine = CHistoryFile::shared();
    if (!stock || !engine) {
        return std::nullopt;
    }
    return engine->getDaysDataBesideCurrent(stock, sender);
}

std::optional<KQCacheProtocol::Bars> KQCacheManager::getItemChartingMinutesWithStockCode(
    const std::string& stockCode, int32_t period, int16_t flag, const void* sender) const {
    const auto stock = stockOfStockCode(stockCode);
    const auto engine = CHistoryFile::shared();
    if (!stock || !engine) {
        return std::nullopt;
    }
    return engine->getMinutesDataWithPeriod(stock, period, flag, sender);
}

// Takes no sender, and the engine gets the stock by reference instead of the shared pointer passed
// by the chart queries above.
std::optional<KQCacheProtocol::Bars> KQCacheManager::getItemFSDataWithStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    const auto engine = CHistoryFile::shared();
    if (!stock || !engine) {
        return std::nullopt;
    }
    return engine->getMinutesData(*stock);
}

std::optional<std::vector<KQCacheProtocol::Bars>> KQCacheManager::getMultipleFSDataWithStockCode(
    const std::string& stockCode, int32_t period, const void* sender) const {
    const auto stock = stockOfStockCode(stockCode);
    const auto engine = CHistoryFile::shared();
    if (!stock || !engine) {
        return std::nullopt;
    }
    return engine->getMultipleFSDataWithPeriod(stock, period, sender);
}

std::optional<KQCacheProtocol::MoneyFlowSeries> KQCacheManager::getItemMoneyFlowWithStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    const auto engine = CHistoryFile::shared();
    if (!stock || !engine) {
        return std::nullopt;
    }
    return engine->getMoneyFlowOL(*stock);
}

// Read from the stock itself and not from the history engine, so it works with no engine
// installed. The value is the one setItemHistoryMoneyflow stores when the reply arrives.
std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> KQCacheManager::getItemHistoryMoneyflowWithStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->historyMoneyflow() : nullptr;
}

// Unlike its neighbours this has no test of its own: the stock goes on as found, null included,
// and the tally decides the answer for an unknown code.
std::optional<CStockBrokerSums::BrokerSums> KQCacheManager::getAllBrokerWithStockCode(
    const std::string& stockCode, const CBnFile& names, int16_t type, double* precision) const {
    return m_brokerTallies.getAllBroker(stockOfStockCode(stockCode), names, type, precision);
}

std::optional<CStock::TickDataHashTable> KQCacheManager::getTickDataHashTableWithStockCode(
    const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? std::optional(stock->getTickDataHashTable()) : std::nullopt;
}

}  // namespace kq
