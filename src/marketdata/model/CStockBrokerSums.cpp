/*
 * Adds up shares and amounts per broker name or per seat, and nets a buying list against a selling
 * one. getAllBroker runs a tally made for that one call; the tally comes back to SortBroker or
 * SortNavSeat when net lists are asked for. Both of those go through netRows and differ only in
 * the key and the fields they copy. The two addTick methods grow a caller's list tick by tick and
 * leave it unsorted.
 */
#include "marketdata/model/CStockBrokerSums.h"

#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/model/CStockBrokerTally.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace kq {

namespace {

// The two accepted values of `buyOrSell`; they choose which list is walked and which is
// subtracted.
constexpr int32_t kNetBuyers = 0;
constexpr int32_t kNetSellers = 1;

void sortByShares(CStockBrokerSums::BrokerList& list) {
    // Stable, so rows with equal shares stay in the order they were met.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->fShares() > b->fShares(); });
}

// The net rows of the walked list against the other, keyed by `key`; `make` builds a net row from a walked
// row and the net figures.
template <class Key>
CStockBrokerSums::BrokerList netRows(const CStockBrokerSums::BrokerList& buy,
                                     const CStockBrokerSums::BrokerList& sell, int32_t buyOrSell,
                                     const std::function<Key(const VEZItemBrokerTradeRecord&)>& key,
                                     const std::function<std::shared_ptr<VEZItemBrokerTradeRecord>(
                                         const VEZItemBrokerTradeRecord&, float, float)>& make) {
    CStockBrokerSums::BrokerList result;
    // With one side empty there is no net list at all: buyers without any sellers do not come back
    // with their full shares.
    if (buy.empty() || sell.empty() || (buyOrSell != kNetBuyers && buyOrSell != kNetSellers)) {
        return result;
    }
    const auto& walked = buyOrSell == kNetBuyers ? buy : sell;
    const auto& other = buyOrSell == kNetBuyers ? sell : buy;
    // Plain pointers are enough here, because the rows belong to `other`, which outlives this map.
    std::unordered_map<Key, const VEZItemBrokerTradeRecord*> firstOther;
    for (const auto& row : other) {
        // emplace leaves an existing key alone, so among rows with the same key the first one is
        // netted against.
        firstOther.emplace(key(*row), row.get());
    }
    for (const auto& row : walked) {
        // The limit counts kept rows, not walked ones. It ends the walk early, so in a list sorted
        // by gross shares an eleventh net buyer is left out even if its net is larger than one of
        // the ten.
        if (result.size() >= CStockBrokerSums::kNetRows) {
            break;
        }
        // Single precision, as the views have always shown the nets.
        float shares = static_cast<float>(row->fShares());
        // A float holds every whole number only up to 16,777,216: 16,777,217 bought and 16,777,216
        // sold both become 16,777,216, so the net is 0 and the row is dropped below. Netting in
        // double would change which rows appear.
        float amount = static_cast<float>(row->fAmount());
        if (const auto found = firstOther.find(key(*row)); found != firstOther.end()) {
            shares -= static_cast<float>(found->second->fShares());
            amount -= static_cast<float>(found->second->fAmount());
        }
        // A key missing from the other list keeps its full figures. 500 bought and 300 sold give a
        // net buyer of 200; walked from the selling side the same pair gives -200 and is left out.
        if (shares > 0) {
            result.push_back(make(*row, shares, amount));
        }
    }
    sortByShares(result);
    return result;
}

}  // namespace

std::optional<CStockBrokerSums::BrokerSums> CStockBrokerSums::getAllBroker(CStock& stock,
                                                                           const CBnFile& names, int16_t kind,
                                                                           double* precision) {
    return CStockBrokerTally().getAllBroker(stock, names, kind, precision);
}

void CStockBrokerSums::addTickToBroker(const std::string& name, double shares, double amount,
                                       BrokerList& list) {
    // A linear search on every tick, so the cost grows with the number of rows in the list.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&name](const auto& row) { return row->brokerName() == name; });
    if (found != list.end()) {
        (*found)->setFShares((*found)->fShares() + shares);
        (*found)->setFAmount((*found)->fAmount() + amount);
        return;
    }
    auto row = std::make_shared<VEZItemBrokerTradeRecord>();
    row->setBrokerName(name);
    row->setFShares(shares);
    row->setFAmount(amount);
    list.push_back(std::move(row));
}

void CStockBrokerSums::addTickSeatToBroker(int32_t brokerNo, const std::optional<std::string>& brokerName,
                                           double shares, double amount, BrokerList& list) {
    const auto found = std::find_if(list.begin(), list.end(),
                                    [brokerNo](const auto& row) { return row->brokerNo() == brokerNo; });
    if (found != list.end()) {
        (*found)->setFShares((*found)->fShares() + shares);
        (*found)->setFAmount((*found)->fAmount() + amount);
        return;
    }
    auto row = std::make_shared<VEZItemBrokerTradeRecord>();
    row->setBrokerNo(brokerNo);
    // The name is taken only when the seat's row is made; later ticks of that seat leave it as it
    // is. A missing name becomes an empty string.
    row->setBrokerName(brokerName.value_or(std::string()));
    row->setFShares(shares);
    row->setFAmount(amount);
    list.push_back(std::move(row));
}

CStockBrokerSums::BrokerList CStockBrokerSums::SortBroker(const BrokerList& pArrayBrokerBuy,
                                                          const BrokerList& pArrayBrokerSell,
                                                          int32_t buyOrSell) {
    return netRows<std::string>(
        pArrayBrokerBuy, pArrayBrokerSell, buyOrSell,
        [](const VEZItemBrokerTradeRecord& row) { return row.brokerName(); },
        [](const VEZItemBrokerTradeRecord& walked, float shares, float amount) {
            // A new row, so the gross figures in the input lists stay untouched.
            auto row = std::make_shared<VEZItemBrokerTradeRecord>();
            row->setBrokerName(walked.brokerName());
            row->setFShares(shares);
            row->setFAmount(amount);
            return row;
        });
}

CStockBrokerSums::BrokerList CStockBrokerSums::SortNavSeat(const BrokerList& pArrayNavBuy,
                                                           const BrokerList& pArrayNavSell,
                                                           int32_t buyOrSell) {
    return netRows<int32_t>(
        pArrayNavBuy, pArrayNavSell, buyOrSell,
        [](const VEZItemBrokerTradeRecord& row) { return row.brokerNo(); },
        [](const VEZItemBrokerTradeRecord& walked, float shares, float amount) {
            auto row = std::make_shared<VEZItemBrokerTradeRecord>();
            row->setBrokerNo(walked.brokerNo());
            row->setBrokerName(walked.brokerName());
            row->setFShares(shares);
            row->setFAmount(amount);
            return row;
        });
}

}  // namespace kq
