#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kq {

// One row of a ranking panel, from an 18-byte tagSORTINGDATA record: code char[9] UTF-8 at 0, float last
// price at 9, float ranking value at 13, a mark byte at 17 that the panels pass on unread.
class KQRankingTick {
public:
    static constexpr size_t kRecordSize = 18;
    static constexpr size_t kItemCodeSize = 9;

    // Null when fewer than 18 bytes are given. A code that is not UTF-8 stays empty.
    static std::shared_ptr<KQRankingTick> objectWithSORTINGDATA(ByteView record);

    const std::string& ItemCode() const { return m_ItemCode; }
    void setItemCode(std::string value) { m_ItemCode = std::move(value); }
    float nominal() const { return m_nominal; }
    void setNominal(float value) { m_nominal = value; }
    // The value the ranking is ordered by.
    float indicator() const { return m_indicator; }
    void setIndicator(float value) { m_indicator = value; }
    char cRF() const { return m_cRF; }
    void setCRF(char value) { m_cRF = value; }
    // The ranking kind the row belongs to, as the reply's head echoes it.
    int32_t sortingType() const { return m_sortingType; }
    void setSortingType(int32_t value) { m_sortingType = value; }

private:
    std::string m_ItemCode;
    float m_nominal = 0;
    float m_indicator = 0;
    char m_cRF = 0;
    int32_t m_sortingType = 0;
};

}  // namespace kq
