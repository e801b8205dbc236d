#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace kq {

// The snapshot of one combo series (19032, answered by 19033). Frame, 46 bytes: head and the code's UTF-8
// bytes in a 40-byte field, cut at 40 bytes with no terminator, zero-filled when shorter.
class VEZ_ComboSeries_QueryItemSnapshot_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 19032;
    static constexpr int16_t kResponseType = 19033;
    static constexpr size_t kFrameSize = 46;
    static constexpr size_t kItemCodeSize = 40;

    VEZ_ComboSeries_QueryItemSnapshot_Request();

    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string value) { m_itemCode = std::move(value); }

private:
    std::string m_itemCode;
};

}  // namespace kq
