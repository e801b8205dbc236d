#pragma once

#include <QSize>

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace kq {

class KQRDSDataManager;
class MarqueeViewController;
class ReferencePort;
class StockBaseInfroManager;
class ViewController;

// The headline line joined to the shell: its notices go to the notice bar, its alerts to the desktop's
// notifications, and the watchlist decides which securities concern the user.
std::unique_ptr<MarqueeViewController> makeHeadlineLine(const std::shared_ptr<KQRDSDataManager>& service);
// What the notice bar's more button does: opens the notice centre beside the button, its securities named
// from `reference` (required); its stocks show on the stock screen.
std::function<void(QWidget* button)> makeNoticeCentreOpener(std::shared_ptr<const ReferencePort> reference);
// The notice centre's page of recently listed Hong Kong stocks over `securities`: the IPO centre's full list
// in its compact form, whose picks go to `select` (a double click with `doubleClick` set).
std::unique_ptr<ViewController> makeNoticeCentreListedStocks(
    const StockBaseInfroManager& securities,
    std::function<void(const std::string& code, bool doubleClick)> select);
// The notice centre's size with `listed` as its page of listed stocks (null: the usual size): as wide as
// the list's leading columns that fit, its frame and scroller included, so that no column is cut at the edge.
QSize noticeCentreSize(ViewController* listed);
// The broker notice panel of `org` on the operator's notice host; `text` shows where the page cannot.
void showBrokerNotice(const std::string& org, const std::string& notifiId, const std::string& text);

}  // namespace kq
