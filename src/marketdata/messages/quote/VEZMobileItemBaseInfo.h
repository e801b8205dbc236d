#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

// One matching security of the item-search replies, 45 packed bytes: code char[11], name char[32] (UTF-8,
// zero-terminated unless full), uint8 price decimals, uint8 security type code.
class VEZMobileItemBaseInfo {
public:
    static constexpr size_t kRecordSize = 45;
    static constexpr size_t kItemCodeSize = 11;
    static constexpr size_t kItemNameSize = 32;

    // Always a record; bytes the data does not have read as 0.
    static std::shared_ptr<VEZMobileItemBaseInfo> objectWithData(ByteView data);

    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    const std::optional<std::string>& itemName() const { return m_itemName; }
    void setItemName(std::optional<std::string> value) { m_itemName = std::move(value); }
    int16_t precision() const { return m_precision; }
    void setPrecision(int16_t value) { m_precision = value; }
    uint8_t itemType() const { return m_itemType; }
    void setItemType(uint8_t value) { m_itemType = value; }

private:
    std::optional<std::string> m_itemCode;
    std::optional<std::string> m_itemName;
    int16_t m_precision = 0;
    uint8_t m_itemType = 0;
};

}  // namespace kq
