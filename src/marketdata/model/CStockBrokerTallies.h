#pragma once

#include "marketdata/model/CStockBrokerSums.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kq {

class CBnFile;
class CStock;
class CStockBrokerTally;

// The broker tallies of the stocks whose sums were asked for last: a stock tracked on screen sums only its
// new ticks on each push. The few asked for most recently are kept; a stock gone from its market leaves.
// Any thread.
class CStockBrokerTallies {
public:
    static constexpr size_t kKeptStocks = 8;

    // As CStockBrokerSums::getAllBroker, from the stock's tally.
    std::optional<CStockBrokerSums::BrokerSums> getAllBroker(const std::shared_ptr<CStock>& stock,
                                                             const CBnFile& names, int16_t kind,
                                                             double* precision = nullptr);
    size_t keptCount() const;

private:
    std::shared_ptr<CStockBrokerTally> tallyOf(const std::shared_ptr<CStock>& stock);

    struct Kept {
        std::weak_ptr<CStock> stock;
        std::shared_ptr<CStockBrokerTally> tally;
        uint64_t lastUse = 0;
    };
    mutable std::mutex m_mutex;
    std::vector<Kept> m_kept;  // guarded by m_mutex
    uint64_t m_uses = 0;       // guarded by m_mutex
};

}  // namespace kq
