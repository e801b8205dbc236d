#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQRDSDataManager;
class MarqueeViewController;
class ViewController;

// The headline line joined to the shell: its notices go to the notice bar, its alerts to the desktop's
// notifications, and the watchlist decides which securities concern the user.
std::unique_ptr<MarqueeViewController> makeHeadlineLine(const std::shared_ptr<KQRDSDataManager>& service);
// The notice bar's more button opens the notice centre beside it; its stocks show on the stock screen.
void installNoticeCentre();
// The notice centre's page of recently listed Hong Kong stocks: the IPO centre's full list in its compact
// form, whose picks go to `select` (a double click with `doubleClick` set).
std::unique_ptr<ViewController> makeNoticeCentreListedStocks(
    std::function<void(const std::string& code, bool doubleClick)> select);
// The broker notice panel of `org` on the operator's notice host; `text` shows where the page cannot.
void showBrokerNotice(const std::string& org, const std::string& notifiId, const std::string& text);

}  // namespace kq
