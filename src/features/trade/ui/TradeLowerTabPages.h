#pragma once

#include <string>
#include <string_view>

#include "features/trade/ui/TradeWindowParts.h"

namespace kq {

// The pages of the holdings area's tabs come from the areas that own them: an area installs a maker for a
// tab identifier ("cashIO", "CashOINotice", ...) from the app wiring, and the container shows a titled
// placeholder for a tab whose maker is missing.
void installTradeLowerTabPage(std::string identifier, TradeWindowPartMaker maker);
// Null when no maker is installed for the identifier or the maker gave none.
QWidget* makeTradeLowerTabPage(std::string_view identifier, QWidget* parent, TradeWindowSelection& selection);

}  // namespace kq
