#pragma once

#include <memory>

namespace kq {

class KQRDSDataManager;
class MainScreens;
class VQSepcialtyTabViewController;

// The feature mode's tabs (特色), with the screens this edition offers under their tab identifiers; each
// opens its securities in the stock screen.
std::unique_ptr<VQSepcialtyTabViewController> makeAppFeatureTabs(
    MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager);

}  // namespace kq
