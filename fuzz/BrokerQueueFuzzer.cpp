// The broker queue's frames as its screens read them: the input parsed as a broker-list reply (15050) or
// push (11018), each side it carries arranged into the queue's rows under a filter list of every type, and
// every slot's texts read in the three show types.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "features/brokerqueue/core/EconomySeatFilters.h"
#include "features/brokerqueue/core/EconomySeatsArrangement.h"
#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

namespace {

EconomySeatsArrangement::SideList sideOf(const std::optional<VEZItemBrokersListResponse::Queue>& queue) {
    if (!queue) return std::nullopt;
    return std::vector<int16_t>(queue->begin(), queue->end());
}

}  // namespace

KQ_FUZZ_TEST_ONE_INPUT(BrokerQueue) {
    const auto reply = VEZItemBrokersListResponse::objectWithData(ByteView(data, size));
    if (!reply) return 0;
    static const EconomySeatFilters filters = [] {
        EconomySeatFilters made;
        EconomySeatFilters::Filters list;
        for (int16_t type = -1; type <= 3; ++type) {
            for (const int32_t seat : {0, 1000, 32767, -1}) {
                list.push_back(std::make_shared<KQBrokerSeatSettingModel>(seat, std::nullopt, type));
            }
        }
        made.setFilterArray(list);
        return made;
    }();
    const auto names = [](int32_t seat, bool) -> std::optional<std::string> {
        return seat % 2 ? std::optional<std::string>("name") : std::nullopt;
    };
    for (const bool bid : {true, false}) {
        EconomySeatsArrangement::Rows rows;
        const auto side = sideOf(bid ? reply->bid() : reply->ask());
        const bool arranged = EconomySeatsArrangement::arrangeSide(rows, side, bid, names, false, filters);
        KQ_FUZZ_CHECK(arranged == side.has_value());
        KQ_FUZZ_CHECK(rows.size() == (arranged ? EconomySeatsArrangement::kRows : 0));
        for (const auto& row : rows) {
            for (int k = 1; k <= 4; ++k) {
                for (const int16_t type : {0, 1, 2})
                    (void)EconomySeatsTexts::slot(*row, k, type);
                (void)row->hidden(k);
            }
        }
    }
    return 0;
}
