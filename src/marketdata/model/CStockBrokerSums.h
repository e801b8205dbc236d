#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class CBnFile;
class CStock;
class VEZItemBrokerTradeRecord;

// The volume and amount each broker, or each broker seat, bought and sold in the day's ticks of one stock,
// with the net buyers and sellers, for the broker-tracking views. Computed afresh from a copy of the ticks on
// every call, without the stock's lock; nothing is kept. Lives above the stock because it names brokers from
// the broker-number file.
class CStockBrokerSums {
public:
    using BrokerList = std::vector<std::shared_ptr<VEZItemBrokerTradeRecord>>;
    // The buying rows under kBuyBroker, the selling rows under kSellBroker.
    using BrokerSums = std::map<std::string, BrokerList, std::less<>>;
    static constexpr std::string_view kBuyBroker = "kBuyBroker";
    static constexpr std::string_view kSellBroker = "kSellBroker";
    // The most net rows a net list holds.
    static constexpr size_t kNetRows = 10;

    // Kind 0: every buying and selling broker by name; 1: every broker seat by number; 2 and 3: the net
    // buyers and sellers of those, at most ten each; 4 to 7 as 0 to 3 with the grey market's broker names
    // (a seat without one shows as its four-digit number). Lists are sorted by shares, largest first. Only
    // charting trades count; `precision`, when given, receives the share of them that carry a broker number,
    // in per cent (left alone on a day without such trades). Nothing for a negative kind. The brokers' names
    // come from `names`.
    static std::optional<BrokerSums> getAllBroker(CStock& stock, const CBnFile& names, int16_t kind,
                                                  double* precision = nullptr);

    // Adds a tick to the first row of `name` in `list`, or appends a row for it.
    static void addTickToBroker(const std::string& name, double shares, double amount, BrokerList& list);
    // Adds a tick to the first row of seat `brokerNo`, or appends a row for it with `brokerName`.
    static void addTickSeatToBroker(int32_t brokerNo, const std::optional<std::string>& brokerName,
                                    double shares, double amount, BrokerList& list);
    // The net buyers (`buyOrSell` 0) or net sellers (1) of two sorted lists by name: each row of the walked
    // list less the first row of the same broker in the other, in single precision, kept when its net
    // shares are above 0; at most ten rows, met in the walked list's order, then sorted by net shares. Empty
    // when either list is empty or the flag is neither 0 nor 1.
    static BrokerList SortBroker(const BrokerList& pArrayBrokerBuy, const BrokerList& pArrayBrokerSell,
                                 int32_t buyOrSell);
    // The same by seat number.
    static BrokerList SortNavSeat(const BrokerList& pArrayNavBuy, const BrokerList& pArrayNavSell,
                                  int32_t buyOrSell);
};

}  // namespace kq
