#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace kq {

class TradeWindowSelection;

// The trading window's children come from areas of their own. Each area installs a maker for its slot from the
// app wiring; the window asks for its children through them and shows a titled placeholder of the child's size
// where no maker is installed yet.
enum class TradeWindowSlot {
    OrderPanel,     // last-login strip, ticket and depth panel (also the quick-trade window's body)
    AccountColumn,  // broker and simulated account panels with the holdings
    QuoteSummary,   // quote summary and depth beside the ticket
    OrderTabs,      // today's and history orders and trades
    LowerTabs,      // the holdings area's money tabs
    LockView,       // the trading area's lock
};

// Makes the child for a slot inside `parent`; it follows `selection`, which outlives it.
using TradeWindowPartMaker = std::function<QWidget*(QWidget* parent, TradeWindowSelection& selection)>;

void installTradeWindowPart(TradeWindowSlot slot, TradeWindowPartMaker maker);
// Null when no maker is installed for the slot.
QWidget* makeTradeWindowPart(TradeWindowSlot slot, QWidget* parent, TradeWindowSelection& selection);

}  // namespace kq
