/*
 * Scans the rows in order, skipping null ones and those without a code; a match lacking a sellable
 * quantity gives "0", not nothing.
 */
#include "features/trade/core/TradeOrderTicketHoldings.h"

namespace kq {

std::optional<std::string> sellableQuantityOf(const TradeRecords& rows, std::string_view code) {
    for (const auto& row : rows) {
        if (row && row->stock_code() && *row->stock_code() == code) return row->qty_sellable().value_or("0");
    }
    return std::nullopt;
}

}  // namespace kq
