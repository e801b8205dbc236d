#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// The one-minute records of one security on one day (11030 → 11031). Defined by the catalogue; nothing in
// the terminal sends it.
class VEZItemMinute1Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 11030;
    static constexpr int16_t kReplyType = 11031;
    static constexpr size_t kFrameSize = 21;

    VEZItemMinute1Request();

    // 21 bytes: head, code, date at 17.
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }

private:
    std::string m_itemCode;
    int32_t m_date = 0;
};

}  // namespace kq
