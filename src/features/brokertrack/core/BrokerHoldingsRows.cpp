/*
 * Holds the result of one broker or stock search and serves it as table cells. setSearch() fixes
 * the mode, and every later reply is checked against that mode and the searched codes before it
 * may replace the rows. Today's estimate arrives separately and is written into the same holder
 * objects through m_priceMap, so a holdings reply has to be taken before an estimate can land on
 * its rows. For the brokers of a stock, the estimate step also builds the two summary rows, which
 * summaryCell() reads.
 */
#include "features/brokertrack/core/BrokerHoldingsRows.h"

#include "features/brokertrack/core/BrokerTrackSorting.h"

#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/port/BarsPort.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <algorithm>

namespace kq {
namespace {

constexpr int16_t kByBrokerReply = RDSSD_QueryBrokerResponse::kByBrokerType;
constexpr int16_t kByStockReply = RDSSD_QueryBrokerResponse::kByStockType;
constexpr int16_t kBrokerInStockReply = RDSSD_QueryBrokerResponse::kBrokerInStockType;

// An absent or empty search code matches nothing, not even an equally empty echo: own "" against
// echoed "" gives false. Without this, a reply lacking its code could pass for the answer to a
// search that has none.
bool sameFilled(const std::optional<std::string>& own, const std::optional<std::string>& echoed) {
    return own && !own->empty() && echoed && *echoed == *own;
}

// The figure a column shows of a holder, and whether it takes the sign colour.
std::optional<std::pair<float, bool>> holdingFigure(std::string_view identifier,
                                                    const VEZ_QueryBroker_BrokerHolder& row) {
    // The flag is true for changes, which can be negative, and false for the holding itself and
    // its share of the total. Identifiers without a figure (column1, column2, column12) fall
    // through to nullopt, which lets cell() call this for whatever column it is given.
    if (identifier == "column3") return std::pair{row.fTodayHoldShare(), true};
    if (identifier == "column4") return std::pair{row.fHoldShare(), false};
    if (identifier == "column5") return std::pair{row.fHoldPer(), false};
    if (identifier == "column6") return std::pair{row.dayQty(), true};
    if (identifier == "column7") return std::pair{row.dayPer(), true};
    if (identifier == "column8") return std::pair{row.weekQty(), true};
    if (identifier == "column9") return std::pair{row.weekPer(), true};
    if (identifier == "column10") return std::pair{row.monthQty(), true};
    if (identifier == "column11") return std::pair{row.monthPer(), true};
    return std::nullopt;
}

}  // namespace

const std::vector<BrokerHoldingsRows::Column>& BrokerHoldingsRows::columns() {
    using Align = BrokerTrackCell::Align;
    static const std::vector<Column> kColumns = {
        {"column1", "序号", 50, 50, Align::Centre},
        {"column2", "名称", 120, 120, Align::Left},
        {"column12", "公布日期", 100, 100, Align::Centre},
        {"column3", "今日变动(估算)", 100, 150, Align::Right},
        {"column4", "持股量", 100, 100, Align::Right},
        {"column5", "持股量占比%", 100, 100, Align::Right},
        {"column6", "日变动数量", 100, 158, Align::Right},
        {"column7", "日占比变动%", 100, 218, Align::Right},
        {"column8", "周变动数量", 100, 168, Align::Right},
        {"column9", "周占比变动%", 100, 232, Align::Right},
        {"column10", "月变动数量", 100, 175, Align::Right},
        {"column11", "月占比变动%", 100, 238, Align::Right},
    };
    return kColumns;
}

// Filters columns() and so keeps its order. The two list modes drop only the publish date and show
// 11 columns; one broker in one stock drops the name and today's estimate and shows 10, starting
// column1, column12, column4.
std::vector<std::string> BrokerHoldingsRows::columnsOf(BrokerTrackMode mode) {
    const bool lists = mode != BrokerTrackMode::BrokerInStock;
    std::vector<std::string> out;
    for (const Column& column : columns()) {
        const std::string_view id = column.identifier;
        if (lists ? id == "column12" : (id == "column2" || id == "column3")) continue;
        out.emplace_back(id);
    }
    return out;
}

// These are the kinds take() can act on: three holdings replies, told apart again in
// takeHoldingReply(), and the broker's trades of the day.
const std::vector<int16_t>& BrokerHoldingsRows::kinds() {
    static const std::vector<int16_t> kKinds{kByBrokerReply, kByStockReply, kBrokerInStockReply,
                                             VEZBrokerTradeTodayResponse::kSharesType};
    return kKinds;
}

BrokerHoldingsRows::Taken BrokerHoldingsRows::take(const QuoteUpdate& update) {
    if (const auto* holdings = update.as<RDSSD_QueryBrokerResponse>()) {
        const Taken taken = takeHoldingReply(*holdings);
        // Freshly taken rows stand in the server's order, so the chosen sort is applied again
        // here. A refused reply left the rows alone and needs no sorting.
        if (taken != Taken::Nothing && !m_sortColunm.empty()) {
            BrokerTrackSorting::sortHoldings(m_rows, m_sortColunm, m_sortAsc);
        }
        return taken;
    }
    if (const auto* today = update.as<VEZBrokerTradeTodayResponse>(); today && takeTradeToday(*today)) {
        return Taken::TradeToday;
    }
    return Taken::Nothing;
}

// The column and direction are remembered even when there are no rows yet, because later replies
// and tick estimates sort by them. Passing "" stops that later sorting but does not restore the
// order of rows already sorted.
void BrokerHoldingsRows::sortBy(std::string column, bool asc) {
    m_sortColunm = std::move(column);
    m_sortAsc = asc;
    if (!m_sortColunm.empty()) BrokerTrackSorting::sortHoldings(m_rows, m_sortColunm, m_sortAsc);
}

BrokerTrackCell BrokerHoldingsRows::cell(std::string_view identifier, size_t row) const {
    BrokerTrackCell cell;
    if (row >= m_rows.size() || !m_rows[row]) return cell;
    const VEZ_QueryBroker_BrokerHolder& holder = *m_rows[row];
    for (const Column& column : columns()) {
        if (identifier == column.identifier) cell.align = column.align;
    }
    if (identifier == "column1") cell.text = std::to_string(row + 1);
    if (identifier == "column2") cell.text = holder.nameOF();
    if (identifier == "column12") cell.text = std::to_string(holder.dwPublishDate());
    // Only figure columns reach this block; the alignment and the text columns were settled above.
    // An unknown identifier passes through all the tests and returns a cell with empty text.
    if (const auto value = holdingFigure(identifier, holder)) {
        cell.text = BrokerTrackFigures::figure(value->first);
        if (value->second) {
            cell.colour = BrokerTrackCell::Colour::BySign;
            // The sign follows the displayed text: a small change that is formatted as "0" is
            // given the value 0 and not its tiny positive or negative amount.
            cell.value = cell.text == "0" ? 0 : value->first;
        }
    }
    return cell;
}

BrokerTrackCell BrokerHoldingsRows::summaryCell(std::string_view identifier, size_t row) const {
    BrokerTrackCell cell;
    if (row >= m_summary.size() || !m_summary[row]) return cell;
    const VEZ_QueryBroker_BrokerHolder& sums = *m_summary[row];
    if (identifier == "column1") {
        cell.text = std::to_string(row + 1);
        cell.align = BrokerTrackCell::Align::Centre;
        return cell;
    }
    if (identifier == "column2") {
        cell.text = sums.nameOF();
        return cell;
    }
    // Each pair is the summary's own identifier and the main table's figure shown under it. In the
    // order of columns(), column12 stands third, where the list modes have column3, so it carries
    // today's estimate; column3 then carries the holding of column4, and so on. The shift ends at
    // column10, and column11 has no pair and stays empty.
    static constexpr std::pair<std::string_view, std::string_view> kUnder[] = {
        {"column12", "column3"}, {"column3", "column4"},  {"column4", "column5"},
        {"column5", "column6"},  {"column6", "column7"},  {"column7", "column8"},
        {"column8", "column9"},  {"column9", "column10"}, {"column10", "column11"},
    };
    for (const auto& [own, figureOf] : kUnder) {
        if (identifier != own) continue;
        const auto value = holdingFigure(figureOf, sums);
        if (!value) break;
        cell.text = BrokerTrackFigures::sumFigure(value->first);
        cell.align = BrokerTrackCell::Align::Right;
        if (value->second) {
            cell.colour = BrokerTrackCell::Colour::BySign;
            cell.value = value->first;
        }
    }
    return cell;
}

// The half of the pair that the search already fixed comes from the search, the other half from
// the row. One broker in one stock is already the narrowest search, so it gives nullopt.
std::optional<std::pair<std::string, std::string>> BrokerHoldingsRows::doubleSelectAt(size_t row) const {
    if (row >= m_rows.size() || !m_rows[row]) return std::nullopt;
    if (mode() == BrokerTrackMode::BrokersOfStock)
        return std::pair{m_stockCode.value_or(""), m_rows[row]->nameOF()};
    if (mode() == BrokerTrackMode::StocksOfBroker)
        return std::pair{m_rows[row]->ItemCode(), m_brokerCode.value_or("")};
    return std::nullopt;
}

// The codes are stored first because mode() is worked out from them. m_priceMap must be emptied
// along with the rows: it shares their holders, and an estimate would otherwise be written into
// rows no longer on show. The chosen sort carries over to the new search.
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
        // The cap limits the copying below as well as the table: 5200 holders in a reply give 5000
        // rows.
        const size_t count = std::min(holders->size(), kMaxRows);
        // Rows of their own: the estimate is written into them, and a reply reaches every screen that asked
        // for the stock, whose own estimate would otherwise overwrite these rows after this summary was made.
        for (size_t i = 0; i < count; ++i) {
            const auto& holder = (*holders)[i];
            m_rows.push_back(holder ? std::make_shared<VEZ_QueryBroker_BrokerHolder>(*holder) : nullptr);
        }
    }
}

