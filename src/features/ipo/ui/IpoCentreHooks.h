#pragma once

#include "ui/quotes/BlockStocksTable.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class AppSetting;
class AppUser;
class ReferencePort;
class ViewController;

// What the IPO centre takes from the program: the stock pane on its right (a stock page made by the shell,
// with the way to switch its security), the opening of a stock in the stock screen, the data-rights
// question of a code, the opening of a document address and the fetch of the new-stock pages'
// advertisements. Unset hooks do nothing; no right asked means every right granted.
struct IpoCentreHooks {
    struct StockPane {
        std::unique_ptr<ViewController> controller;
        std::function<void(const std::string& code)> changeStockCode;
    };

    // Required: the security master and the sector tree the centre's screens read; it outlives them.
    std::shared_ptr<const ReferencePort> reference;
    // Required: the signed-in user and the settings the centre's screens follow; both outlive them.
    const AppUser* user = nullptr;
    const AppSetting* setting = nullptr;
    std::function<StockPane()> makeStockPane;
    std::function<void(const std::string& code)> showStock;
    std::function<bool(const std::string& code)> hasChannelPermission;
    // An http or https address, already checked; a PDF goes to the desktop browser.
    std::function<void(const std::string& address)> openDocument;
    // The scheme, host and port the placing-result page lives under.
    std::function<std::string()> placingResultBase;
    // Makes the table of an industry's stocks the lists' and the finance tab's industry links open; none: the
    // links open nothing.
    BlockStocksTableMaker blockStocks;
    // Asked each time the centre comes on screen; the shared IPO data keeps what it answers.
    std::function<void()> refreshAdvertisements;
};

}  // namespace kq
