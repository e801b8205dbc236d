/*
 * Keeps running sums of one stock's ticks and turns them into sorted or net lists on request.
 * getAllBroker first calls follow, which compares the new tick list, the name tables and the
 * language with those of the last call and drops the sums if they no longer fit. It then feeds the
 * ticks not yet summed to one of four Running slots and builds the answer from that slot's lists.
 * One lock covers the whole call, because the slots and the seen ticks must change together.
 */
#include "marketdata/model/CStockBrokerTally.h"

#include "foundation/AppSetting.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/model/CMarket.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/reference/CBnFile.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <string>
#include <unordered_map>

namespace kq {
namespace brokertally {

// Kinds repeat after this many: the same four answers come again with the grey market's names.
constexpr int16_t kKinds = 4;
constexpr int16_t kBrokersByName = 0;
constexpr int16_t kSeats = 1;
constexpr int16_t kNetBrokers = 2;
constexpr int16_t kNetSeats = 3;
// A tick with the inner flag counts as bought by its broker, one with the outer flag as sold.
constexpr int16_t kInner = 1;
constexpr int16_t kOuter = -1;
constexpr int32_t kNetBuyers = 0;
constexpr int32_t kNetSellers = 1;

// A list in the order its keys first came, with the position of each key's row, so that ticks sum in one
// pass.
template <class Key>
class IndexedList {
public:
    // `name` and `seat` are used only for the first tick of a key; later ticks change nothing but
    // the figures.
    void add(const Key& key, const std::optional<std::string>& name, int32_t seat, double shares,
             double amount) {
        if (const auto found = m_index.find(key); found != m_index.end()) {
            VEZItemBrokerTradeRecord& row = *m_rows[found->second];
            row.setFShares(row.fShares() + shares);
            row.setFAmount(row.fAmount() + amount);
            return;
        }
        auto row = std::make_shared<VEZItemBrokerTradeRecord>();
        row->setBrokerNo(seat);
        row->setBrokerName(name.value_or(std::string()));
        row->setFShares(shares);
        row->setFAmount(amount);
        // The size before the push is the position the new row is about to take, so this must come
        // before push_back. Positions stay right because rows are never removed or reordered in
        // m_rows.
        m_index.emplace(key, m_rows.size());
        m_rows.push_back(std::move(row));
    }
    const CStockBrokerSums::BrokerList& rows() const { return m_rows; }

private:
    CStockBrokerSums::BrokerList m_rows;
    std::unordered_map<Key, size_t> m_index;
};

// Largest first; rows of equal shares keep the order their brokers first traded in.
CStockBrokerSums::BrokerList sortedByShares(CStockBrokerSums::BrokerList list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->fShares() > b->fShares(); });
    return list;
}

// Rows the caller owns: the tally goes on adding to its own.
CStockBrokerSums::BrokerList copied(const CStockBrokerSums::BrokerList& list) {
    CStockBrokerSums::BrokerList out;
    out.reserve(list.size());
    for (const auto& row : list) {
        out.push_back(std::make_shared<VEZItemBrokerTradeRecord>(*row));
    }
    return out;
}

}  // namespace brokertally

// The sums of one slot. Depending on `bySeat`, either the broker lists or the seat lists are
// filled and the other pair stays empty, so a slot must be fed with the same flags every time.
struct CStockBrokerTally::Running {
    size_t summed = 0;  // of m_seen
    int64_t ticks = 0;
    int64_t withBroker = 0;
    brokertally::IndexedList<std::string> buyBrokers;
    brokertally::IndexedList<std::string> sellBrokers;
    brokertally::IndexedList<int32_t> buySeats;
    brokertally::IndexedList<int32_t> sellSeats;
    // Each seat's name as the tables gave it: a day has tens of thousands of ticks from a few hundred seats,
    // and a tally starts afresh whenever the tables or the language change.
    std::unordered_map<int32_t, std::optional<std::string>> seatNames;

    const std::optional<std::string>& nameOf(int32_t seat, const CBnFile& names, bool greyMarket) {
        // A seat without a name is remembered too, as an empty optional, so the tables are asked
        // once per seat.
        auto [it, added] = seatNames.try_emplace(seat);
        if (added) {
            it->second = names.brokerNameOfCode(seat, greyMarket);
            if (!it->second && greyMarket) {
                // Pads to at least four digits: seat 7 becomes "0007", seat 12345 stays "12345".
                it->second = fmt::format("{:04d}", seat);
            }
        }
        // The reference stays valid while further seats are added, since unordered_map does not
        // move its elements.
        return it->second;
    }