BrokerHoldingsRows::Taken BrokerHoldingsRows::takeHoldingReply(const RDSSD_QueryBrokerResponse& reply) {
    const BrokerTrackMode current = mode();
    const int16_t type = reply.type();
    // No m_priceMap is filled in this branch, since neither estimate path runs in this mode. The
    // map is already empty, as the mode changes only through setSearch(), which clears it.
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
            // The map holds the same pointers as m_rows, so an estimate found by name shows in the
            // table at once, and sorting the rows later does not break the link. The key is the
            // broker name because the tick records are matched by name.
            m_priceMap[row->nameOF()] = row;
        }
        // The summary waits for applyTickEstimate(), since its total of today's change needs the
        // estimates in place first.
        m_summaryPending = true;
        return Taken::BrokersOfStock;
    }
    if (type == kByBrokerReply && current == BrokerTrackMode::StocksOfBroker &&
        sameFilled(m_brokerCode, reply.brokerCode())) {
        setRows(reply);
        m_priceMap.clear();
        for (const auto& row : m_rows) {
            // Here the key is the security code, the one field the broker's trades of the day are
            // matched by.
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
        // The list's address decides the sign, so a seller's record of 300 shares is stored as
        // -300.
        const float sign = list == &netBuyers ? 1.0f : -1.0f;
        for (const auto& record : *list) {
            if (!record) {
                continue;
            }
            const auto found = m_priceMap.find(record->brokerName());
            if (found != m_priceMap.end()) {
                // The value is set, not added to, so applying the same records twice leaves the
                // same estimate.
                found->second->setFTodayHoldShare(sign * static_cast<float>(record->fShares()));
            }
        }
    }
    // The estimate is itself a sortable figure, so new values can change the order of the rows.
    if (!m_sortColunm.empty()) BrokerTrackSorting::sortHoldings(m_rows, m_sortColunm, m_sortAsc);
    // The summary follows every estimate, the tick pushes' between two replies too: a total row that kept
    // the estimate of the last reply would not add up to the rows above it.
    if (m_summaryPending || !m_summary.empty()) {
        // The flag covers the first estimate after a reply, when no summary may exist yet; from
        // then on the filled summary itself keeps this branch running.
        m_summaryPending = false;
        m_summary = summaryRows(m_rows, m_topName, m_allName);
    }
}

