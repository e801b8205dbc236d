#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Several securities' money flow as the developer console asks for it: head of message type 1, then each
// code as char[4] UTF-8, zero-filled, in order (6 + 4 × codes bytes).
class RDSMF_QueryMarketOL_EXTRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;
    static constexpr size_t kCodeWidth = 4;

    RDSMF_QueryMarketOL_EXTRequest();

    Bytes toData() const override;

    // Never sent.
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t pkgSize) { m_pkgSize = pkgSize; }
    const std::vector<std::string>& ItemCodes() const { return m_ItemCodes; }
    void setItemCodes(std::vector<std::string> itemCodes) { m_ItemCodes = std::move(itemCodes); }

private:
    int32_t m_pkgSize = 0;
    std::vector<std::string> m_ItemCodes;
};

}  // namespace kq
