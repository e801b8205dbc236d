#pragma once

#include "localmarket/MarketSimulation.h"
#include "localmarket/SecurityUniverse.h"
#include "platform/Bytes.h"

#include <cstdint>
#include <vector>

namespace kq::localmarket {

// The day's turnover of the Hong Kong market split into stocks, warrants and CBBCs, as the warrant pages'
// header shows their shares of it: the market-state request (19007) of the turnover kind is answered (19008)
// with one turnover record summed from the live quotes. Other kinds, markets and pages get no record.
class MarketTurnoverDesk {
public:
    static constexpr int16_t kTypeRequest = 19007;
    static constexpr int16_t kTypeReply = 19008;
    static constexpr size_t kRequestSize = 15;
    static constexpr int32_t kStateTurnover = 1;

    struct Totals {
        float market = 0;
        float stock = 0;
        float warrant = 0;
        float cbbc = 0;
    };

    static Totals totals(const SecurityUniverse& universe, const MarketSimulation& simulation);
    static std::vector<Bytes> answer(const SecurityUniverse& universe, const MarketSimulation& simulation,
                                     int32_t date, ByteView frame);
};

}  // namespace kq::localmarket
