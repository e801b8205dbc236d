/*
 * Copies the quote values of one row into a watchlist row, field by field, so whatever is not
 * named here keeps its value.
 */
#include "features/watchlist/core/JZVFavorContractModel.h"

#include "marketdata/reference/StockBaseInfor.h"

namespace kq {

void JZVFavorContractModel::setWithSnapShot(const SnapShotInternet& row) {
    setDate(row.date());
    setTime(row.time());
    setZde(row.zde());
    setZdf(row.zdf());
    setPrvClose(row.prvClose());
    setOpen(row.open());
    setHigh(row.high());
    setLow(row.low());
    setNominal(row.nominal());
    setShare(row.share());
    setTurnover(row.turnover());
}

}  // namespace kq
