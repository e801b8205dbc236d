#pragma once

#include "platform/Bytes.h"

#include <cstdint>
#include <memory>

namespace kq {

// One ex-rights event of a mainland or US security, as the bar adjustment reads it.
class VQPowerDataClass {
public:
    static constexpr size_t kSize = 20;

    // The record of the first 20 bytes of `record` (which must hold them): int32 date at 0, then the floats
    // at 4, 8, 12 and 16, little-endian.
    static std::shared_ptr<VQPowerDataClass> objectWithVQPowerData(ByteView record);

    int32_t m_time = 0;        // ex-rights date, yyyymmdd
    float m_fGive = 0;         // bonus shares per share held
    float m_fPei = 0;          // rights shares per share held
    float m_fPeiPrice = 0;     // price of a rights share
    float m_fProfit = 0;       // cash dividend per share
};

}  // namespace kq
