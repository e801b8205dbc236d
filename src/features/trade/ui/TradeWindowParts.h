#pragma once

#include "features/trade/core/TradeCashIOPages.h"
#include "features/trade/ui/TradeCodeSearch.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace kq {

class TradeWindowSelection;

// The trading window's children come from areas of their own. The window's owner makes their makers and
// hands them to the window in a TradeWindowParts; the window asks for its children through them and shows a
// titled placeholder of the child's size where a slot has no maker.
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

// One window's makers: a maker per slot, the pages of the holdings area's tabs by tab identifier ("cashIO",
// "CashOINotice", ...), the stock search its order tickets are lent and the JQW cash pages behind the
// holdings area's buttons. A value: each window has its own.
class TradeWindowParts {
public:
    void set(TradeWindowSlot slot, TradeWindowPartMaker maker);
    bool has(TradeWindowSlot slot) const;
    const TradeWindowPartMaker& maker(TradeWindowSlot slot) const;
    // Null when the slot has no maker or the maker gave none.
    QWidget* make(TradeWindowSlot slot, QWidget* parent, TradeWindowSelection& selection) const;
    // The slot's child, or a titled placeholder when the slot has no maker or the maker gave none.
    QWidget* makeOrPlaceholder(TradeWindowSlot slot, QWidget* parent, TradeWindowSelection& selection) const;

    // The holdings area's container shows a titled placeholder for a tab without a page maker.
    void setLowerTabPage(std::string identifier, TradeWindowPartMaker maker);
    // Null when the tab has no maker or the maker gave none.
    QWidget* makeLowerTabPage(std::string_view identifier, QWidget* parent,
                              TradeWindowSelection& selection) const;

    // The order tickets' code entry with its search; empty: typed codes only.
    TradeCodeSearchMaker codeSearch;
    // The deposit, withdrawal and cash-flow pages of the window's own lower tab container.
    TradeCashIOPages cashIOPages;

private:
    std::array<TradeWindowPartMaker, kTradeWindowSlotCount> m_makers;
    std::map<std::string, TradeWindowPartMaker, std::less<>> m_lowerTabPages;
};

// Keeps `owned` as long as `part` and all it holds: a part holds the session it was made over by reference,
// and the window's children go after the makers that own the sessions.
QWidget* keepingAlive(QWidget* part, std::shared_ptr<const void> owned);

// The slot's title key, as its placeholder shows it.
std::string_view tradeWindowSlotTitle(TradeWindowSlot slot);
// The property the window's built-in children carry as true: a titled placeholder, its own account column
// and lower tabs, where the slot has no maker.
inline constexpr const char* kTradeWindowBuiltInProperty = "kqTradeWindowBuiltIn";

}  // namespace kq
