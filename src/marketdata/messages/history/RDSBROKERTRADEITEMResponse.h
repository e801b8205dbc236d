#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

class KQReferenceNames;

// One security a broker traded today: a row of VEZBrokerTradeTodayResponse. The 27-byte rows carry all
// figures; the 15-byte rows (reply 12117) carry shares only.
class RDSBROKERTRADEITEMResponse {
public:
    static constexpr size_t kItemSize = 27;
    static constexpr size_t kStockItemRecSize = 15;

    RDSBROKERTRADEITEMResponse() = default;

    // From a 27-byte row; null when fewer bytes are given.
    static std::shared_ptr<RDSBROKERTRADEITEMResponse> objectWithItem(ByteView row);
    // From a 15-byte row; null when fewer bytes are given.
    static std::shared_ptr<RDSBROKERTRADEITEMResponse> objectWithSTOCKITEMREC(ByteView row);

    // Absent when the code bytes are not valid UTF-8.
    const std::optional<std::string>& ItemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // The security's name from the security master, looked up on every read; empty when the code is absent
    // or unknown.
    std::string nameof() const;
    std::string nameof(const KQReferenceNames* names) const;

    float fShare() const { return m_fShare; }
    void setFShare(float value) { m_fShare = value; }
    float fTurnover() const { return m_fTurnover; }
    void setFTurnover(float value) { m_fTurnover = value; }
    // Turnover over shares, computed when the row is read; a zero share count gives infinity or NaN.
    float fAverage() const { return m_fAverage; }
    void setFAverage(float value) { m_fAverage = value; }
    float fTurnoverRatio() const { return m_fTurnoverRatio; }
    void setFTurnoverRatio(float value) { m_fTurnoverRatio = value; }
    float fPrvClose() const { return m_fPrvClose; }
    void setFPrvClose(float value) { m_fPrvClose = value; }

    std::string description() const;

private:
    std::optional<std::string> m_itemCode;
    float m_fShare = 0;
    float m_fTurnover = 0;
    float m_fAverage = 0;
    float m_fTurnoverRatio = 0;
    float m_fPrvClose = 0;
};

}  // namespace kq
