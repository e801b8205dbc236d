#pragma once

#include "features/navigation/ui/VQSepcialtyTabViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kq {

class KQRDSDataManager;
class SnapShotInternet;

// The specialty area's warrant and CBBC tabs over `service`, with the codes other screens pass to them; a
// contract they open goes to `openStock` with the list's quotes as its paging list.
void addWarrantScreens(
    VQSepcialtyTabViewController::Environment& environment, const std::shared_ptr<KQRDSDataManager>& service,
    std::function<void(const std::vector<std::shared_ptr<SnapShotInternet>>& snapShots, int64_t index)>
        openStock);

}  // namespace kq
