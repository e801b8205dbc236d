#pragma once

#include "app/MainScreensShell.h"

#include <memory>
#include <string>

namespace kq {

class AppPersonalCentre;
class ModeNavigationViewController;

// The mode bar's own buttons: the feedback form opens in the browser (or says in its tooltip that it has
// nowhere to go, and in an alert that no browser took it), the notices button opens the broker notice panel
// and the head picture the personal centre, which is returned for the caller to keep.
std::unique_ptr<AppPersonalCentre> makeModeBarButtons(ModeNavigationViewController& bar,
                                                      const MainScreensShell& shell);

// The alert that `address` could not be opened in the browser.
void tellCannotOpenLink(const std::string& address);

}  // namespace kq
