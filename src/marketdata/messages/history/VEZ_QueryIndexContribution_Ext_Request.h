#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"

namespace kq {

// Asks how much each member contributes to an index's move (12122 → 12123). 17 bytes: head, then the
// index code as char[11] UTF-8.
class VEZ_QueryIndexContribution_Ext_Request : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 12122;
    static constexpr int16_t kResponseType = 12123;
    static constexpr size_t kCodeWidth = 11;

    VEZ_QueryIndexContribution_Ext_Request();

    // Empty without a stockCode: there is nothing to ask for.
    Bytes toData() const override;

    const std::optional<std::string>& stockCode() const { return m_stockCode; }
    void setStockCode(std::optional<std::string> stockCode) { m_stockCode = std::move(stockCode); }

private:
    std::optional<std::string> m_stockCode;
};

}  // namespace kq
