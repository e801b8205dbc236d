/*
 * Turns a broker seat's queue reply into a buy and a sell list grouped by grade, and works out how
 * such a list is laid out in columns of a given height. chooseSeat() sets the seat that take()
 * compares replies with. The layout helpers keep no state: lineCount() gives the lines that the
 * other three need, and listIndex() maps a column and row back to a list entry.
 */
#include "features/brokertrack/core/BrokerQueuePositions.h"

#include "marketdata/messages/history/VEZQueryBrokerSearchResponse.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace kq {

const std::vector<int16_t>& BrokerQueuePositions::kinds() {
    static const std::vector<int16_t> kKinds{VEZQueryBrokerSearchResponse::kReplyType};
    return kKinds;
}

std::optional<BrokerQueuePositions::Lists> BrokerQueuePositions::take(const QuoteUpdate& update,
                                                                      const NameOfCode& nameOf) const {
    const auto* reply = update.as<VEZQueryBrokerSearchResponse>();
    if (!reply || !takesReply(*reply) || reply->brokerRecs().empty()) return std::nullopt;
    return build(*reply, nameOf);
}

std::string BrokerQueuePositions::entryText(const brokerageModel& entry) {
    if (entry.isGrade || !entry.itemCode) return {};
    return ReportBase::getRemovePrefixStockCode(*entry.itemCode) + "  " + entry.itemName.value_or("") + "  " +
           ReportBase::formatPrice(entry.price);
}

// True only when the seat really changes, so a caller can tell a repeated choice from a new one.
bool BrokerQueuePositions::chooseSeat(int16_t seat) {
    if (seat == m_brokerNo) {
        return false;
    }
    m_brokerNo = seat;
    return true;
}

// Seat 0 means none is chosen, so even a reply numbered 0 is refused.
bool BrokerQueuePositions::takesReply(const VEZQueryBrokerSearchResponse& reply) const {
    return m_brokerNo != 0 && reply.BrokerNo() == m_brokerNo;
}

BrokerQueuePositions::Lists BrokerQueuePositions::build(const VEZQueryBrokerSearchResponse& reply,
                                                        const NameOfCode& nameOf) {
    // The map keeps the grades in ascending order whatever the order of the records, while entries
    // within a grade keep the reply's order. Index 0 is buy, 1 is sell.
    std::map<int16_t, std::vector<brokerageModel>> levels[2];
    const auto& records = reply.brokerRecs();
    const size_t count = std::min(records.size(), kMaxRecords);
    for (size_t i = 0; i < count; ++i) {
        const auto& record = records[i];
        if (!record) {
            continue;
        }
        brokerageModel entry;
        entry.grade = record->grade();
        entry.itemCode = record->itemCode();
        entry.isAsk = record->isAsk() != 0;
        entry.price = record->price();
        if (entry.itemCode && nameOf) {
            entry.itemName = nameOf(*entry.itemCode);
        }
        levels[entry.isAsk ? 1 : 0][entry.grade].push_back(std::move(entry));
    }
    Lists lists;
    for (int side = 0; side < 2; ++side) {
        auto& list = side == 0 ? lists.buy : lists.sell;
        for (auto& [grade, entries] : levels[side]) {
            list.insert(list.end(), entries.begin(), entries.end());
            // Each grade is closed by a marker after its entries, so a marker labels what stands
            // before it.
            brokerageModel marker;
            marker.isGrade = true;
            marker.grade = grade;
            marker.isAsk = side == 1;
            list.push_back(std::move(marker));
        }
        // One marker was added per grade, so taking away the number of grades leaves the real
        // entries: grades with 2 and 3 entries make a list of 7 and a count of 5.
        const auto entries = static_cast<int32_t>(list.size() - levels[side].size());
        (side == 0 ? lists.buyInt : lists.sellInt) = entries;
    }
    return lists;
}

// One line's height is held back before dividing, so a height of five lines gives 4.
int32_t BrokerQueuePositions::lineCount(double height) {
    const double lines = std::floor((height - kLineHeight) / kLineHeight);
    // Written as a negation so that NaN also ends up as 0 lines.
    if (!(lines > 0)) {
        return 0;
    }
    return lines >= static_cast<double>(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(lines);
}

size_t BrokerQueuePositions::columnsNeeded(size_t size, int32_t lines) {
    if (lines <= 0) {
        return 1;
    }
    // Division rounded up: 25 items at 10 lines need (25 + 9) / 10 = 3 columns. An empty list
    // still gets one.
    return std::max<size_t>(1, (size + static_cast<size_t>(lines) - 1) / static_cast<size_t>(lines));
}

size_t BrokerQueuePositions::rowCount(size_t size, int32_t lines) {
    return lines <= 0 ? 0 : std::min(size, static_cast<size_t>(lines));
}

std::optional<size_t> BrokerQueuePositions::listIndex(size_t column, size_t row, int32_t lines, size_t size) {
    // A row past the column's end would otherwise land in the next column: with 10 lines, column 0
    // row 10 is the same index as column 1 row 0.
    if (lines <= 0 || row >= static_cast<size_t>(lines)) {
        return std::nullopt;
    }
    const size_t index = column * static_cast<size_t>(lines) + row;
    if (index >= size) {
        return std::nullopt;
    }
    return index;
}

std::string BrokerQueuePositions::markerText(const brokerageModel& marker) {
    if (!marker.isGrade || marker.grade == 0) {
        return {};
    }
    return (marker.isAsk ? "+" : "-") + std::to_string(marker.grade);
}

}  // namespace kq
