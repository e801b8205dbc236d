/*
 * Answers bar requests from the local day and minute stores, and asks the server through the data
 * manager only for what a store lacks. The request methods return what is on disk now and never
 * wait for the reply, so the first call for a security with no store gives an empty list. The
 * manager is held weakly and locked anew in each call: once it is gone, stored bars still come
 * back but nothing is sent, and sessions, security type and listing date come back empty.
 */
#include "marketdata/service/KQHistoryServices.h"

#include "foundation/Tools.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteResponse.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/quotes/KQHistoryBarCache.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/CItem.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {
namespace {

// The history type of the item-history request that asks for day bars, and its "every day" count.
constexpr int64_t kHistoryTypeDays = 0;
constexpr int32_t kAllDays = -1;

// Null entries are skipped, so the result can be shorter than the store. The bars are copied by
// value, so a caller may change them without touching the shared ones.
std::vector<DayBarDiao> copied(const KQHistoryBarCache::Days& stored) {
    std::vector<DayBarDiao> bars;
    bars.reserve(stored.size());
    for (const auto& bar : stored) {
        if (bar) {
            bars.push_back(*bar);
        }
    }
    return bars;
}

}  // namespace

KQHistoryServices::KQHistoryServices(std::weak_ptr<KQRDSDataManager> manager)
    : m_manager(std::move(manager)) {}

// Answers true when the manager is gone. Both callers test the manager first, so that answer never
// leads to a send.
bool KQHistoryServices::lacksDays(const std::string& code, int32_t lastDate) const {
    const auto manager = m_manager.lock();
    return !manager || !Tools::isYesterday(lastDate, manager->cache()->marketDateWithStockCode(code));
}

std::vector<DayBarDiao> KQHistoryServices::requestItemHisDataDayWithStockCode(const std::string& code,
                                                                             const void* sender) {
    // A null sender leaves the path empty, so the disk is not read either.
    const auto path = sender ? KQHistoryBarCache::dayFilePath(code) : std::nullopt;
    if (!path) {
        return {};
    }
    const auto manager = m_manager.lock();
    const auto stored = KQHistoryBarCache::readDays(*path);
    // The first and last bars are tested because their dates frame the follow-up request below. A
    // null at either end counts as no store, and the whole series is asked for; a null in between
    // passes here and is left out by copied().
    if (!stored || stored->empty() || !stored->front() || !stored->back()) {
        if (!manager) {
            return {};
        }
        if (ReportBase::isTW(code)) {
            auto request = std::make_shared<VEZItemHistoryDataRequest>();
            request->setItemCode(code);
            request->setHisDataType(kHistoryTypeDays);
            request->setDayCount(kAllDays);
            manager->sendRequest(std::move(request), code, std::weak_ptr<void>());
        } else {
            // No begin date, end date or count is set, which is what tells this request from the
            // follow-up one below.
            auto request = std::make_shared<VEZItemHisDataDayRequest>();
            request->setItemCode(code);
            manager->sendRequest(std::move(request), code, std::weak_ptr<void>());
        }
        return {};
    }
    if (manager && lacksDays(code, stored->back()->date())) {
        // Only what follows the store: the server answers the days after its last one, or the whole
        // series when the store disagrees with its own.
        auto request = std::make_shared<VEZItemHisDataDayRequest>();
        request->setItemCode(code);
        request->setBeginDate(stored->front()->date());
        request->setEndDate(stored->back()->date());
        // Counts the stored entries as they are, including a null one that copied() would leave
        // out.
        request->setRecCount(static_cast<int32_t>(stored->size()));
        manager->sendRequest(std::move(request), code, std::weak_ptr<void>());
    }
    return copied(*stored);
}

// Reads the disk only: it needs neither a sender nor a live manager, and sends nothing.
std::vector<DayBarDiao> KQHistoryServices::storedItemHisDataDayWithStockCode(const std::string& code) {
    const auto path = KQHistoryBarCache::dayFilePath(code);
    const auto stored = path ? KQHistoryBarCache::readDays(*path) : std::nullopt;
    return stored ? copied(*stored) : std::vector<DayBarDiao>();
}

std::vector<DayBarDiao> KQHistoryServices::requestItemHisDataMinuteWithStockCode(const std::string& code,
                                                                                const void* sender,
                                                                                int32_t periodArg) {
    const auto path = sender ? KQHistoryBarCache::minuteFilePath(code, periodArg) : std::nullopt;
    if (!path) {
        return {};
    }
    const auto manager = m_manager.lock();
    const auto stored = KQHistoryBarCache::readMinutes(*path);
    // Built before the store is judged, because both branches may send it. When nothing has to be
    // asked it is simply dropped.
    auto request = std::make_shared<VEZItemHisDataMinuteRequest>();
    request->setItemCode(code);
    request->setPeriodArg(periodArg);
    if (!stored || stored->days().empty() || !stored->days().front() || !stored->days().back()) {
        if (manager) {
            manager->sendRequest(std::move(request), code, std::weak_ptr<void>());
        }
        return {};
    }
    // A reference into `stored`, which has to stay alive until the copy at the end.
    const auto& days = stored->days();
    if (manager && lacksDays(code, days.back()->date())) {
        request->setBeginDate(days.front()->date());
        request->setEndDate(days.back()->date());
        // Two different counts travel: the day count the store keeps, and the number of bars in
        // its list.
        request->setDayCount(stored->dayCount());
        request->setRecCount(static_cast<int32_t>(days.size()));
        manager->sendRequest(std::move(request), code, std::weak_ptr<void>());
    }
    return copied(days);
}

std::vector<VQMinutesTime> KQHistoryServices::getStockHisOpenTime_TotalMinutes_WithStockCode(
    const std::string& code, int32_t date) {
    const auto manager = m_manager.lock();
    return manager ? manager->cache()->getStockHisOpenTime_TotalMinutes_WithStockCode(code, date)
                   : std::vector<VQMinutesTime>();
}

std::optional<std::string> KQHistoryServices::securityTypeOfStockCode(const std::string& code) {
    const auto manager = m_manager.lock();
    return manager ? manager->securityTypeOfStockCode(code) : std::nullopt;
}

// A missing manager, group file or item each gives no value. An item that is found gives its date
// as it stands, even a zero one.
std::optional<int32_t> KQHistoryServices::listingDateOfStockCode(std::string_view code) {
    const auto manager = m_manager.lock();
    const auto groupFile = manager ? manager->cache()->groupFile() : nullptr;
    const auto item = groupFile ? groupFile->FindItem2(code) : nullptr;
    return item ? std::optional<int32_t>(item->listingDate()) : std::nullopt;
}

}  // namespace kq
