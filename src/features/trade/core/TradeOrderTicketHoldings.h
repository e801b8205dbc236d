#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "trade/messages/TradeStuctData.h"

namespace kq {

// The sellable quantity of a security in the stored holdings: the first row of that code in the reply's order
// (a back office may list a security once per account type); nothing when no row holds it.
std::optional<std::string> sellableQuantityOf(const TradeRecords& rows, std::string_view code);

}  // namespace kq
