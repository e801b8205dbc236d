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

// Last price, volume and turnover of one security, type 11011 (37 bytes).
class VEZ_TTFRAME_DATA_LASTSNAPSHOT : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_LASTSNAPSHOT";
    static constexpr int16_t kType = 11011;
    static constexpr size_t kFrameSize = 37;
    static constexpr size_t kCodeSize = 11;

    // Null when the frame holds fewer bytes than its head's length field says (a negative length included)
    // or fewer than 37. The type is not tested: any long enough frame reads as a last snapshot.
    static std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> objectWithData(ByteView frame);

    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    int32_t time() const { return m_time; }
    void setTime(int32_t time) { m_time = time; }
    // Absent when the field's bytes are not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    float nominal() const { return m_nominal; }
    void setNominal(float nominal) { m_nominal = nominal; }
    float share() const { return m_share; }
    void setShare(float share) { m_share = share; }
    float turnover() const { return m_turnover; }
    void setTurnover(float turnover) { m_turnover = turnover; }

private:
    int32_t m_date = 0;
    int32_t m_time = 0;
    std::optional<std::string> m_itemCode;
    float m_nominal = 0;
    float m_share = 0;
    float m_turnover = 0;
};

}  // namespace kq
