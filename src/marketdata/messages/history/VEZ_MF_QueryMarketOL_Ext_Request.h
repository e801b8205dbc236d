#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Asks for one security's money flow through the trading day (12029 → 12030). 17 bytes: head, then the
// security code as char[11] UTF-8, zero-filled.
class VEZ_MF_QueryMarketOL_Ext_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 12029;
    static constexpr int16_t kResponseType = 12030;
    static constexpr size_t kCodeWidth = 11;

    VEZ_MF_QueryMarketOL_Ext_Request();

    static std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Request> requestWithStockCode(std::string code);

    // A missing code packs as eleven zero bytes; a longer one is cut to the field.
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

private:
    std::string m_itemCode;
};

}  // namespace kq
