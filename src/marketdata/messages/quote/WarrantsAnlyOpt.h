#pragma once

#include <cstddef>
#include <cstdint>

namespace kq {

// The conditions of a warrant or CBBC search, packed as 93 bytes in the request. Each range is a pair,
// lower bound first; the pair kNoLowerBound..kNoUpperBound sets no condition. Values travel as the search
// dialogs entered them.
struct WarrantsAnlyOpt {
    static constexpr size_t kSize = 93;
    static constexpr float kNoLowerBound = -1000000.0f;
    static constexpr float kNoUpperBound = 1000000.0f;

    char cWarrantType = 'W';   // 'W' warrants, 'N' callable bull/bear contracts
    int32_t flagCallPut = 0;   // 0 both, 1 call or bull, 2 put or bear
    int32_t nTimeRelay = 0;    // 0 any, 1 within 3 months, 2 3-6, 3 6-9, 4 9-12, 5 over 12 months
    int32_t nMoneyness = 0;    // 0 in and out of the money, 1 in, 2 out
    float fMoneyVal1 = kNoLowerBound;
    float fMoneyVal2 = kNoUpperBound;
    float fYJ1 = kNoLowerBound;  // premium
    float fYJ2 = kNoUpperBound;
    float fYsbf1 = kNoLowerBound;  // implied volatility
    float fYsbf2 = kNoUpperBound;
    float fDelta1 = kNoLowerBound;
    float fDelta2 = kNoUpperBound;
    float fHgbl1 = kNoLowerBound;  // conversion ratio
    float fHgbl2 = kNoUpperBound;
    float fYxgg1 = kNoLowerBound;  // effective gearing
    float fYxgg2 = kNoUpperBound;
    float fXsj1 = kNoLowerBound;  // strike price
    float fXsj2 = kNoUpperBound;
    float fShj1 = kNoLowerBound;  // call price (contracts)
    float fShj2 = kNoUpperBound;
    float fShjc1 = kNoLowerBound;  // distance to the call price (contracts)
    float fShjc2 = kNoUpperBound;
    float fGgbl1 = kNoLowerBound;  // gearing ratio (contracts)
    float fGgbl2 = kNoUpperBound;

    friend bool operator==(const WarrantsAnlyOpt&, const WarrantsAnlyOpt&) = default;
};

}  // namespace kq
