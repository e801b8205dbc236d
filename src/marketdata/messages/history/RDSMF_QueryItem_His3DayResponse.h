/*
 * Holds the values of one ranking row as plain settable fields. Since the factory ignores its
 * input and returns null, an instance has to be constructed directly, and its values come from the
 * setters alone. No setter checks its value or updates another field, so related figures such as
 * inflow, outflow and net inflow agree only if the caller makes them agree.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// The fields of one 3-day ranking row. The console reads its rankings through VEZQueryMFBlockResponse; this
// class parses nothing.
class RDSMF_QueryItem_His3DayResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSMF_QueryItem_His3DayResponse";

    // Always null.
    static std::shared_ptr<RDSMF_QueryItem_His3DayResponse> objectWithData(ByteView) { return nullptr; }

    // Stays at -1 until set, unlike the numeric row fields, which start at 0.
    int32_t responseState() const { return m_responseState; }
    void setResponseState(int32_t value) { m_responseState = value; }
    // Returns a reference into this object, so a later setSzItemCode changes what the caller sees.
    const std::optional<std::string>& szItemCode() const { return m_szItemCode; }
    void setSzItemCode(std::optional<std::string> value) { m_szItemCode = std::move(value); }
    int16_t sTotalDays() const { return m_sTotalDays; }
    void setSTotalDays(int16_t value) { m_sTotalDays = value; }
    int16_t sInflowDays() const { return m_sInflowDays; }
    void setSInflowDays(int16_t value) { m_sInflowDays = value; }
    float fInFlow() const { return m_fInFlow; }
    void setFInFlow(float value) { m_fInFlow = value; }
    float fOutFlow() const { return m_fOutFlow; }
    void setFOutFlow(float value) { m_fOutFlow = value; }
    float fNetInFlow() const { return m_fNetInFlow; }
    void setFNetInFlow(float value) { m_fNetInFlow = value; }
    float fAmount() const { return m_fAmount; }
    void setFAmount(float value) { m_fAmount = value; }
    // Stored as given; it is not worked out from the net inflow and the amount.
    float fNetInFlowPer() const { return m_fNetInFlowPer; }
    void setFNetInFlowPer(float value) { m_fNetInFlowPer = value; }
    float fPhaseChgPer() const { return m_fPhaseChgPer; }
    void setFPhaseChgPer(float value) { m_fPhaseChgPer = value; }
    float fPhaseHSL() const { return m_fPhaseHSL; }
    void setFPhaseHSL(float value) { m_fPhaseHSL = value; }
    float fPrice() const { return m_fPrice; }
    void setFPrice(float value) { m_fPrice = value; }
    float fChgPer() const { return m_fChgPer; }
    void setFChgPer(float value) { m_fChgPer = value; }

private:
    int32_t m_responseState = -1;
    // Starts absent, which stays distinct from a code set to empty text.
    std::optional<std::string> m_szItemCode;
    // A 0 in these numeric fields can mean either never set or set to zero.
    int16_t m_sTotalDays = 0;
    int16_t m_sInflowDays = 0;
    float m_fInFlow = 0;
    float m_fOutFlow = 0;
    float m_fNetInFlow = 0;
    float m_fAmount = 0;
    float m_fNetInFlowPer = 0;
    float m_fPhaseChgPer = 0;
    float m_fPhaseHSL = 0;
    float m_fPrice = 0;
    float m_fChgPer = 0;
};

}  // namespace kq
