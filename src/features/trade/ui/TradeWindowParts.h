#pragma once

#include <functional>
#include <memory>
#include <string_view>

class QWidget;

namespace kq {

class TradeWindowSelection;

// The trading window's children come from areas of their own. Each area installs a maker for its slot from
// the app wiring; the window asks for its children through them and shows a titled placeholder of the child's
// size where no maker is installed yet.
enum class TradeWindowSlot {
    OrderPanel,     // last-login strip, ticket and depth panel (also the quick-trade window's body)
    AccountColumn,  // broker and simulated account panels with the holdings
    QuoteSummary,   // the selected stock's quote summary under the order panel
    OrderTabs,      // today's and history orders and trades
    LowerTabs,      // the holdings area's money tabs
    LockView,       // the trading area's lock
    WatchlistTabs,  // the watchlist and recently-viewed tabs under the account column
    MiniChart,      // the selected stock's small chart under the quote summary
    DepthPanel,     // the depth beside the ticket, inside the order panel
};
inline constexpr size_t kTradeWindowSlotCount = static_cast<size_t>(TradeWindowSlot::DepthPanel) + 1;

// Makes the child for a slot inside `parent`; it follows `selection`, which outlives it.
using TradeWindowPartMaker = std::function<QWidget*(QWidget* parent, TradeWindowSelection& selection)>;

void installTradeWindowPart(TradeWindowSlot slot, TradeWindowPartMaker maker);
// Null when no maker is installed for the slot.
QWidget* makeTradeWindowPart(TradeWindowSlot slot, QWidget* parent, TradeWindowSelection& selection);
// Whether an area has installed its maker for the slot.
bool hasTradeWindowPart(TradeWindowSlot slot);
// The slot's title key, as its placeholder shows it.
std::string_view tradeWindowSlotTitle(TradeWindowSlot slot);
// The slot's child, or a titled placeholder when no maker is installed or the maker gave none.
QWidget* makeTradeWindowPartOrPlaceholder(TradeWindowSlot slot, QWidget* parent,
                                          TradeWindowSelection& selection);
// The property the window's built-in children carry as true: a titled placeholder, its own account column
// and lower tabs, where no area installed a maker.
inline constexpr const char* kTradeWindowBuiltInProperty = "kqTradeWindowBuiltIn";

}  // namespace kq
