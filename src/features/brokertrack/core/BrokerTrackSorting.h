#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace kq {

class RDSSD_QueryBrokerAllItems_Item;
class VEZ_QueryBroker_BrokerHolder;

// The sort rules of the broker tables. Every comparison gives -1 (a first), 0 or 1 (a after b) for the
// direction asked, so a descending sort is never the reverse of an ascending one where rows tie.
class BrokerTrackSorting {
public:
    // Two numbers: the larger goes after the smaller ascending and before it descending; equal values and
    // NaN tie.
    static int returnResult(float a, float b, bool asc);
    // Names: when exactly one starts with a CJK ideograph, their first UTF-16 units decide (so ascending puts
    // Latin names and "--" before Chinese ones; an empty name ties); otherwise file-name order, case ignored
    // and digit runs by value, of a with b ascending and of b with a descending.
    static int compareNames(std::string_view a, std::string_view b, bool asc);
    // File-name order of two texts: digit runs by their value, ASCII case ignored, other text by code point.
    static int fileNameOrder(std::string_view a, std::string_view b);

    using Holder = std::shared_ptr<VEZ_QueryBroker_BrokerHolder>;
    using RankingItem = std::shared_ptr<RDSSD_QueryBrokerAllItems_Item>;

    // The turnover ranking's columns: "column2" the name, "column3" to "column9" its amounts.
    static int compareRanking(std::string_view column, const RDSSD_QueryBrokerAllItems_Item& a,
                              const RDSSD_QueryBrokerAllItems_Item& b, bool asc);
    // The holding-change list's columns: "column2" the publish date, "column3" the code's number, "column4"
    // the broker's name, "column5" to "column12" the figures.
    static int compareHoldingChanges(std::string_view column, const VEZ_QueryBroker_BrokerHolder& a,
                                     const VEZ_QueryBroker_BrokerHolder& b, bool asc);
    // The brokers-holding table's columns: "column2" the name, "column3" today's estimate, "column4" to
    // "column11" the figures, "column12" the publish date.
    static int compareHoldings(std::string_view column, const VEZ_QueryBroker_BrokerHolder& a,
                               const VEZ_QueryBroker_BrokerHolder& b, bool asc);

    // Stable sorts by the rules above; rows that tie keep their order.
    static void sortRanking(std::vector<RankingItem>& rows, std::string_view column, bool asc);
    static void sortHoldingChanges(std::vector<Holder>& rows, std::string_view column, bool asc);
    static void sortHoldings(std::vector<Holder>& rows, std::string_view column, bool asc);
};

}  // namespace kq
