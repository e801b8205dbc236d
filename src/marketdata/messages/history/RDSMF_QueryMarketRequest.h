#pragma once

#include <cstdint>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Market-wide money flow as the developer console asks for it: a bare 6-byte head of message type 1.
class RDSMF_QueryMarketRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;

    RDSMF_QueryMarketRequest();

    Bytes toData() const override;

    // Never sent.
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t pkgSize) { m_pkgSize = pkgSize; }

private:
    int32_t m_pkgSize = 0;
};

}  // namespace kq
