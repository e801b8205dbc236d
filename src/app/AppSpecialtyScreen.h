#pragma once

#include <memory>

namespace kq {

class KQRDSDataManager;
class MainScreens;
class VQSepcialtyTabViewController;

// The specialty mode's tabs, with the screens this edition offers under their tab identifiers; each opens
// its securities in the stock screen.
std::unique_ptr<VQSepcialtyTabViewController> makeAppSpecialtyScreen(
    MainScreens& screens, const std::shared_ptr<KQRDSDataManager>& manager);

}  // namespace kq
