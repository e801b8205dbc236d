#pragma once

namespace kq {

class MainTradeViewController;

// Installs the account column (broker and simulated account panels) and the holdings table of the lower tab
// container into `window`, whose view is made later.
void installAccountTradeWindowParts(MainTradeViewController& window);

}  // namespace kq
