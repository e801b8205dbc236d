#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

// The extended terms of a warrant or derivative as the item-data reply 15072 carries them, 62 packed bytes:
// code and underlying code char[11] each, int32 lot size, float32 subscription unit and price, int32 expiry
// date and type code, then five float32 figures, all as sent.
class VEZMobileItemExtData {
public:
    static constexpr size_t kRecordSize = 62;
    static constexpr size_t kItemCodeSize = 11;

    // Always a record; bytes the data does not have read as 0.
    static std::shared_ptr<VEZMobileItemExtData> objectWithData(ByteView data);

    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    const std::optional<std::string>& corrStockCode() const { return m_corrStockCode; }
    void setCorrStockCode(std::optional<std::string> value) { m_corrStockCode = std::move(value); }
    int32_t lotSize() const { return m_lotSize; }
    void setLotSize(int32_t value) { m_lotSize = value; }
    float subscripUnit() const { return m_subscripUnit; }
    void setSubscripUnit(float value) { m_subscripUnit = value; }
    float subscripPrice() const { return m_subscripPrice; }
    void setSubscripPrice(float value) { m_subscripPrice = value; }
    int32_t expriyDate() const { return m_expriyDate; }
    void setExpriyDate(int32_t value) { m_expriyDate = value; }
    int32_t mobileStockType() const { return m_mobileStockType; }
    void setMobileStockType(int32_t value) { m_mobileStockType = value; }
    float impliedVolitility() const { return m_impliedVolitility; }
    void setImpliedVolitility(float value) { m_impliedVolitility = value; }
    float delta() const { return m_delta; }
    void setDelta(float value) { m_delta = value; }
    float callPrice() const { return m_callPrice; }
    void setCallPrice(float value) { m_callPrice = value; }
    float finCosts() const { return m_finCosts; }
    void setFinCosts(float value) { m_finCosts = value; }
    float perWarrantsOutMarket() const { return m_perWarrantsOutMarket; }
    void setPerWarrantsOutMarket(float value) { m_perWarrantsOutMarket = value; }

private:
    std::optional<std::string> m_itemCode;
    std::optional<std::string> m_corrStockCode;
    int32_t m_lotSize = 0;
    float m_subscripUnit = 0;
    float m_subscripPrice = 0;
    int32_t m_expriyDate = 0;
    int32_t m_mobileStockType = 0;
    float m_impliedVolitility = 0;
    float m_delta = 0;
    float m_callPrice = 0;
    float m_finCosts = 0;
    float m_perWarrantsOutMarket = 0;
};

}  // namespace kq
