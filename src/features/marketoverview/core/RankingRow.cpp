/*
 * Copies the fields a panel needs out of a ranking tick, so that the row does not depend on the
 * tick's lifetime.
 */
#include "features/marketoverview/core/RankingRow.h"

#include "marketdata/messages/quote/KQRankingTick.h"

namespace kq {

RankingRow RankingRow::of(const KQRankingTick& tick) {
    RankingRow row;
    row.ItemCode = tick.ItemCode();
    row.nominal = tick.nominal();
    row.indicator = tick.indicator();
    row.cRF = static_cast<int8_t>(tick.cRF());
    row.sortingType = tick.sortingType();
    return row;
}

}  // namespace kq
