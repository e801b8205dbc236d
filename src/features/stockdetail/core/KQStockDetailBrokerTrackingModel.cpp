/*
 * Holds the two broker lists of the tracking tab and answers what each row draws.
 * showdata_BuyArray takes both lists and sets the row count and the bar scale together; rowOf and
 * barOf then read them, so a row's shares go through barOf to become a bar length.
 */
#include "features/stockdetail/core/KQStockDetailBrokerTrackingModel.h"

#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <cstdio>

namespace kq {

void KQStockDetailBrokerTrackingModel::showdata_BuyArray(BrokerList buy, BrokerList sell) {
    m_buy = std::move(buy);
    m_sell = std::move(sell);
    // Reads the members because the parameters have just been moved from. With 3 buyers and 12
    // sellers this gives min(10, 12) = 10.
    m_count = std::min<int64_t>(kMaxRows, static_cast<int64_t>(std::max(m_buy.size(), m_sell.size())));
    // The scale keeps its value when both lists are empty; the first seller, then a larger first buyer.
    if (!m_sell.empty() && m_sell.front()) {
        m_bigVol = m_sell.front()->fShares();
    }
    if (!m_buy.empty() && m_buy.front() && m_buy.front()->fShares() > m_bigVol) {
        m_bigVol = m_buy.front()->fShares();
    }
}

void KQStockDetailBrokerTrackingModel::clean() {
    m_count = 0;
    m_buy.clear();
    m_sell.clear();
    m_bigVol = 0;
}

std::optional<KQStockDetailBrokerTrackingModel::Row> KQStockDetailBrokerTrackingModel::rowOf(
    bool buying, int64_t row) const {
    const BrokerList& list = buying ? m_buy : m_sell;
    // count() follows the longer side, so the shorter one is asked for rows it lacks: with 3
    // buyers, row 5 gives nothing.
    if (row < 0 || static_cast<size_t>(row) >= list.size() || !list[static_cast<size_t>(row)]) {
        return std::nullopt;
    }
    const VEZItemBrokerTradeRecord& record = *list[static_cast<size_t>(row)];
    return Row{record.brokerName(), record.fShares()};
}

double KQStockDetailBrokerTrackingModel::barOf(double shares) const {
    // With a scale of 2000, 500 shares give 0.25; the clamp keeps a negative or larger figure
    // within the bar.
    return m_bigVol > 0 ? std::clamp(shares / m_bigVol, 0.0, 1.0) : 0.0;
}

std::string KQStockDetailBrokerTrackingModel::tipsText(double precision) {
    char number[32];
    // The precision is already in per cent and is not multiplied: 87.5 gives "87.50%".
    std::snprintf(number, sizeof number, "%.2f%%", precision);
    return LocalizedString("本页数据是估算值，准确率：") + number;
}

}  // namespace kq
