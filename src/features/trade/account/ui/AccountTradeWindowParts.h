#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kq {

class MainTradeViewController;
class MarketDataPort;
class OrderListSession;

// Adds to `window`'s parts, before its view is made, the account column (broker and simulated account panels)
// and the holdings tab of the lower tab container, both following the window itself. They read the broker,
// its account and its link through `session`, kept as long as they are. `showDisclaimer` opens a broker's
// disclaimer.
void addAccountTradeWindowParts(MainTradeViewController& window, std::shared_ptr<MarketDataPort> port,
                                std::shared_ptr<OrderListSession> session,
                                std::function<void(const std::string& org)> showDisclaimer = {});

}  // namespace kq
