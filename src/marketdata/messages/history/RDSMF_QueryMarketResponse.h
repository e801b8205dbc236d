/*
 * Holds the market-wide inflow and outflow figures for five kinds of security, one count and one
 * amount for each direction. The factory fills all the fields from a single frame, and the
 * accessors then read or replace them one at a time. Nothing is derived: no net flow or total is
 * kept, and changing a count leaves its amount as it was.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// Market-wide money flow as the developer console reads it (15070), 66 bytes: head, then five groups of
// 12 bytes (int16 inflow count, float32 inflow amount, int16 outflow count, float32 outflow amount) for
// stocks, call warrants, put warrants, bull contracts and bear contracts, in that order.
class RDSMF_QueryMarketResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryMarketResponse";
    // The same number as in RDSMF_QueryMarketOLResponse and RDSMF_QueryMarketOL_EXTResponse, whose
    // layouts differ. The type alone therefore cannot pick the parser; the caller has to know
    // which request was sent.
    static constexpr int16_t kType = 15070;
    // 6 + 5 × 12. This is a minimum: a longer frame is accepted and its extra bytes are not read.
    static constexpr size_t kFrameSize = 66;

    // Null for another type or fewer than 66 bytes.
    static std::shared_ptr<RDSMF_QueryMarketResponse> objectWithData(ByteView frame);

    // Empty text, so logging a reply through this shows none of its figures.
    std::string description() const { return {}; }

    // Counts are signed 16-bit as on the wire, so 32767 is the largest one they can hold.
    int16_t nStock_Inflow_Count() const { return m_nStock_Inflow_Count; }
    void setNStock_Inflow_Count(int16_t value) { m_nStock_Inflow_Count = value; }
    // A float32 keeps about seven significant digits: 16777217 is held as 16777216. Sum amounts in
    // a wider type if small differences matter.
    float fStock_Inflow_Amount() const { return m_fStock_Inflow_Amount; }
    void setFStock_Inflow_Amount(float value) { m_fStock_Inflow_Amount = value; }
    int16_t nStock_Outflow_Count() const { return m_nStock_Outflow_Count; }
    void setNStock_Outflow_Count(int16_t value) { m_nStock_Outflow_Count = value; }
    float fStock_Outflow_Amount() const { return m_fStock_Outflow_Amount; }
    void setFStock_Outflow_Amount(float value) { m_fStock_Outflow_Amount = value; }
    // Call warrants, read from bytes 18 to 29.
    int16_t nCall_Inflow_Count() const { return m_nCall_Inflow_Count; }
    void setNCall_Inflow_Count(int16_t value) { m_nCall_Inflow_Count = value; }
    float fCall_Inflow_Amount() const { return m_fCall_Inflow_Amount; }
    void setFCall_Inflow_Amount(float value) { m_fCall_Inflow_Amount = value; }
    int16_t nCall_Outflow_Count() const { return m_nCall_Outflow_Count; }
    void setNCall_Outflow_Count(int16_t value) { m_nCall_Outflow_Count = value; }
    float fCall_Outflow_Amount() const { return m_fCall_Outflow_Amount; }
    void setFCall_Outflow_Amount(float value) { m_fCall_Outflow_Amount = value; }
    // Put warrants, read from bytes 30 to 41.
    int16_t nPut_Inflow_Count() const { return m_nPut_Inflow_Count; }
    void setNPut_Inflow_Count(int16_t value) { m_nPut_Inflow_Count = value; }
    float fPut_Inflow_Amount() const { return m_fPut_Inflow_Amount; }
    void setFPut_Inflow_Amount(float value) { m_fPut_Inflow_Amount = value; }
    int16_t nPut_Outflow_Count() const { return m_nPut_Outflow_Count; }
    void setNPut_Outflow_Count(int16_t value) { m_nPut_Outflow_Count = value; }
    float fPut_Outflow_Amount() const { return m_fPut_Outflow_Amount; }
    void setFPut_Outflow_Amount(float value) { m_fPut_Outflow_Amount = value; }
    // Bull contracts, read from bytes 42 to 53.
    int16_t nBull_Inflow_Count() const { return m_nBull_Inflow_Count; }
    void setNBull_Inflow_Count(int16_t value) { m_nBull_Inflow_Count = value; }
    float fBull_Inflow_Amount() const { return m_fBull_Inflow_Amount; }
    void setFBull_Inflow_Amount(float value) { m_fBull_Inflow_Amount = value; }
    int16_t nBull_Outflow_Count() const { return m_nBull_Outflow_Count; }
    void setNBull_Outflow_Count(int16_t value) { m_nBull_Outflow_Count = value; }
    float fBull_Outflow_Amount() const { return m_fBull_Outflow_Amount; }
    void setFBull_Outflow_Amount(float value) { m_fBull_Outflow_Amount = value; }
    // Bear contracts, read from bytes 54 to 65, the last of the frame.
    int16_t nBear_Inflow_Count() const { return m_nBear_Inflow_Count; }
    void setNBear_Inflow_Count(int16_t value) { m_nBear_Inflow_Count = value; }
    float fBear_Inflow_Amount() const { return m_fBear_Inflow_Amount; }
    void setFBear_Inflow_Amount(float value) { m_fBear_Inflow_Amount = value; }
    int16_t nBear_Outflow_Count() const { return m_nBear_Outflow_Count; }
    void setNBear_Outflow_Count(int16_t value) { m_nBear_Outflow_Count = value; }
    float fBear_Outflow_Amount() const { return m_fBear_Outflow_Amount; }
    void setFBear_Outflow_Amount(float value) { m_fBear_Outflow_Amount = value; }

private:
    // The fields follow the wire order, but the compiler normally pads each int16 before its
    // float, so a group takes 16 bytes in memory against 12 on the wire. That is why the frame is
    // read field by field and not copied over them. With the zero defaults, a reply that was never
    // parsed looks the same as a market without any flow.
    int16_t m_nStock_Inflow_Count = 0;
    float m_fStock_Inflow_Amount = 0;
    int16_t m_nStock_Outflow_Count = 0;
    float m_fStock_Outflow_Amount = 0;
    int16_t m_nCall_Inflow_Count = 0;
    float m_fCall_Inflow_Amount = 0;
    int16_t m_nCall_Outflow_Count = 0;
    float m_fCall_Outflow_Amount = 0;
    int16_t m_nPut_Inflow_Count = 0;
    float m_fPut_Inflow_Amount = 0;
    int16_t m_nPut_Outflow_Count = 0;
    float m_fPut_Outflow_Amount = 0;
    int16_t m_nBull_Inflow_Count = 0;
    float m_fBull_Inflow_Amount = 0;
    int16_t m_nBull_Outflow_Count = 0;
    float m_fBull_Outflow_Amount = 0;
    int16_t m_nBear_Inflow_Count = 0;
    float m_fBear_Inflow_Amount = 0;
    int16_t m_nBear_Outflow_Count = 0;
    float m_fBear_Outflow_Amount = 0;
};

}  // namespace kq
