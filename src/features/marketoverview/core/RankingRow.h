#pragma once

#include <cstdint>
#include <string>

namespace kq {

class KQRankingTick;

// One ranked security as a panel shows it, copied out of the reply.
struct RankingRow {
    std::string ItemCode;  // with its market letter
    float nominal = 0;
    float indicator = 0;  // the value the ranking is ordered by
    int8_t cRF = 0;       // above 0 up, below 0 down
    int32_t sortingType = 0;

    static RankingRow of(const KQRankingTick& tick);
};

// The request values of one ranking.
struct RankingAsk {
    uint8_t groupCode = 0;
    int32_t securityType = 0;
    int32_t sortingType = 0;
    bool operator==(const RankingAsk&) const = default;
};

}  // namespace kq
