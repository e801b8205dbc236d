#pragma once

#include <functional>
#include <string>

namespace kq {

class ReqOrderFee;

// Places a confirmed order record with its broker: until the confirmation dialog of its own arrives, the
// ticket's default confirmation sends the order this way. `completion` runs on the main queue with whether
// the broker accepted the order and its text (the broker's message, or why nothing was sent). Main thread.
namespace TradeOrderTicketPlacement {

using Completion = std::function<void(bool accepted, const std::string& message)>;
void placeOrder(const ReqOrderFee& record, Completion completion);

// The lines the default confirmation shows for the record: security, side and type, price, quantity, and the
// estimate's fee when there is one. `fee` may be null.
std::string summaryOf(const ReqOrderFee& record, const std::string* totalFee, const std::string& currency);

}  // namespace TradeOrderTicketPlacement

}  // namespace kq
