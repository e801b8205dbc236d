#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kq {

class TradeInstancetype;
class TradeStuctData;

// The trigger a stop-loss order's modify dialog starts from. A back office's order push may leave the stop
// price out, and the pushed record stands in for the listed row until the list's next query: the dialog then
// asks the broker's list for the order's row before it shows a stop. Qt-free; main thread.
namespace ModifyOrderStopPrice {

// The record's stop price when it is a number above 0; nothing otherwise.
std::optional<std::string> of(const TradeStuctData& order);

using Answer = std::function<void(std::optional<std::string> stop)>;
// Asks the current session for today's orders; `answer` gets the stop price of the listed row with the
// order's number, or nothing (a refusal, a time-out, the order not listed or listed without one). It is not
// called when the trading organisation changed meanwhile. False, and `answer` never called, when nothing
// could be sent (no account logged in, no connected session).
bool ask(TradeInstancetype& sessions, const TradeStuctData& order, Answer answer);

}  // namespace ModifyOrderStopPrice
}  // namespace kq
