#include "marketdata/model/records/VEZ_FinanceDY.h"

#include "marketdata/model/records/FloatText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kq {

namespace {

// A text's integer value as the platform reads it: cut toward zero, held to the int32 range.
int32_t intValue(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(std::trunc(value), kMin, kMax));
}

}  // namespace

std::shared_ptr<VEZ_FinanceDY> VEZ_FinanceDY::objectWithPropsID(const std::vector<int32_t>& propsID,
                                                                const std::vector<std::string>& propsVal) {
    if (propsID.size() != propsVal.size() || propsID.size() < kPropertyCount) {
        return nullptr;
    }
    // The value of the k-th field sits where the k-th id points; the ids come from the server, so a position
    // outside the lists refuses the whole record rather than reading past them.
    double values[kPropertyCount];
    for (size_t k = 0; k < kPropertyCount; ++k) {
        const int64_t position = static_cast<int64_t>(propsID[k]) - kFirstPropertyID;
        if (position < 0 || position >= static_cast<int64_t>(propsVal.size())) {
            return nullptr;
        }
        values[k] = FloatText::leadingValue(propsVal[static_cast<size_t>(position)]);
    }
    auto record = std::make_shared<VEZ_FinanceDY>();
    record->m_reportType = intValue(values[0]);
    record->m_mggx = static_cast<float>(values[1]);
    record->m_mgsy = static_cast<float>(values[2]);
    record->m_fmgsy = static_cast<float>(values[3]);
    record->m_mgjzc = static_cast<float>(values[4]);
    record->m_zgs = static_cast<float>(values[5]);
    record->m_ltgs = static_cast<float>(values[6]);
    record->m_ltag = static_cast<float>(values[7]);
    record->m_ltbg = static_cast<float>(values[8]);
    return record;
}

}  // namespace kq
