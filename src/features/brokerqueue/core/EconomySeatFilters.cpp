/*
 * Turns the stored filter list into three seat sets and marks queue rows by looking each slot up
 * in them. The sets are rebuilt whenever a list is set, but no row is touched then. A row marked
 * earlier therefore keeps its old marks until it goes through filterBean again.
 */
#include "features/brokerqueue/core/EconomySeatFilters.h"

#include "features/brokerqueue/core/KQEconomySeatBean.h"
#include "foundation/KQBrokerSeatSettingModel.h"

namespace kq {

void EconomySeatFilters::setFilterArray(std::optional<Filters> filters) {
    m_filterArray = filters ? std::move(*filters) : Filters{};
    m_highlightSet.clear();
    m_selectedSet.clear();
    m_reverseSelectedSet.clear();
    // A null entry is skipped here but keeps its place in m_filterArray, so positions in the list
    // still count it.
    for (const auto& filter : m_filterArray) {
        // Seats are never negative: a stored negative number could only ever meet a level marker.
        if (!filter || filter->brokerSeatNo() < 0) continue;
        switch (filter->type()) {
        case KQBrokerSeatSettingModel::kTypeHighlight:
            m_highlightSet.insert(filter->brokerSeatNo());
            break;
        case KQBrokerSeatSettingModel::kTypePositive:
            m_selectedSet.insert(filter->brokerSeatNo());
            break;
        case KQBrokerSeatSettingModel::kTypeNegative:
            m_reverseSelectedSet.insert(filter->brokerSeatNo());
            break;
        default:
            break;
        }
    }
}

void EconomySeatFilters::filterBean(KQEconomySeatBean& row) const {
    row.reset();
    for (int k = 1; k <= KQEconomySeatBean::kSlots; ++k) {
        const int32_t seat = row.MarketCode(k);
        if (m_highlightSet.count(seat))
            row.setColor(k, row.bidAsk() ? kBidHighlightColor : kAskHighlightColor);
        if (m_reverseSelectedSet.count(seat)) row.setNegative(k, kNegativeWeight);
        // With 690 as the sole positive filter, a row of 690, 4377, 0, -1 gets the positive weight
        // on slot 1 and the not-selected weight on the other three, the empty slot and the marker
        // included.
        if (!m_selectedSet.empty()) {
            if (m_selectedSet.count(seat)) {
                row.setPositive(k, kPositiveWeight);
            } else {
                row.setNegative(k, kNotSelectedWeight);
            }
        }
    }
}

}  // namespace kq
