#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kq {

class MainTradeViewController;
class MarketDataPort;
class OrderListSession;

// Installs the account column (broker and simulated account panels) and the holdings tab of the lower tab
// container for `window`, whose view is made later. They read the broker, its account and its link through
// `session`, which outlives them. `showDisclaimer` opens a broker's disclaimer.
void installAccountTradeWindowParts(MainTradeViewController& window, std::shared_ptr<MarketDataPort> port,
                                    OrderListSession& session,
                                    std::function<void(const std::string& org)> showDisclaimer = {});

}  // namespace kq
