/*
 * Sets up a QuoteRowFeed that lays quote pushes over the rows the caller's lookup finds, then
 * forwards the screen's calls to it. The constructor fixes the channel type, the push types and
 * the landing rules; the ports follow once the feed exists.
 */
#include "features/watchlist/core/JZVFavorContractFeed.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/port/QuotesPort.h"
#include "marketdata/quotes/QuoteRows.h"

#include <utility>

namespace kq {

JZVFavorContractFeed::JZVFavorContractFeed(QuotesPort& port, RowOf rowOf,
                                           std::function<void(const std::string& code)> landed)
    : m_feed({kChannelType, {kRowPushTypes.begin(), kRowPushTypes.end()}},
             QuoteRowFeed::landingOn(std::move(rowOf),
                                     {.rise = QuotePushRules::Rise::kKeepPending,
                                      .singleFields = false,
                                      .singleVolumeAndTrades = false,
                                      .keepsPrevClose = false,
                                      .changeAgainstRowClose = true,
                                      .fillsEmptyLow = true},
                                     [landed = std::move(landed)](const JZVFavorContractModel& row) {
                                         // The callback is optional: calling an empty
                                         // std::function would throw. It hears the code the row
                                         // itself holds.
                                         if (landed) {
                                             landed(row.itemCode());
                                         }
                                     })) {
    m_feed.setPorts(QuoteRowFeed::portsOf(port));
}

void JZVFavorContractFeed::followVisibleCodes(Codes codes) {
    // Closing is explicit here, and the return keeps an empty list from reaching the feed.
    if (codes.empty()) {
        m_feed.closeAllChannels();
        return;
    }
    m_feed.followVisibleCodes(std::move(codes));
}

}  // namespace kq
