// The quote cache's look-ups, and past days' ticks through the manager's downloader.

#include "marketdata/service/KQRDSDataManager.h"

#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQDownloadManager.h"

namespace kq {

std::shared_ptr<KQCacheProtocol> KQRDSDataManager::cache() const {
    return m_cacheManager;
}

void KQRDSDataManager::queryHistoryTickDataWithItemCode(
    const std::string& stockCode, int32_t date,
    std::function<void(bool, std::optional<KQCacheProtocol::TickList>, bool)> completion) {
    m_downloader->queryHistoryTickDataWithItemCode(stockCode, date, std::move(completion));
}

}  // namespace kq
