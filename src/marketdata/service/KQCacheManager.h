#pragma once

#include <atomic>
#include <chrono>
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
class KQCacheManagerDelegate;
class VEZBaseResponse;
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
    // The next frame subject to the day check starts a day change, after this pause on its receive queue.
    static constexpr std::chrono::seconds kSimulatedDayPause{3};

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

    // Applies a parsed reply or push to its security, on the receive queue that parsed it. A dated quote frame
    // of a new trading day of its market is not applied: the delegate is told instead. Other types, and
    // codes the model does not hold, change nothing.
    void onReceiveResponse(const std::shared_ptr<VEZBaseResponse>& response);
    // True when the frame belongs to a new trading day (or a simulated one) and must not be applied.
    bool checkOtherDayWithTime(int32_t time, int32_t newDay, CStock* stock);
    // Makes the next day check start a day change (the developer console's switch). Process-wide.
    static void setSimulateOtherDayPending(bool pending);

    std::shared_ptr<KQCacheManagerDelegate> delegate() const;
    void setDelegate(std::weak_ptr<KQCacheManagerDelegate> delegate);
    // The newest trading date a day change was announced for; only ever raised.
    int32_t date() const { return m_date; }
    // Tests: a model of their own.
    void setMarketGroup(std::shared_ptr<CMarketGroup> group);

    // Look-ups by code; none, false or 0 for a code the model does not hold.
    std::shared_ptr<CStock> stockOfStockCode(const std::string& stockCode) const;
    std::shared_ptr<ItemBaseInfo> basInfoOfStockCode(const std::string& stockCode) const;
    std::shared_ptr<ItemReport> itemReportOfStockCode(const std::string& stockCode) const;
    int64_t getAllMarketsCount() const;
    std::shared_ptr<CMarketGroup> marketGroup() const;
    std::shared_ptr<const CGroupFile> groupFile() const;
    std::shared_ptr<CExtDataFile> ExtDataFile() const;

private:
    // Applies a status record to the security it names.
    template <class Message>
    void applyUndated(const std::shared_ptr<VEZBaseResponse>& response, void (*handler)(CStock&, const Message*));

    mutable std::shared_mutex m_mutex;
    std::shared_ptr<CMarketGroup> m_marketGroup;  // guarded by m_mutex; replaced, never changed in place
    std::shared_ptr<CGroupFile> m_groupFile;      // guarded by m_mutex; replaced, never changed in place
    std::shared_ptr<CExtDataFile> m_extDataFile;  // guarded by m_mutex
    std::weak_ptr<KQCacheManagerDelegate> m_delegate;  // guarded by m_mutex
    std::atomic<int32_t> m_date{0};
};

}  // namespace kq
