#include "marketdata/model/CStockBrokerSums.h"

#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace kq {

namespace {

constexpr int16_t kKinds = 4;
constexpr int16_t kBrokersByName = 0;
constexpr int16_t kSeats = 1;
constexpr int16_t kNetBrokers = 2;
constexpr int16_t kNetSeats = 3;
constexpr int16_t kInner = 1;
constexpr int16_t kOuter = -1;
constexpr int32_t kNetBuyers = 0;
constexpr int32_t kNetSellers = 1;

void sortByShares(CStockBrokerSums::BrokerList& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->fShares() > b->fShares(); });
}

// A list with the position of its first row per key, so that a day of ticks sums in one pass.
template <class Key>
class IndexedList {
public:
    VEZItemBrokerTradeRecord* find(const Key& key) const {
        const auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : m_rows[found->second].get();
    }
    void append(const Key& key, std::shared_ptr<VEZItemBrokerTradeRecord> row) {
        m_index.emplace(key, m_rows.size());
        m_rows.push_back(std::move(row));
    }
    CStockBrokerSums::BrokerList& rows() { return m_rows; }

private:
    CStockBrokerSums::BrokerList m_rows;
    std::unordered_map<Key, size_t> m_index;
};

void addByName(IndexedList<std::string>& list, const std::string& name, double shares, double amount) {
    if (auto* row = list.find(name)) {
        row->setFShares(row->fShares() + shares);
        row->setFAmount(row->fAmount() + amount);
        return;
    }
    auto row = std::make_shared<VEZItemBrokerTradeRecord>();
    row->setBrokerName(name);
    row->setFShares(shares);
    row->setFAmount(amount);
    list.append(name, std::move(row));
}

void addBySeat(IndexedList<int32_t>& list, int32_t seat, const std::optional<std::string>& name,
               double shares, double amount) {
    if (auto* row = list.find(seat)) {
        row->setFShares(row->fShares() + shares);
        row->setFAmount(row->fAmount() + amount);
        return;
    }
    auto row = std::make_shared<VEZItemBrokerTradeRecord>();
    row->setBrokerNo(seat);
    row->setBrokerName(name.value_or(std::string()));
    row->setFShares(shares);
    row->setFAmount(amount);
    list.append(seat, std::move(row));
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
    if (buy.empty() || sell.empty() || (buyOrSell != kNetBuyers && buyOrSell != kNetSellers)) {
        return result;
    }
    const auto& walked = buyOrSell == kNetBuyers ? buy : sell;
    const auto& other = buyOrSell == kNetBuyers ? sell : buy;
    std::unordered_map<Key, const VEZItemBrokerTradeRecord*> firstOther;
    for (const auto& row : other) {
        firstOther.emplace(key(*row), row.get());
    }
    for (const auto& row : walked) {
        if (result.size() >= CStockBrokerSums::kNetRows) {
            break;
        }
        // Single precision, as the views have always shown the nets.
        float shares = static_cast<float>(row->fShares());
        float amount = static_cast<float>(row->fAmount());
        if (const auto found = firstOther.find(key(*row)); found != firstOther.end()) {
            shares -= static_cast<float>(found->second->fShares());
            amount -= static_cast<float>(found->second->fAmount());
        }
        if (shares > 0) {
            result.push_back(make(*row, shares, amount));
        }
    }
    sortByShares(result);
    return result;
}

}  // namespace

std::optional<CStockBrokerSums::BrokerSums> CStockBrokerSums::getAllBroker(CStock& stock, int16_t kind,
                                                                           double* precision) {
    if (kind < 0) {
        return std::nullopt;
    }
    const bool greyMarket = kind >= kKinds;
    kind = static_cast<int16_t>(kind % kKinds);

    IndexedList<std::string> buyBrokers;
    IndexedList<std::string> sellBrokers;
    IndexedList<int32_t> buySeats;
    IndexedList<int32_t> sellSeats;
    int64_t ticks = 0;
    int64_t withBroker = 0;
    const CBnFile& names = CBnFile::shareInstance();
    const bool bySeat = kind == kSeats || kind == kNetSeats;
    for (const auto& tick : stock.getTickData()) {
        if (!CMarket::isChartingTradeType(tick->type())) {
            continue;
        }
        ++ticks;
        const int32_t seat = tick->wBrokerNo();
        if (seat <= 0) {
            continue;
        }
        std::optional<std::string> name = names.brokerNameOfCode(seat, greyMarket);
        if (!name && greyMarket) {
            name = fmt::format("{:04d}", seat);
        }
        ++withBroker;
        const int16_t side = tick->inOutFlag();
        if (bySeat) {
            if (side == kInner) {
                addBySeat(buySeats, seat, name, tick->shares(), tick->turnover());
            } else if (side == kOuter) {
                addBySeat(sellSeats, seat, name, tick->shares(), tick->turnover());
            }
        } else if (name) {
            if (side == kInner) {
                addByName(buyBrokers, *name, tick->shares(), tick->turnover());
            } else if (side == kOuter) {
                addByName(sellBrokers, *name, tick->shares(), tick->turnover());
            }
        }
    }
    if (ticks != 0 && precision) {
        *precision = static_cast<double>(withBroker) / static_cast<double>(ticks) * 100;
    }

    BrokerList& buy = bySeat ? buySeats.rows() : buyBrokers.rows();
    BrokerList& sell = bySeat ? sellSeats.rows() : sellBrokers.rows();
    sortByShares(buy);
    sortByShares(sell);
    BrokerSums sums;
    switch (kind) {
    case kBrokersByName:
    case kSeats:
        sums.emplace(kBuyBroker, buy);
        sums.emplace(kSellBroker, sell);
        break;
    case kNetBrokers:
        sums.emplace(kBuyBroker, SortBroker(buy, sell, kNetBuyers));
        sums.emplace(kSellBroker, SortBroker(buy, sell, kNetSellers));
        break;
    default:
        sums.emplace(kBuyBroker, SortNavSeat(buy, sell, kNetBuyers));
        sums.emplace(kSellBroker, SortNavSeat(buy, sell, kNetSellers));
        break;
    }
    return sums;
}

void CStockBrokerSums::addTickToBroker(const std::string& name, double shares, double amount,
                                       BrokerList& list) {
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
