#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace kq {

// The list of combo series (19030, answered by 19031). Frame, 7 bytes: head and the one-byte cFlag.
class VEZ_ComboSeries_QueryItems_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 19030;
    static constexpr int16_t kResponseType = 19031;
    static constexpr size_t kFrameSize = 7;

    VEZ_ComboSeries_QueryItems_Request();

    Bytes toData() const override;

    int8_t cFlag() const { return m_cFlag; }

private:
    int8_t m_cFlag = 0;
};

}  // namespace kq
