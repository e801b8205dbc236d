#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Bytes.h"

namespace kq {

// One broker's position in one security's queue: the side, the level below (bid) or above (ask) the best
// price of that side, and the level's price. The broker search reply lists these.
class BrokerRec {
public:
    static constexpr size_t kRecordSize = 18;
    static constexpr size_t kItemCodeWidth = 11;

    BrokerRec() = default;

    // One record read from the start of `bytes`; bytes missing at the end read as zero, so this always
    // gives a record.
    static std::shared_ptr<BrokerRec> objectWithData(ByteView bytes);

    // Absent when the code bytes are not valid UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    // Non-zero: ask side.
    int8_t isAsk() const { return m_isAsk; }
    void setIsAsk(int8_t isAsk) { m_isAsk = isAsk; }
    // 0 at the best price of the side.
    int16_t grade() const { return m_grade; }
    void setGrade(int16_t grade) { m_grade = grade; }
    float price() const { return m_price; }
    void setPrice(float price) { m_price = price; }

    std::string description() const;

private:
    std::optional<std::string> m_itemCode;
    int8_t m_isAsk = 0;
    int16_t m_grade = 0;
    float m_price = 0;
};

}  // namespace kq
