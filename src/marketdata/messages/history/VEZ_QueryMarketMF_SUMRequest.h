#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/transport/VEZBaseRequest.h"

namespace kq {

// Asks for one security's money-flow totals of today (12031 → 12032). 17 bytes: head, then the security code
// as char[11] UTF-8, zero-filled.
class VEZ_QueryMarketMF_SUMRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 12031;
    static constexpr int16_t kResponseType = 12032;
    static constexpr size_t kCodeWidth = 11;

    VEZ_QueryMarketMF_SUMRequest();

    static std::shared_ptr<VEZ_QueryMarketMF_SUMRequest> requestWithStockCode(std::string code);

    // A missing code packs as eleven zero bytes; a longer one is cut to the field.
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }

private:
    std::string m_itemCode;
};

}  // namespace kq
