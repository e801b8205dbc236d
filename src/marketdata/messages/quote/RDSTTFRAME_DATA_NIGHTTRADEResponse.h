#pragma once

#include "marketdata/messages/quote/RDSTTFRAME_DATA_StatusResponse.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The night-trading quote of one security, type 11042: a push, and the items-data reply of data type 15.
// The service layer keeps it on the stock object.
class RDSTTFRAME_DATA_NIGHTTRADEResponse : public RDSTTFRAME_DATA_StatusResponse {
public:
    static constexpr std::string_view kClassName = "RDSTTFRAME_DATA_NIGHTTRADEResponse";
    static constexpr int16_t kType = 11042;
    // The status lead, fPreClose, fOpen, fHigh, fLow, fOI, fTurnover float32 at 23 to 43, nTickCount int32
    // at 47.
    static constexpr size_t kFrameSize = 51;

    // Null for a frame under 51 bytes; the head's type is not tested. Bytes past 51 are not read.
    static std::shared_ptr<RDSTTFRAME_DATA_NIGHTTRADEResponse> objectWithData(ByteView frame);

    // ItemCode(), by the name the night-trade readers use.
    const std::optional<std::string>& itemCode() const { return ItemCode(); }
    float fPreClose() const { return m_fPreClose; }
    void setFPreClose(float value) { m_fPreClose = value; }
    float fOpen() const { return m_fOpen; }
    void setFOpen(float value) { m_fOpen = value; }
    float fHigh() const { return m_fHigh; }
    void setFHigh(float value) { m_fHigh = value; }
    float fLow() const { return m_fLow; }
    void setFLow(float value) { m_fLow = value; }
    // The night session's quantity; the index-futures board shows it in its turnover column.
    float fOI() const { return m_fOI; }
    void setFOI(float value) { m_fOI = value; }
    float fTurnover() const { return m_fTurnover; }
    void setFTurnover(float value) { m_fTurnover = value; }
    int32_t nTickCount() const { return m_nTickCount; }
    void setNTickCount(int32_t value) { m_nTickCount = value; }

private:
    float m_fPreClose = 0;
    float m_fOpen = 0;
    float m_fHigh = 0;
    float m_fLow = 0;
    float m_fOI = 0;
    float m_fTurnover = 0;
    int32_t m_nTickCount = 0;
};

}  // namespace kq
