#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "features/trade/orders/core/TradeListCells.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The cell texts of the IPO tab's two tables by column identifier: the offers (`myIPOList` false) and the
// user's applications (true). `org` is the trading broker, which picks the broker's own wording. Main thread.
class IpoCellTexts {
public:
    IpoCellTexts() = delete;

    // The text, or nothing (shown as "--"); an unknown identifier gives the empty text, and so does every
    // column of a record without a stock code or with the code "--". The name comes through `names`.
    static std::optional<std::string> text(std::string_view column, const TradeStuctData& record,
                                           bool myIPOList, std::string_view org,
                                           const TradeNameLookup& names);
    static std::string displayText(std::string_view column, const TradeStuctData& record, bool myIPOList,
                                   std::string_view org, const TradeNameLookup& names);
    // Column "zt": the status name, the back office's letter beside an empty status, and the ZuvaRozar
    // family's own names with the allotment result.
    static std::string statusText(const TradeStuctData& record, std::string_view org);
    // A single-precision value as the platform's number object writes it: at most seven significant digits,
    // no trailing zeros.
    static std::string shortForm(float value);
    // The name the security master of `names` holds for the record's code, else the broker's.
    static std::optional<std::string> stockName(const TradeStuctData& record, const TradeNameLookup& names);
};

}  // namespace kq
