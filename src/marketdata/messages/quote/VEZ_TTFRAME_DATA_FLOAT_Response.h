#pragma once

#include "marketdata/transport/VEZBaseResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// One quote field of a security as a float32, type 11007 (31 bytes): prices, volume, turnover, best bid or
// ask, volume ratio, named by the value-type code.
class VEZ_TTFRAME_DATA_FLOAT_Response : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_FLOAT_Response";
    static constexpr int16_t kType = 11007;
    static constexpr size_t kFrameSize = 31;
    static constexpr size_t kCodeSize = 11;

    // Null for a frame of another type than 11007 or one shorter than 31 bytes; bytes past the form are
    // ignored.
    static std::shared_ptr<VEZ_TTFRAME_DATA_FLOAT_Response> objectWithData(ByteView frame);

    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    int32_t time() const { return m_time; }
    void setTime(int32_t time) { m_time = time; }
    // Absent when the field's bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // Which quote field the value updates (0 previous close … 10 volume ratio).
    int16_t valType() const { return m_valType; }
    void setValType(int16_t valType) { m_valType = valType; }
    float val() const { return m_val; }
    void setVal(float val) { m_val = val; }

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
    int16_t m_valType = 0;
    float m_val = 0;
};

}  // namespace kq
