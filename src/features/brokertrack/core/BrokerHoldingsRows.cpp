#include "features/brokertrack/core/BrokerHoldingsRows.h"

#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"

#include <algorithm>

namespace kq {
namespace {

constexpr int16_t kByBrokerReply = RDSSD_QueryBrokerResponse::kByBrokerType;
constexpr int16_t kByStockReply = RDSSD_QueryBrokerResponse::kByStockType;
constexpr int16_t kBrokerInStockReply = RDSSD_QueryBrokerResponse::kBrokerInStockType;

bool sameFilled(const std::optional<std::string>& own, const std::optional<std::string>& echoed) {
    return own && !own->empty() && echoed && *echoed == *own;
}

}  // namespace

BrokerTrackMode BrokerHoldingsRows::setSearch(std::optional<std::string> code,
                                              std::optional<std::string> broker, bool all) {
    m_stockCode = std::move(code);
    m_brokerCode = std::move(broker);
    m_all = all;
    m_rows.clear();
    m_priceMap.clear();
    return mode();
}

void BrokerHoldingsRows::setRows(const RDSSD_QueryBrokerResponse& reply) {
    m_rows.clear();
    if (const auto& holders = reply.holderArray()) {
        const size_t count = std::min(holders->size(), kMaxRows);
        m_rows.assign(holders->begin(), holders->begin() + static_cast<std::ptrdiff_t>(count));
    }
}

BrokerHoldingsRows::Taken BrokerHoldingsRows::takeHoldingReply(const RDSSD_QueryBrokerResponse& reply) {
    const BrokerTrackMode current = mode();
    const int16_t type = reply.type();
    if (type == kBrokerInStockReply && current == BrokerTrackMode::BrokerInStock &&
        sameFilled(m_stockCode, reply.stockCode()) && sameFilled(m_brokerCode, reply.brokerCode())) {
        setRows(reply);
        return Taken::BrokerInStock;
    }
    if (type == kByStockReply && current == BrokerTrackMode::BrokersOfStock &&
        sameFilled(m_stockCode, reply.stockCode())) {
        setRows(reply);
        m_priceMap.clear();
        for (const auto& row : m_rows) {
            m_priceMap[row->nameOF()] = row;
        }
        m_summaryPending = true;
        return Taken::BrokersOfStock;
    }
    if (type == kByBrokerReply && current == BrokerTrackMode::StocksOfBroker &&
        sameFilled(m_brokerCode, reply.brokerCode())) {
        setRows(reply);
        m_priceMap.clear();
        for (const auto& row : m_rows) {
            m_priceMap[row->ItemCode()] = row;
        }
        return Taken::StocksOfBroker;
    }
    return Taken::Nothing;
}

void BrokerHoldingsRows::applyTickEstimate(const TradeRecords& netBuyers, const TradeRecords& netSellers) {
    if (mode() != BrokerTrackMode::BrokersOfStock) {
        return;
    }
    for (const auto* list : {&netBuyers, &netSellers}) {
        const float sign = list == &netBuyers ? 1.0f : -1.0f;
        for (const auto& record : *list) {
            if (!record) {
                continue;
            }
            const auto found = m_priceMap.find(record->brokerName());
            if (found != m_priceMap.end()) {
                found->second->setFTodayHoldShare(sign * static_cast<float>(record->fShares()));
            }
        }
    }
    // The summary is made once per reply, with the estimate as it stood then; later tick pushes move the
    // rows only.
    if (m_summaryPending) {
        m_summaryPending = false;
        m_summary = summaryRows(m_rows, m_topName, m_allName);
    }
}

bool BrokerHoldingsRows::takeTradeToday(const VEZBrokerTradeTodayResponse& reply) {
    if (mode() != BrokerTrackMode::StocksOfBroker || !sameFilled(m_brokerCode, reply.brokerCode())) {
        return false;
    }
    const auto& sells = reply.sells();
    if (reply.buys().empty() && (!sells || sells->empty())) {
        return false;
    }
    auto apply = [this](const VEZBrokerTradeTodayResponse::Rows& rows, float sign) {
        for (const auto& row : rows) {
            if (!row || !row->ItemCode()) {
                continue;
            }
            const auto found = m_priceMap.find(*row->ItemCode());
            if (found != m_priceMap.end()) {
                found->second->setFTodayHoldShare(sign * row->fShare());
            }
        }
    };
    apply(reply.buys(), 1.0f);
    if (sells) {
        apply(*sells, -1.0f);
    }
    return true;
}

std::vector<BrokerHoldingsRows::Holder> BrokerHoldingsRows::summaryRows(const std::vector<Holder>& holders,
                                                                        const std::string& topName,
                                                                        const std::string& allName) {
    BrokerHolderRecord sums[2];
    float today[2] = {0, 0};
    for (size_t i = 0; i < holders.size(); ++i) {
        if (!holders[i]) {
            continue;
        }
        const VEZ_QueryBroker_BrokerHolder& row = *holders[i];
        for (size_t s = (i < kTopBrokers ? 0 : 1); s < 2; ++s) {
            today[s] += row.fTodayHoldShare();
            sums[s].fHoldShare += row.fHoldShare();
            sums[s].fHoldPer += row.fHoldPer();
            sums[s].dayQty += row.dayQty();
            sums[s].dayPer += row.dayPer();
            sums[s].weekQty += row.weekQty();
            sums[s].weekPer += row.weekPer();
            sums[s].monthQty += row.monthQty();
            sums[s].monthPer += row.monthPer();
        }
    }
    std::vector<Holder> out;
    for (size_t s = 0; s < 2; ++s) {
        auto row = std::make_shared<VEZ_QueryBroker_BrokerHolder>();
        row->setNameOF(s == 0 ? topName : allName);
        row->setHolder(sums[s]);
        row->setFTodayHoldShare(today[s]);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace kq
