#pragma once

#include "foundation/AppUserPreference.h"

#include <cstdint>
#include <optional>
#include <unordered_set>

namespace kq {

class KQEconomySeatBean;

// The user's seat filters as a queue view applies them: the list in stored order and the seats of its
// highlights, positive and negative filters. Filters of another type stay in the list and mark nothing.
class EconomySeatFilters {
public:
    using Filters = AppUserPreference::BrokerFilters;
    static constexpr int16_t kPositiveWeight = 2;
    static constexpr int16_t kNegativeWeight = -3;
    static constexpr int16_t kNotSelectedWeight = -1;

    // None counts as empty.
    void setFilterArray(std::optional<Filters> filters);
    const Filters& filterArray() const { return m_filterArray; }

    // Marks one row anew: highlight colours, then negative weights, then, while any positive filter exists,
    // the positive weight on its seats and the not-selected weight on every other slot.
    void filterBean(KQEconomySeatBean& row) const;

    const std::unordered_set<int32_t>& highlightSet() const { return m_highlightSet; }
    const std::unordered_set<int32_t>& selectedSet() const { return m_selectedSet; }
    const std::unordered_set<int32_t>& reverseSelectedSet() const { return m_reverseSelectedSet; }

private:
    Filters m_filterArray;
    std::unordered_set<int32_t> m_highlightSet;
    std::unordered_set<int32_t> m_selectedSet;
    std::unordered_set<int32_t> m_reverseSelectedSet;
};

}  // namespace kq
