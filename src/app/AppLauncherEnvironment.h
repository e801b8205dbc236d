#pragma once

#include "features/navigation/ui/KQNavgatorViewController.h"

namespace kq {

class KQRDSDataManager;
class MainScreens;
class MainViewController;

// What the toolbar's feature launcher opens and reads: the modes, the broker-queue windows, the market
// lists' markets, the web panel, and the Hong Kong market's grey-market calendar and date from `manager`.
KQNavgatorViewController::Environment appLauncherEnvironment(MainScreens& screens, MainViewController& main,
                                                             std::shared_ptr<KQRDSDataManager> manager);

}  // namespace kq