    void add(const ItemTradeTick& tick, const CBnFile& names, bool greyMarket, bool bySeat) {
        if (!CMarket::isChartingTradeType(tick.type())) {
            return;
        }
        ++ticks;
        const int32_t seat = tick.wBrokerNo();
        if (seat <= 0) {
            return;
        }
        const std::optional<std::string>& name = nameOf(seat, names, greyMarket);
        // Counted before the side and the name are tested: a tick with a broker number but neither
        // flag, or without a known name, still raises the precision although it adds to no list.
        ++withBroker;
        const int16_t side = tick.inOutFlag();
        if (side != brokertally::kInner && side != brokertally::kOuter) {
            return;
        }
        const bool buys = side == brokertally::kInner;
        if (bySeat) {
            (buys ? buySeats : sellSeats).add(seat, name, seat, tick.shares(), tick.turnover());
        } else if (name) {
            (buys ? buyBrokers : sellBrokers).add(*name, name, 0, tick.shares(), tick.turnover());
        }
    }
};

CStockBrokerTally::CStockBrokerTally() = default;
CStockBrokerTally::~CStockBrokerTally() = default;

void CStockBrokerTally::follow(TickList ticks, const CBnFile& names) {
    std::shared_ptr<const void> tables = names.tables();
    std::shared_ptr<const void> greyTables = names.bn3().codeMap();
    const uint64_t language = AppSetting::defaultSetting().lang();
    // Compares the pointers, not the contents of the ticks. The size test must come first, or
    // std::equal would read past the end of a shorter list.
    const bool continues =
        ticks.size() >= m_seen.size() && std::equal(m_seen.begin(), m_seen.end(), ticks.begin());
    if (!continues || tables != m_names || greyTables != m_greyNames || language != m_language) {
        // All four slots go, not just the one asked for, because each was summed from the same
        // ticks and names.
        for (auto& running : m_running) {
            running.reset();
        }
        m_names = std::move(tables);
        m_greyNames = std::move(greyTables);
        m_language = language;
    }
    m_seen = std::move(ticks);
}

std::optional<CStockBrokerSums::BrokerSums> CStockBrokerTally::getAllBroker(CStock& stock,
                                                                            const CBnFile& names,
                                                                            int16_t kind, double* precision) {
    namespace tally = brokertally;
    if (kind < 0) {
        return std::nullopt;
    }
    const bool greyMarket = kind >= tally::kKinds;
    kind = static_cast<int16_t>(kind % tally::kKinds);
    const bool bySeat = kind == tally::kSeats || kind == tally::kNetSeats;

    std::lock_guard lock(m_mutex);
    follow(stock.getTickData(), names);
    // Kind 6 has grey names and becomes kind 2, net by name, so it uses slot 2, which it shares
    // with kind 4. Net and gross kinds need the same sums and differ only in the lists built
    // below.
    auto& slot = m_running[(greyMarket ? 2 : 0) + (bySeat ? 1 : 0)];
    if (!slot) {
        slot = std::make_unique<Running>();
    }
    Running& running = *slot;
    m_reused = running.summed;
    // Each slot has its own position, so one that was not asked for during several pushes catches
    // up here.
    for (; running.summed < m_seen.size(); ++running.summed) {
        running.add(*m_seen[running.summed], names, greyMarket, bySeat);
    }
    // With 200 charting ticks of which 150 carry a broker number, this gives 75.
    if (running.ticks != 0 && precision) {
        *precision = static_cast<double>(running.withBroker) / static_cast<double>(running.ticks) * 100;
    }

    // The vector is copied before sorting, so the slot's own order and index hold. The row objects
    // are still shared with the slot, which is why the gross kinds copy them below.
    const auto buy = tally::sortedByShares(bySeat ? running.buySeats.rows() : running.buyBrokers.rows());
    const auto sell = tally::sortedByShares(bySeat ? running.sellSeats.rows() : running.sellBrokers.rows());
    CStockBrokerSums::BrokerSums sums;
    const std::string buyKey(CStockBrokerSums::kBuyBroker);
    const std::string sellKey(CStockBrokerSums::kSellBroker);
    switch (kind) {
    case tally::kBrokersByName:
    case tally::kSeats:
        sums.emplace(buyKey, tally::copied(buy));
        sums.emplace(sellKey, tally::copied(sell));
        break;
    case tally::kNetBrokers:
        // SortBroker makes new rows, so no copy is needed. It needs both lists sorted, since its
        // row limit follows their order.
        sums.emplace(buyKey, CStockBrokerSums::SortBroker(buy, sell, tally::kNetBuyers));
        sums.emplace(sellKey, CStockBrokerSums::SortBroker(buy, sell, tally::kNetSellers));
        break;
    default:
        sums.emplace(buyKey, CStockBrokerSums::SortNavSeat(buy, sell, tally::kNetBuyers));
        sums.emplace(sellKey, CStockBrokerSums::SortNavSeat(buy, sell, tally::kNetSellers));
        break;
    }
    return sums;
}

size_t CStockBrokerTally::reusedTicks() const {
    std::lock_guard lock(m_mutex);
    return m_reused;
}

}  // namespace kq
