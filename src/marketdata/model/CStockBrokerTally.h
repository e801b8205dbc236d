#pragma once

#include "marketdata/model/CStockBrokerSums.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kq {

class CBnFile;
class CStock;
class ItemTradeTick;

// The day's broker sums of one stock, kept up to date tick by tick for the views that recompute on every
// tick push. A call sums only the ticks that came since the last one, as long as the ticks summed before
// still lead the day's list (the same ticks, in the same order) and the broker names are the ones they were
// named with; anything else (the day replaced, a gap filled in, the names reloaded, the language changed)
// sums the day afresh. Answers what CStockBrokerSums::getAllBroker answers for the same ticks, with rows of
// its own that later calls never touch. Any thread.
class CStockBrokerTally {
public:
    CStockBrokerTally();
    ~CStockBrokerTally();
    CStockBrokerTally(const CStockBrokerTally&) = delete;
    CStockBrokerTally& operator=(const CStockBrokerTally&) = delete;

    // As CStockBrokerSums::getAllBroker.
    std::optional<CStockBrokerSums::BrokerSums> getAllBroker(CStock& stock, const CBnFile& names,
                                                             int16_t kind, double* precision = nullptr);

    // How many of the day's ticks the last call found already summed.
    size_t reusedTicks() const;

private:
    struct Running;
    using TickList = std::vector<std::shared_ptr<ItemTradeTick>>;

    // Takes the day's ticks as they are now: what was summed stays only when they continue the ticks seen.
    void follow(TickList ticks, const CBnFile& names);

    mutable std::mutex m_mutex;
    // Every member below is guarded by m_mutex.
    // The ticks last seen, held so that none of them can be freed and another take its place unnoticed.
    TickList m_seen;
    // The name tables the sums were named with (the broker-number file's, the grey market's) and the
    // interface language.
    std::shared_ptr<const void> m_names;
    std::shared_ptr<const void> m_greyNames;
    uint64_t m_language = 0;
    // By grey-market names or not, by name or by seat.
    std::array<std::unique_ptr<Running>, 4> m_running;
    size_t m_reused = 0;
};

}  // namespace kq
