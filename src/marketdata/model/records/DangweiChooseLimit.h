#pragma once

#include <cstdint>

namespace kq {

// The rules that tie the number of depth levels (1, 5 or 10) to the stock type of
// ReportBase::typeOfStockWithStockCode (4 Hong Kong stock, 5 warrant, 6 CBBC, 7 US index, 8 US stock,
// 9 Hong Kong security type F) and a panel height to a number of levels. No state.
class DangweiChooseLimit {
public:
    // The levels shown for `wanted` levels: Hong Kong types keep 1, 5 or 10 (else 5), US types always 1,
    // every other type 5. The first argument is not read.
    int32_t returnDangweiWith(int32_t unused, int32_t individualType, int32_t wanted) const;
    // 40 + 20 points per level.
    static double returnHeightWithD(int32_t levels);
    // Whether the stock type offers the choice of levels (the Hong Kong types).
    static bool returnHeightWithIndividualType(int32_t individualType);
};

}  // namespace kq
