#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq {

// One day's short-selling figures of a security, 49 packed bytes: int32 date, uint16 time, the code in
// char[11], then eight float32 figures (shares sold short and their change, short turnover and its change,
// total shares and turnover, constituents' and market turnover), all as sent.
class RDSSHORTSELLINGResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "RDSSHORTSELLINGResponse";
    static constexpr size_t kRecordSize = 49;
    static constexpr size_t kItemCodeSize = 11;

    // Always a record; bytes the data does not have read as 0.
    static std::shared_ptr<RDSSHORTSELLINGResponse> objectWithData(ByteView data);

    int32_t dwDate() const { return m_dwDate; }
    void setDwDate(int32_t value) { m_dwDate = value; }
    int32_t wTime() const { return m_wTime; }
    void setWTime(int32_t value) { m_wTime = value; }
    const std::optional<std::string>& ItemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    float fShare() const { return m_fShare; }
    void setFShare(float value) { m_fShare = value; }
    float fShareChgPer() const { return m_fShareChgPer; }
    void setFShareChgPer(float value) { m_fShareChgPer = value; }
    float fTurnover() const { return m_fTurnover; }
    void setFTurnover(float value) { m_fTurnover = value; }
    float fTurnoverChgPer() const { return m_fTurnoverChgPer; }
    void setFTurnoverChgPer(float value) { m_fTurnoverChgPer = value; }
    float fTotalShare() const { return m_fTotalShare; }
    void setFTotalShare(float value) { m_fTotalShare = value; }
    float fTotalTurnover() const { return m_fTotalTurnover; }
    void setFTotalTurnover(float value) { m_fTotalTurnover = value; }
    float fConstituentTurnover() const { return m_fConstituentTurnover; }
    void setFConstituentTurnover(float value) { m_fConstituentTurnover = value; }
    float fMarketTurnover() const { return m_fMarketTurnover; }
    void setFMarketTurnover(float value) { m_fMarketTurnover = value; }

private:
    int32_t m_dwDate = 0;
    int32_t m_wTime = 0;
    std::optional<std::string> m_itemCode;
    float m_fShare = 0;
    float m_fShareChgPer = 0;
    float m_fTurnover = 0;
    float m_fTurnoverChgPer = 0;
    float m_fTotalShare = 0;
    float m_fTotalTurnover = 0;
    float m_fConstituentTurnover = 0;
    float m_fMarketTurnover = 0;
};

}  // namespace kq
