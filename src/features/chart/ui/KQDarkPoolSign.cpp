#include "features/chart/ui/KQDarkPoolSign.h"

#include "features/chart/ui/KlineView.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {

bool showDarkPoolSign(KlineView& view, const std::shared_ptr<KQRDSDataManager>& manager,
                      const std::string& code) {
    if (!manager || code.empty()) {
        return false;
    }
    const auto pool = manager->cache()->darkPoolWithStockCode(code);
    if (!pool || !pool->isDarkPoolToday(code, manager->cache()->marketDateWithStockCode(code))) {
        return false;
    }
    const auto venue = pool->marketOfStockCode(code);
    std::string info = venue && !venue->info.empty() ? venue->info : KQDarkPool::primaryVenueInfo();
    std::optional<std::string> openTime;
    if (pool->beforeOpenTime(code, manager->cache()->marketTimeWithStockCode(code))) {
        openTime = pool->getStringOpenTime(code);
    }
    view.showAnPan(true, info, openTime);
    return true;
}

}  // namespace kq
