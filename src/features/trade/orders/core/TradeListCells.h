#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "features/trade/orders/core/TradeListColumns.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

class ReferencePort;

// Where the lists find a security's name when the broker sent none: the security master and the broker's
// stock-master file of the reference port the shell hands over; tests make their own.
struct TradeNameLookup {
    // Full security code → name; nothing when unknown.
    std::function<std::optional<std::string>(std::string_view code)> securityMaster;
    // Broker code and market number (12 Australia, 11 Singapore) → name; nothing when unknown.
    std::function<std::optional<std::string>(std::string_view code, int32_t market)> stockMasterFile;

    // No security known.
    static TradeNameLookup withoutSecurities();
    // The names of `reference`'s security master and stock-master file; it keeps the port.
    static TradeNameLookup fromSecurities(std::shared_ptr<const ReferencePort> reference);
};

// The cell texts of the five lists, one table of rules: for every column identifier the rule each list
// applies. Main thread (the name rule stores a found name into the shared record).
class TradeListCells {
public:
    TradeListCells() = delete;

    // The status texts of column "zt".
    enum class StatusRule { A, B, C };

    // The cell text, or nothing (the cell then shows "--"). A record without a stock code, or with the code
    // "--", gives the empty text in every column. `org`: the trading broker.
    // A record without a name is named through `names`.
    static std::optional<std::string> text(TradeListKind kind, std::string_view column,
                                           TradeStuctData& record, std::string_view org,
                                           const TradeNameLookup& names);
    static std::string displayText(TradeListKind kind, std::string_view column, TradeStuctData& record,
                                   std::string_view org, const TradeNameLookup& names);
    static std::string statusText(StatusRule rule, const TradeStuctData& record, std::string_view org);
    // Looks the name up by the list's rule when the record has none, and stores it into the record.
    static void fillName(TradeListKind kind, TradeStuctData& record, const TradeNameLookup& names);

    // A field read as the lists read numbers: a float from the text's beginning (leading blanks skipped),
    // 0 when absent, not a number, or not finite.
    static float numberOf(const std::optional<std::string>& field);
    // The same as a 32-bit integer.
    static int32_t integerOf(const std::optional<std::string>& field);
    // The exact decimal difference a − b as text; "0" when either is no number.
    static std::string decimalDifference(const std::optional<std::string>& a,
                                         const std::optional<std::string>& b);
};

}  // namespace kq
