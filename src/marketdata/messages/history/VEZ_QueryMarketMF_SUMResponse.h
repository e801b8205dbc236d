#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"

namespace kq {

// One security's money-flow totals of today (12032), 51 bytes: head, char[11] UTF-8 code, then one
// 34-byte money-flow row whose values the reply holds itself.
class VEZ_QueryMarketMF_SUMResponse : public VEZBaseResponse, public MONEYFLOW_ITEM_HISTORYObject {
public:
    static constexpr std::string_view kClassName = "VEZ_QueryMarketMF_SUMResponse";
    static constexpr size_t kFrameSize = 51;

    // Null below 51 bytes; bytes after the row are ignored. The type is not tested: the parser chose
    // this class by it.
    static std::shared_ptr<VEZ_QueryMarketMF_SUMResponse> objectWithData(ByteView frame);

    // Absent when the code field is not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }

private:
    std::optional<std::string> m_itemCode;
};

}  // namespace kq
