/*
 * Maps a stock type to its number of depth levels, and levels to a panel height; one list of Hong
 * Kong types decides both the count and the offered choice.
 */
#include "marketdata/model/records/DangweiChooseLimit.h"

namespace kq {

namespace {

bool isHongKongChoice(int32_t type) {
    return type == 4 || type == 5 || type == 6 || type == 9;
}

}  // namespace

int32_t DangweiChooseLimit::returnDangweiWith(int32_t, int32_t individualType, int32_t wanted) const {
    if (isHongKongChoice(individualType)) {
        // A wanted 3 falls back to 5.
        return wanted == 1 || wanted == 5 || wanted == 10 ? wanted : 5;
    }
    if (individualType == 7 || individualType == 8) {
        return 1;
    }
    return 5;
}

double DangweiChooseLimit::returnHeightWithD(int32_t levels) {
    // Five levels give 140, ten give 240.
    return 40.0 + 20.0 * static_cast<double>(levels);
}

bool DangweiChooseLimit::returnHeightWithIndividualType(int32_t individualType) {
    return isHongKongChoice(individualType);
}

}  // namespace kq
