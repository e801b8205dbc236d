#pragma once

#include <cstdint>

namespace kq {

// Told by the quote cache when a frame shows its market a new trading day: the market-data manager.
class KQCacheManagerDelegate {
public:
    virtual ~KQCacheManagerDelegate() = default;

    // On the connection's reader, which parsed the frame; `date` is the new trading date yyyymmdd.
    virtual void onReceiveNextDayData(int32_t date) = 0;
};

}  // namespace kq
