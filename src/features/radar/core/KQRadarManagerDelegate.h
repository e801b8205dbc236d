#pragma once

#include <memory>

namespace kq {

class ItemTradeTick;

// Hears every alert the radar engine keeps, on the main thread.
class KQRadarManagerDelegate {
public:
    virtual ~KQRadarManagerDelegate() = default;
    virtual void onReceiveNewRadarInfo(const std::shared_ptr<ItemTradeTick>& tick) = 0;
};

}  // namespace kq
