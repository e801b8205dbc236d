#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

namespace kq {

// A paged query of one day's trade ticks (11026 → 11027). Defined by the catalogue; nothing in the terminal
// sends it, and the server's reading of `isBegin`, `pos` and `maxResultSize` is not fixed beyond the layout.
class VEZQueryItemTradeTicksRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 11026;
    static constexpr int16_t kReplyType = 11027;
    static constexpr size_t kFrameSize = 30;

    VEZQueryItemTradeTicksRequest();

    // 30 bytes: head, code, date at 17, isBegin at 21, pos at 22, maxResultSize at 26.
    Bytes toData() const override;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    int8_t isBegin() const { return m_isBegin; }
    void setIsBegin(int8_t isBegin) { m_isBegin = isBegin; }
    int32_t pos() const { return m_pos; }
    void setPos(int32_t pos) { m_pos = pos; }
    int32_t maxResultSize() const { return m_maxResultSize; }
    void setMaxResultSize(int32_t size) { m_maxResultSize = size; }

private:
    std::string m_itemCode;
    int32_t m_date = 0;
    int8_t m_isBegin = 0;
    int32_t m_pos = 0;
    int32_t m_maxResultSize = 0;
};

}  // namespace kq
