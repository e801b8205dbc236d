#pragma once

#include <cstdint>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Base of the developer console's money-flow requests: message type 1, no reply type.
class ConsoleMoneyFlowRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    ConsoleMoneyFlowRequest() { setType(kType); }

    // Never sent.
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t pkgSize) { m_pkgSize = pkgSize; }

private:
    int32_t m_pkgSize = 0;
};

}  // namespace kq
