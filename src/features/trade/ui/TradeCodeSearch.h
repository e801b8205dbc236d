#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QLineEdit;
class QWidget;

namespace kq {

// The ticket's code entry with its search popover. The program lends it: the stock search is another area's,
// which the trade screens do not include. Without one the ticket takes typed codes only.
struct TradeCodeSearchField {
    // The control to lay out, made as a child of the parent it was given.
    QWidget* widget = nullptr;
    // Its text entry. Return with no list open reaches the entry's own returnPressed.
    QLineEdit* textField = nullptr;
    // The markets the list searches (tradeSearchFilterOfMarket).
    std::function<void(uint64_t filter)> setMarketType;
};

// A security picked in the list: its full code and name.
using TradeCodeSearchPick = std::function<void(const std::string& code, const std::string& name)>;
using TradeCodeSearchMaker = std::function<TradeCodeSearchField(QWidget* parent, TradeCodeSearchPick onPick)>;

// The search's market filter for a trade market number: 1 Shenzhen, 2 Shanghai, 3 Hong Kong, 4 US,
// 5 Australia, 6 Singapore; every other number 3. kTradeSearchAllMarkets before a security is loaded.
inline constexpr uint64_t kTradeSearchAllMarkets = UINT64_MAX;
uint64_t tradeSearchFilterOfMarket(int32_t market);

}  // namespace kq
