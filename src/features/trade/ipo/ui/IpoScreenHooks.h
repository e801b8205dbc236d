#pragma once

#include "features/trade/ipo/core/KQDoveVideIPOApplyViewModel.h"
#include "features/trade/ipo/ui/IpoPrompts.h"
#include "features/trade/orders/core/TradeListCells.h"

#include <functional>
#include <memory>
#include <string>

namespace kq {

class KQIPOApplyViewController;
class PublicApplyStockViewController;

// What the IPO tab, and the windows and forms it opens, use besides their session: the modal steps, where
// the prompts go, the hosts of the exchange's prospectus pages and the securities' names. The owner that
// makes the tab makes them; the tab hands them on to each window it opens, the apply window to its form. Main
// thread.
struct IpoScreenHooks {
    // The tab's: the risk page (true to go on), the cancel question (true for "确定"), the opening of the
    // apply window and of the public-offer window.
    std::function<bool(const std::string& url)> riskWarning;
    std::function<bool()> cancelQuestion;
    std::function<void(std::unique_ptr<KQIPOApplyViewController> window)> openApplyWindow;
    std::function<void(std::unique_ptr<PublicApplyStockViewController> window)> openPublicOfferWindow;

    // The apply window's: the user-confirmation page and the confirmation panel (true to go on).
    std::function<bool(const std::string& url)> userConfirmation;
    std::function<bool(const KQDoveVideIPOApplyViewModel& model)> confirmPanel;
    // Broker ZQK's edition confirms with its own panel; `inWUEWindow` gives the shorter one.
    std::function<bool(const KQDoveVideIPOApplyViewModel& model, bool inWUEWindow)> zqkConfirmPanel;
    // A notice the user accepts (true) or declines before broker WUE's application goes out.
    std::function<bool(const std::string& title, const std::string& text)> notice;

    IpoPrompts prompts;

    // Broker ZQK's form opens the exchange's prospectus pages: the main board's (plain HTTP) and GEM's
    // (HTTPS). Their hosts are settings; a button without its host opens nothing.
    struct ProspectusHosts {
        std::string mainBoard;
        std::string gem;
    };
    ProspectusHosts prospectusHosts;
    // How the forms open a web link (a prospectus, the broker's other links); unset: the desktop's browser.
    std::function<bool(const std::string& url)> openLink;

    // How the forms name an offer's security; the owner hands over the security master.
    TradeNameLookup names = TradeNameLookup::withoutSecurities();

    // The application's: its modal pages and panels, the prompts on screen, no prospectus hosts and no
    // security master.
    static IpoScreenHooks screens();
};

}  // namespace kq
