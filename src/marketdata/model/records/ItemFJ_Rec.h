#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <memory>

namespace kq {

// One price level of the price-level statistics reply (11029).
class ItemFJ_Rec {
public:
    static constexpr size_t kRecordSize = 20;

    ItemFJ_Rec() = default;

    // Up to 20 bytes read into a zeroed record: floats price 0, unknow 4, inside 8, outside 12, and the int32
    // tick count at 16 as a float.
    static std::shared_ptr<ItemFJ_Rec> objectWithData(ByteView data);

    float price() const { return m_price; }
    void setPrice(float value) { m_price = value; }
    // Unclassified volume at the price.
    float unknow() const { return m_unknow; }
    void setUnknow(float value) { m_unknow = value; }
    // Inner volume: sell-side trades.
    float inside() const { return m_inside; }
    void setInside(float value) { m_inside = value; }
    // Outer volume: buy-side trades.
    float outside() const { return m_outside; }
    void setOutside(float value) { m_outside = value; }
    float tickCount() const { return m_tickCount; }
    void setTickCount(float value) { m_tickCount = value; }

private:
    float m_price = 0;
    float m_unknow = 0;
    float m_inside = 0;
    float m_outside = 0;
    float m_tickCount = 0;
};

}  // namespace kq
