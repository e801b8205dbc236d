#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace kq {

class CExtDataFile;
class CGroupFile;
class CMarketGroup;
class CStock;
class ItemBaseInfo;
class ItemReport;

// The quote cache of the market-data manager: the markets and their securities, the group file and the
// extension-data file, built from the local reference files after a download and emptied on a reset.
//
// The receive queues update the model while the main thread reads it and a reset may empty it: the model
// is swapped whole under a lock, never emptied in place, so a reader holding the group of a moment keeps a
// consistent one.
class KQCacheManager {
public:
    KQCacheManager();
    ~KQCacheManager();
    KQCacheManager(const KQCacheManager&) = delete;
    KQCacheManager& operator=(const KQCacheManager&) = delete;

    // The group file and the extension-data file, from the unpacked reference files.
    void loadFile();
    void loadGroupFile();
    // Builds the markets afresh and lets each load its data files.
    void loadDatas();
    void createMarketGroups();
    // Drops every market and security; the readers stay.
    void clean();

    // Look-ups by code; none, false or 0 for a code the model does not hold.
    std::shared_ptr<CStock> stockOfStockCode(const std::string& stockCode) const;
    std::shared_ptr<ItemBaseInfo> basInfoOfStockCode(const std::string& stockCode) const;
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const;
    int64_t getAllMarketsCount() const;
    std::shared_ptr<CMarketGroup> marketGroup() const;
    std::shared_ptr<const CGroupFile> groupFile() const;
    std::shared_ptr<CExtDataFile> ExtDataFile() const;

private:
    mutable std::shared_mutex m_mutex;
    std::shared_ptr<CMarketGroup> m_marketGroup;  // guarded by m_mutex; replaced, never changed in place
    std::shared_ptr<CGroupFile> m_groupFile;      // guarded by m_mutex; replaced, never changed in place
    std::shared_ptr<CExtDataFile> m_extDataFile;  // guarded by m_mutex
};

}  // namespace kq
