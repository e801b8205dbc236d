#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// A market money-flow list as the developer console reads it (15070), 14 + 10 × n bytes: head, int32 row
// count n, n 10-byte VEZMarketMF_OL rows, then a 4-byte trailer that must be there but is not read.
class RDSMF_QueryMarketOLResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryMarketOLResponse";
    static constexpr int16_t kType = 15070;

    // Null for another type, or a frame too short for its rows and trailer.
    static std::shared_ptr<RDSMF_QueryMarketOLResponse> objectWithData(ByteView frame);

    std::string description() const { return {}; }

    // Neither is ever filled from the wire.
    int32_t pkgSize() const { return m_pkgSize; }
    void setPkgSize(int32_t pkgSize) { m_pkgSize = pkgSize; }
    const std::string& groupCode() const { return m_groupCode; }
    void setGroupCode(std::string groupCode) { m_groupCode = std::move(groupCode); }
    // The row count as sent, cut to 16 bits.
    int16_t amount() const { return m_amount; }
    void setAmount(int16_t amount) { m_amount = amount; }
    // VEZMarketMF_OL rows, or VEZMarketMF_OL_EXT rows when made by RDSMF_QueryMarketOL_EXTResponse.
    const std::vector<std::shared_ptr<VEZBaseResponse>>& array() const { return m_array; }
    void setArray(std::vector<std::shared_ptr<VEZBaseResponse>> array) { m_array = std::move(array); }

private:
    int32_t m_pkgSize = 0;
    std::string m_groupCode;
    int16_t m_amount = 0;
    std::vector<std::shared_ptr<VEZBaseResponse>> m_array;
};

}  // namespace kq
