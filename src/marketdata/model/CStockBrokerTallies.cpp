/*
 * Finds or makes the tally of the requested stock under a short lock, then lets that tally do the
 * summing under its own lock. Stocks are held weakly, so an entry here does not keep one alive.
 */
#include "marketdata/model/CStockBrokerTallies.h"

#include "marketdata/model/CStockBrokerTally.h"
#include "marketdata/model/records/CStock.h"

#include <algorithm>

namespace kq {

std::optional<CStockBrokerSums::BrokerSums> CStockBrokerTallies::getAllBroker(
    const std::shared_ptr<CStock>& stock, const CBnFile& names, int16_t kind, double* precision) {
    if (!stock) {
        return std::nullopt;
    }
    // Summed outside the list's lock: another stock's sums need not wait for these.
    return tallyOf(stock)->getAllBroker(*stock, names, kind, precision);
}

std::shared_ptr<CStockBrokerTally> CStockBrokerTallies::tallyOf(const std::shared_ptr<CStock>& stock) {
    std::lock_guard lock(m_mutex);
    const uint64_t use = ++m_uses;
    // Expired entries go first, so they take no place from a live stock when the limit is tested
    // below.
    std::erase_if(m_kept, [](const Kept& kept) { return kept.stock.expired(); });
    for (Kept& kept : m_kept) {
        if (kept.stock.lock() == stock) {
            kept.lastUse = use;
            return kept.tally;
        }
    }
    if (m_kept.size() >= kKeptStocks) {
        m_kept.erase(std::min_element(m_kept.begin(), m_kept.end(),
                                      [](const Kept& a, const Kept& b) { return a.lastUse < b.lastUse; }));
    }
    m_kept.push_back({stock, std::make_shared<CStockBrokerTally>(), use});
    // The caller shares ownership, so a tally pushed out of the list while it is summing lives
    // until that call ends.
    return m_kept.back().tally;
}

size_t CStockBrokerTallies::keptCount() const {
    std::lock_guard lock(m_mutex);
    return m_kept.size();
}

}  // namespace kq
