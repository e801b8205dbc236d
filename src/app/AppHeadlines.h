#pragma once

#include <memory>
#include <string>

namespace kq {

class MarqueeViewController;

// The headline line joined to the shell: its notices go to the notice bar, its alerts to the desktop's
// notifications, and the watchlist decides which securities concern the user.
std::unique_ptr<MarqueeViewController> makeHeadlineLine();
// The notice bar's more button opens the notice centre beside it; its stocks show on the stock screen.
void installNoticeCentre();
// The broker notice panel of `org` on the operator's notice host; `text` shows where the page cannot.
void showBrokerNotice(const std::string& org, const std::string& notifiId, const std::string& text);

}  // namespace kq
