/*
 * Keeps one day's broker ranking as a list of shared items and turns a row and column identifier
 * into a painted cell's text, alignment and colour rule. A reply enters through take, which
 * replaces the list and sorts it by the remembered column and direction; sortBy changes that
 * memory and reorders the rows already held. The row numbers passed to cell and brokerAt are
 * positions in the sorted list, so they shift after either call.
 */
#include "features/brokertrack/core/BrokerRankingRows.h"

#include "features/brokertrack/core/BrokerTrackSorting.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsResponse.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItems_Item.h"
#include "marketdata/port/QuoteSnapshot.h"

namespace kq {

const std::vector<BrokerRankingRows::Column>& BrokerRankingRows::columns() {
    using Align = BrokerTrackCell::Align;
    static const std::vector<Column> kColumns = {
        {"column1", "序号", 50, Align::Centre},        {"column2", "券商名称", 100, Align::Centre},
        {"column3", "总买入金额", 100, Align::Right},  {"column4", "总卖出金额", 100, Align::Right},
        {"column5", "成交金额", 100, Align::Right},    {"column6", "净买入金额", 100, Align::Right},
        {"column7", "净买入占比%", 100, Align::Right}, {"column8", "净卖出金额", 100, Align::Right},
        {"column9", "净卖出占比%", 100, Align::Right},
    };
    return kColumns;
}

const std::vector<int16_t>& BrokerRankingRows::kinds() {
    static const std::vector<int16_t> kKinds{RDSSD_QueryBrokerAllItemsRequest::kReplyType};
    return kKinds;
}

// A reply of another type leaves the rows as they were, while a ranking reply discards them even
// if it brings nothing usable.
BrokerRankingRows::Taken BrokerRankingRows::take(const QuoteUpdate& update) {
    const auto* reply = update.as<RDSSD_QueryBrokerAllItemsResponse>();
    if (!reply) return Taken::Nothing;
    m_rows.clear();
    for (const auto& item : reply->items()) {
        // Null items are dropped here because cell and brokerAt dereference a row after checking
        // only its index.
        if (item) m_rows.push_back(item);
    }
    if (m_rows.empty()) return Taken::Empty;
    BrokerTrackSorting::sortRanking(m_rows, m_sortColunm, m_asc);
    return Taken::Rows;
}

void BrokerRankingRows::sortBy(std::string column, bool asc) {
    m_sortColunm = std::move(column);
    m_asc = asc;
    BrokerTrackSorting::sortRanking(m_rows, m_sortColunm, m_asc);
}

std::string BrokerRankingRows::brokerAt(size_t row) const {
    return row < m_rows.size() ? m_rows[row]->fNmabeOF() : std::string();
}

BrokerTrackCell BrokerRankingRows::cell(std::string_view identifier, size_t row) const {
    BrokerTrackCell cell;
    // A row past the end gives an empty, left-aligned cell.
    if (row >= m_rows.size()) return cell;
    const RDSSD_QueryBrokerAllItems_Item& item = *m_rows[row];
    for (const Column& column : columns()) {
        if (identifier == column.identifier) cell.align = column.align;
    }
    using F = BrokerTrackFigures;
    // The text and the colour value are passed apart so that a ratio can be shown as per cent:
    // 0.125 in column7 shows the figure of 12.5 while value stays 0.125, with the same sign.
    auto signed_ = [&cell](float value, double shown) {
        cell.text = F::figure(shown);
        cell.colour = BrokerTrackCell::Colour::BySign;
        cell.value = value;
    };
    if (identifier == "column1") cell.text = std::to_string(row + 1);
    if (identifier == "column2") cell.text = item.fNmabeOF();
    if (identifier == "column3") cell.text = F::figure(item.fAllBuy());
    if (identifier == "column4") cell.text = F::figure(item.fAllSell());
    if (identifier == "column5") cell.text = F::figure(item.fTotal());
    if (identifier == "column6") signed_(item.fNetBuy(), item.fNetBuy());
    if (identifier == "column7") signed_(item.fNetBuyPer(), item.fNetBuyPer() * 100.0);
    if (identifier == "column8") signed_(item.fNetSell(), item.fNetSell());
    if (identifier == "column9") signed_(item.fNetSellPer(), item.fNetSellPer() * 100.0);
    return cell;
}

}  // namespace kq
