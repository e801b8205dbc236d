/*
 * Provides a body for the pure virtual subscribeQuotes: without codes, kinds or a handler the
 * token is empty; otherwise a picker is registered, and the token shares it and unregisters it
 * when released.
 */
#include "features/marketlists/core/PagedListDataService.h"

#include "marketdata/service/KQDispatchProtocol.h"
#include "marketdata/service/KQQuoteRouting.h"

namespace kq {

KQSubscription PagedListDataService::subscribeQuotes(std::vector<std::string> codes,
                                                     std::vector<int16_t> kinds, QuoteHandler handler) {
    if (codes.empty() || kinds.empty() || !handler) {
        return {};
    }
    auto picker = makeQuotePicker(std::move(codes), std::move(kinds), std::move(handler),
                                  [this](const std::string& code) { return itemReportOfStockCode(code); });
    subscribeWithSender(picker);
    return KQSubscription([this, picker] { unsubscribeWithSender(picker); });
}

}  // namespace kq
