/*
 * Holds the current market group, group file and reference tables, and detects the change to a new
 * trading day. Loads build a new object aside and exchange the pointer under m_mutex, so readers
 * wait only for the exchange and keep the object they already hold. The group file has to be
 * loaded before the markets, which are filled from the one held at that moment. A day change is
 * reported to the delegate with no lock held, since the delegate may come back to reset the cache.
 */
#include "marketdata/service/KQCacheManager.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/reference/ReferenceTables.h"
#include "marketdata/service/KQCacheManagerDelegate.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

#include <stdexcept>
#include <thread>

namespace kq {
namespace {

std::atomic<bool> g_simulateOtherDayPending{false};

// The service's tables, which the markets' loads and the free texts reach: none is a maker's fault, refused.
std::shared_ptr<ReferenceTables> requiredTables(std::shared_ptr<ReferenceTables> tables) {
    if (!tables) {
        throw std::invalid_argument("KQCacheManager needs the service's reference tables");
    }
    return tables;
}

}  // namespace

void KQCacheManager::setSimulateOtherDayPending(bool pending) {
    g_simulateOtherDayPending = pending;
}

bool KQCacheManager::takeSimulateOtherDayPending() {
    // Reading and clearing are one atomic step, so one setting of the switch is taken by a single
    // caller even when several threads ask.
    return g_simulateOtherDayPending.exchange(false);
}

bool KQCacheManager::checkOtherDayWithTime(int32_t /*time*/, int32_t newDay, CStock* stock) {
    const auto tell = [&] {
        // Called with no lock held: the manager's reset runs from here.
        if (const auto owner = delegate()) {
            // The shared pointer keeps the delegate alive for the whole call.
            owner->onReceiveNextDayData(newDay);
        }
    };
    // The switch is cleared before the pause, so a check on another thread meanwhile takes the
    // normal path. A simulated change leaves both the stock's day and m_date as they are.
    if (g_simulateOtherDayPending.exchange(false)) {
        std::this_thread::sleep_for(kSimulatedDayPause);
        tell();
        return true;
    }
    // Without a stock, or when setToday returns false, there is no day change and the caller may
    // apply its frame.
    if (!stock || !stock->setToday(newDay)) {
        return false;
    }
    // The day change is logged with the letter of the market whose frame revealed it.
    const auto market = std::dynamic_pointer_cast<CMarket>(stock->market());
    const char marketType = market ? market->marketType() : '?';
    int32_t known = m_date;
    KQ_LOG_INFO("setToday转天清空数据,市场:{} oldDay:{} newDay:{}", marketType, known, newDay);
    bool raised = false;
    // Raises m_date but never lowers it. A failed exchange reloads `known`, so the loop tests
    // again: going from 5 to 6, if another thread stores 6 first, `known` becomes 6 and the loop
    // ends with `raised` false. The weak form may also fail for no reason, which the loop absorbs.
    while (known < newDay && !(raised = m_date.compare_exchange_weak(known, newDay))) {
    }
    if (!raised) {
        KQ_LOG_INFO("重复转天：市场:{} oldDay:{} newDay:{}", marketType, known, newDay);
    }
    tell();
    return true;
}

std::shared_ptr<KQCacheManagerDelegate> KQCacheManager::delegate() const {
    std::shared_lock lock(m_mutex);
    return m_delegate.lock();
}

void KQCacheManager::setDelegate(std::weak_ptr<KQCacheManagerDelegate> delegate) {
    std::unique_lock lock(m_mutex);
    m_delegate = std::move(delegate);
}

void KQCacheManager::setMarketGroup(std::shared_ptr<CMarketGroup> group) {
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(group);
}

KQCacheManager::KQCacheManager(std::shared_ptr<ReferenceTables> tables)
    : m_marketGroup(std::make_shared<CMarketGroup>()),
      m_groupFile(std::make_shared<CGroupFile>()),
      m_extDataFile(std::make_shared<CExtDataFile>()),
      m_tables(requiredTables(std::move(tables))) {}

KQCacheManager::~KQCacheManager() = default;

void KQCacheManager::useReferenceTables(std::shared_ptr<ReferenceTables> tables) {
    // Checked before the lock and the assignment, so a refused null leaves the present tables in
    // use.
    tables = requiredTables(std::move(tables));
    std::unique_lock lock(m_mutex);
    m_tables = std::move(tables);
}

std::shared_ptr<ReferenceTables> KQCacheManager::referenceTables() const {
    std::shared_lock lock(m_mutex);
    return m_tables;
}

void KQCacheManager::loadFile() {
    loadGroupFile();
    ExtDataFile()->openFile();
}

void KQCacheManager::loadGroupFile() {
    // Read from disk without the lock. If the path or the bytes are missing, the new empty group
    // file still replaces the old one.
    auto groupFile = std::make_shared<CGroupFile>();
    if (const auto path = FileManager::getUnZipFilePathWithFileName(kDataFileHKStock)) {
        if (const auto bytes = AtomicFile::readAll(*path)) {
            groupFile->readData(*bytes);
        }
    }
    std::unique_lock lock(m_mutex);
    m_groupFile = std::move(groupFile);
}

void KQCacheManager::loadDatas() {
    auto group = std::make_shared<CMarketGroup>();
    group->createMarketGroups();
    // Works on the group file and tables held now; a later exchange of either does not reach
    // markets already loaded. Readers see the old group until loading is complete.
    group->loadData(*groupFile(), *referenceTables());
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(group);
}

void KQCacheManager::createMarketGroups() {
    auto group = std::make_shared<CMarketGroup>();
    group->createMarketGroups();
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(group);
}

void KQCacheManager::clean() {
    // The old group is left whole for the receive queues and readers that still hold it, and goes with the
    // last of them; emptying the new one clears the shared history engine.
    auto empty = std::make_shared<CMarketGroup>();
    // Done before the lock is taken, so readers are not held up by the clearing.
    empty->removeAllData();
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(empty);
}

std::shared_ptr<CMarketGroup> KQCacheManager::marketGroup() const {
    std::shared_lock lock(m_mutex);
    return m_marketGroup;
}

}  // namespace kq
