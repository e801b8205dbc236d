#pragma once

#include "marketdata/messages/quote/VEZ_TTFRAME_DATA_ItemResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace kq {

// Last price, volume and turnover of one security, type 11011 (37 bytes).
class VEZ_TTFRAME_DATA_LASTSNAPSHOT : public VEZ_TTFRAME_DATA_ItemResponse {
public:
    static constexpr std::string_view kClassName = "VEZ_TTFRAME_DATA_LASTSNAPSHOT";
    static constexpr int16_t kType = 11011;
    static constexpr size_t kFrameSize = 37;

    // Null when the frame holds fewer bytes than its head's length field says (a negative length included)
    // or fewer than 37. The type is not tested: any long enough frame reads as a last snapshot.
    static std::shared_ptr<VEZ_TTFRAME_DATA_LASTSNAPSHOT> objectWithData(ByteView frame);

    float nominal() const { return m_nominal; }
    void setNominal(float nominal) { m_nominal = nominal; }
    float share() const { return m_share; }
    void setShare(float share) { m_share = share; }
    float turnover() const { return m_turnover; }
    void setTurnover(float turnover) { m_turnover = turnover; }

private:
    float m_nominal = 0;
    float m_share = 0;
    float m_turnover = 0;
};

}  // namespace kq