void BrokerHoldingsRows::estimateFromTicks(const BarsPort* port, bool anpan) {
    // The day's net buyers and sellers by broker name (on a grey-market day with its names).
    constexpr int16_t kNet = 2;
    constexpr int16_t kNetAnpan = 6;
    TradeRecords buy;
    TradeRecords sell;
    if (port && m_stockCode) {
        double accuracy = 0;
        if (const auto sums = port->brokerSums(*m_stockCode, anpan ? kNetAnpan : kNet, &accuracy)) {
            if (const auto found = sums->find(CStockBrokerSums::kBuyBroker); found != sums->end())
                buy = found->second;
            if (const auto found = sums->find(CStockBrokerSums::kSellBroker); found != sums->end())
                sell = found->second;
        }
    }
    // Called even when both lists are empty, because a pending summary must still be made when
    // there is no port or it has no sums for the stock.
    applyTickEstimate(buy, sell);
}

bool BrokerHoldingsRows::takeTradeToday(const VEZBrokerTradeTodayResponse& reply) {
    if (mode() != BrokerTrackMode::StocksOfBroker || !sameFilled(m_brokerCode, reply.brokerCode())) {
        return false;
    }
    const auto& sells = reply.sells();
    // A reply with no trades on either side counts as not taken, so take() reports Nothing for it.
    // The sells may be absent altogether, hence the test before they are read here and below.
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

// Gives two rows even for an empty list, the top brokers first and then all. Today's estimate is
// added up apart from the record and set through its own setter.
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
        // A holder among the first 20 starts at s = 0 and is added to both sums, a later one only
        // to the second. With 25 holders, numbers 0 to 19 count in both rows and 20 to 24 only in
        // the total. The index is that of the list, so a skipped null still uses up one of the 20
        // places.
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
