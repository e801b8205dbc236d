#include "marketdata/service/KQCacheManager.h"

#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "marketdata/model/CMarketGroup.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "platform/AtomicFile.h"

namespace kq {

KQCacheManager::KQCacheManager()
    : m_marketGroup(std::make_shared<CMarketGroup>()),
      m_groupFile(std::make_shared<CGroupFile>()),
      m_extDataFile(std::make_shared<CExtDataFile>()) {}

KQCacheManager::~KQCacheManager() = default;

void KQCacheManager::loadFile() {
    loadGroupFile();
    ExtDataFile()->openFile();
}

void KQCacheManager::loadGroupFile() {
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
    group->loadData(*groupFile());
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
    empty->removeAllData();
    std::unique_lock lock(m_mutex);
    m_marketGroup = std::move(empty);
}

std::shared_ptr<CStock> KQCacheManager::stockOfStockCode(const std::string& stockCode) const {
    return stockCode.empty() ? nullptr : marketGroup()->findStockWithStockCode(stockCode);
}

std::shared_ptr<ItemBaseInfo> KQCacheManager::basInfoOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->baseInfo() : nullptr;
}

std::shared_ptr<ItemReport> KQCacheManager::itemReportOfStockCode(const std::string& stockCode) const {
    const auto stock = stockOfStockCode(stockCode);
    return stock ? stock->reportData() : nullptr;
}

int64_t KQCacheManager::getAllMarketsCount() const {
    return marketGroup()->getAllMarketsCount();
}

std::shared_ptr<CMarketGroup> KQCacheManager::marketGroup() const {
    std::shared_lock lock(m_mutex);
    return m_marketGroup;
}

std::shared_ptr<const CGroupFile> KQCacheManager::groupFile() const {
    std::shared_lock lock(m_mutex);
    return m_groupFile;
}

std::shared_ptr<CExtDataFile> KQCacheManager::ExtDataFile() const {
    std::shared_lock lock(m_mutex);
    return m_extDataFile;
}

}  // namespace kq
