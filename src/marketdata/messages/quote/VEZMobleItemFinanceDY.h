#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

// The basic financial figures of one security as the item-data reply 15071 carries them, 58 packed bytes:
// code char[11], int32 lot size, currency char[10], uint8 report kind, then eight float32 figures (cash per
// share, two earnings per share, net tangible assets, total, H, A and B shares), all as sent.
class VEZMobleItemFinanceDY {
public:
    static constexpr size_t kRecordSize = 58;
    static constexpr size_t kItemCodeSize = 11;
    static constexpr size_t kCurrencyCodeSize = 10;

    // Always a record; bytes the data does not have read as 0.
    static std::shared_ptr<VEZMobleItemFinanceDY> objectWithData(ByteView data);

    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    int32_t lotSize() const { return m_lotSize; }
    void setLotSize(int32_t value) { m_lotSize = value; }
    const std::optional<std::string>& currencyCode() const { return m_currencyCode; }
    void setCurrencyCode(std::optional<std::string> value) { m_currencyCode = std::move(value); }
    int16_t fin_reportType() const { return m_fin_reportType; }
    void setFin_reportType(int16_t value) { m_fin_reportType = value; }
    float fin_CASHPS() const { return m_fin_CASHPS; }
    void setFin_CASHPS(float value) { m_fin_CASHPS = value; }
    float fin_EPS1() const { return m_fin_EPS1; }
    void setFin_EPS1(float value) { m_fin_EPS1 = value; }
    float fin_EPS4() const { return m_fin_EPS4; }
    void setFin_EPS4(float value) { m_fin_EPS4 = value; }
    float fin_NTA() const { return m_fin_NTA; }
    void setFin_NTA(float value) { m_fin_NTA = value; }
    float fin_TSHARES() const { return m_fin_TSHARES; }
    void setFin_TSHARES(float value) { m_fin_TSHARES = value; }
    float fin_HSHARES() const { return m_fin_HSHARES; }
    void setFin_HSHARES(float value) { m_fin_HSHARES = value; }
    float fin_ASHARES() const { return m_fin_ASHARES; }
    void setFin_ASHARES(float value) { m_fin_ASHARES = value; }
    float fin_BSHARES() const { return m_fin_BSHARES; }
    void setFin_BSHARES(float value) { m_fin_BSHARES = value; }

private:
    std::optional<std::string> m_itemCode;
    int32_t m_lotSize = 0;
    std::optional<std::string> m_currencyCode;
    int16_t m_fin_reportType = 0;
    float m_fin_CASHPS = 0;
    float m_fin_EPS1 = 0;
    float m_fin_EPS4 = 0;
    float m_fin_NTA = 0;
    float m_fin_TSHARES = 0;
    float m_fin_HSHARES = 0;
    float m_fin_ASHARES = 0;
    float m_fin_BSHARES = 0;
};

}  // namespace kq
