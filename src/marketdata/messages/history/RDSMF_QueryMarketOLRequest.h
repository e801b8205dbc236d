#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// A market or group's money flow as the developer console asks for it, 14 bytes: head of message type 1,
// then the group code as char[8] UTF-8, zero-filled.
class RDSMF_QueryMarketOLRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 1;
    static constexpr size_t kGroupCodeWidth = 8;

    RDSMF_QueryMarketOLRequest();

    Bytes toData() const override;

    // Never sent.
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t pkgSize) { m_pkgSize = pkgSize; }
    const std::string& groupCode() const { return m_groupCode; }
    void setGroupCode(std::string groupCode) { m_groupCode = std::move(groupCode); }

private:
    int32_t m_pkgSize = 0;
    std::string m_groupCode;
};

}  // namespace kq
