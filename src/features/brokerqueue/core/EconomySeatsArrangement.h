#pragma once

#include "features/brokerqueue/core/KQEconomySeatBean.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class EconomySeatFilters;

// One side of the queue as ten rows of four seats: the 40 values of a broker list read down the first slot
// of the rows, then down the second, the third and the fourth. The rows are made on the first list and
// rewritten in place by every later one, so cells may keep pointers to them.
class EconomySeatsArrangement {
public:
    static constexpr size_t kRows = 10;
    static constexpr size_t kValues = kRows * KQEconomySeatBean::kSlots;

    using Rows = std::vector<std::unique_ptr<KQEconomySeatBean>>;
    using SideList = std::optional<std::vector<int16_t>>;
    // A seat's broker name (from the grey-market list with `anpan`), or none.
    using NameLookup = std::function<std::optional<std::string>(int32_t seat, bool anpan)>;

    // Rewrites `rows` from `values` when it holds exactly 40 of them, marking each row with `filters` once
    // its fourth slot is written; false (rows untouched) for any other list.
    static bool arrangeSide(Rows& rows, const SideList& values, bool bid, const NameLookup& names, bool anpan,
                            const EconomySeatFilters& filters);

    // The fixed queue shown under the delayed-data covers.
    static const std::vector<int16_t>& sampleBid();
    static const std::vector<int16_t>& sampleAsk();
};

}  // namespace kq
