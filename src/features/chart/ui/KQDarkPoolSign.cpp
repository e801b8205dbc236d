/*
 * Decides from the reference port's calendar whether a chart carries the grey-market sign and
 * hands the label and times to KlineView::showAnPan(); each early return leaves the view
 * untouched.
 */
#include "features/chart/ui/KQDarkPoolSign.h"

#include "features/chart/ui/KlineView.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/port/ReferencePort.h"

namespace kq {

bool showDarkPoolSign(KlineView& view, const std::shared_ptr<ReferencePort>& manager,
                      const std::string& code) {
    if (!manager || code.empty()) {
        return false;
    }
    const auto pool = manager->greyMarketCalendar(code);
    if (!pool || !pool->isDarkPoolToday(code, manager->marketDate(code))) {
        return false;
    }
    const auto venue = pool->marketOfStockCode(code);
    std::string info = venue && !venue->info.empty() ? venue->info : KQDarkPool::primaryVenueInfo();
    std::optional<std::string> openTime;
    // Once the session has opened, openTime stays empty and only the venue label is passed.
    if (pool->beforeOpenTime(code, manager->marketTime(code))) {
        openTime = pool->getStringOpenTime(code);
    }
    view.showAnPan(true, info, openTime);
    return true;
}

}  // namespace kq
