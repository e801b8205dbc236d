/*
 * Keeps the rows of the latest holding-change reply and turns them into table cells on request.
 * take() filters incoming updates and replaces the rows, sortBy() records a column and direction
 * that take() applies again to later replies, and cell(), codeAt() and stockAndBrokerAt() read by
 * row index in the current order. An index is therefore good only until the next take() or
 * sortBy().
 */
#include "features/brokertrack/core/BrokerHoldingChangeRows.h"

#include "features/brokertrack/core/BrokerTrackSorting.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerResponse.h"
#include "marketdata/messages/history/VEZ_QueryBroker_BrokerHolder.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuoteSnapshot.h"

namespace kq {

// The identifiers are the link to cell(), which takes the alignment from this table but picks the
// text by its own comparisons, so a new column needs an entry here and a branch there.
const std::vector<BrokerHoldingChangeRows::Column>& BrokerHoldingChangeRows::columns() {
    using Align = BrokerTrackCell::Align;
    static const std::vector<Column> kColumns = {
        {"column1", "序号", 50, 50, Align::Centre},
        {"column2", "公布日期", 100, 100, Align::Centre},
        {"column3", "证券代码", 150, 150, Align::Left},
        {"column4", "券商名称", 100, 100, Align::Centre},
        {"column5", "持股量", 100, 100, Align::Right},
        {"column6", "持股量占比%", 100, 100, Align::Right},
        {"column7", "日变动数量", 100, 158, Align::Right},
        {"column8", "日占比变动%", 120, 218, Align::Right},
        {"column9", "周变动数量", 130, 168, Align::Right},
        {"column10", "周占比变动%", 150, 232, Align::Right},
        {"column11", "月变动数量", 130, 175, Align::Right},
        {"column12", "月占比变动%", 150, 238, Align::Right},
    };
    return kColumns;
}

const std::vector<int16_t>& BrokerHoldingChangeRows::kinds() {
    static const std::vector<int16_t> kKinds{RDSSD_QueryBrokerResponse::kHoldingChangesType};
    return kKinds;
}

// Nothing means the update is of another kind, Empty that the right reply carried no holders; both
// return before m_rows is touched.
BrokerHoldingChangeRows::Taken BrokerHoldingChangeRows::take(const QuoteUpdate& update) {
    const auto* reply = update.as<RDSSD_QueryBrokerResponse>();
    if (!reply || reply->type() != RDSSD_QueryBrokerResponse::kHoldingChangesType) return Taken::Nothing;
    const auto& holders = reply->holderArray();
    if (!holders || holders->empty()) return Taken::Empty;
    m_rows.clear();
    for (const auto& holder : *holders) {
        // Null holders are dropped here, which is why the readers below dereference m_rows[row]
        // after a bounds check alone.
        if (holder) m_rows.push_back(holder);
    }
    if (sorted()) BrokerTrackSorting::sortHoldingChanges(m_rows, m_sortColunm, m_asc);
    return Taken::Rows;
}

void BrokerHoldingChangeRows::sortBy(std::string column, bool asc) {
    m_sortColunm = std::move(column);
    m_asc = asc;
    BrokerTrackSorting::sortHoldingChanges(m_rows, m_sortColunm, m_asc);
}

std::string BrokerHoldingChangeRows::codeAt(size_t row) const {
    return row < m_rows.size() ? m_rows[row]->ItemCode() : std::string();
}

std::optional<std::pair<std::string, std::string>> BrokerHoldingChangeRows::stockAndBrokerAt(
    size_t row) const {
    if (row >= m_rows.size()) return std::nullopt;
    return std::pair{m_rows[row]->ItemCode(), m_rows[row]->nameOF()};
}

BrokerTrackCell BrokerHoldingChangeRows::cell(std::string_view identifier, size_t row,
                                              const std::optional<std::string>& stockName) const {
    BrokerTrackCell cell;
    if (row >= m_rows.size()) return cell;
    const VEZ_QueryBroker_BrokerHolder& holder = *m_rows[row];
    for (const Column& column : columns()) {
        if (identifier == column.identifier) cell.align = column.align;
    }
    using F = BrokerTrackFigures;
    if (identifier == "column1") cell.text = std::to_string(row + 1);
    if (identifier == "column2") cell.text = std::to_string(holder.dwPublishDate());
    if (identifier == "column3")
        cell.text = ReportBase::getRemovePrefixStockCode(holder.ItemCode()) + " " + stockName.value_or("");
    if (identifier == "column4") cell.text = holder.nameOF();
    if (identifier == "column5") cell.text = F::figure(holder.fHoldShare());
    if (identifier == "column6") cell.text = F::figure(holder.fHoldPer());
    const float values[] = {holder.dayQty(),  holder.dayPer(),   holder.weekQty(),
                            holder.weekPer(), holder.monthQty(), holder.monthPer()};
    // Columns 7 to 12 follow the order of values: i = 0 gives column7 with dayQty, i = 3 gives
    // column10 with weekPer. Reordering the array would put figures under the wrong titles.
    for (int i = 0; i < 6; ++i) {
        if (identifier == "column" + std::to_string(7 + i)) {
            cell.text = F::figure(values[i]);
            cell.colour = BrokerTrackCell::Colour::BySign;
            // A change whose text comes out as "0" is stored as exactly 0, so the sign value
            // agrees with the text shown.
            cell.value = cell.text == "0" ? 0 : values[i];
        }
    }
    return cell;
}

}  // namespace kq
