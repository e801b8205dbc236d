#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// The volume traded at each price level of one security on one day (11028, answered by 11029), 21 bytes:
// head, the code in char[11] (cut at 11 bytes without a terminator when longer), int32 date.
class VEZQueryItem_FJ_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 11028;
    static constexpr int16_t kResponseType = 11029;
    static constexpr size_t kFrameSize = 21;

    VEZQueryItem_FJ_Request();

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }

    Bytes toData() const override;

private:
    std::string m_itemCode;
    int32_t m_date = 0;
};

}  // namespace kq
