#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "marketdata/messages/history/TickVerify.h"
#include "platform/Bytes.h"

namespace kq {

class ItemTradeTick;

// Today's trade ticks of one security (11035 → 11036), asked for incrementally: the client describes the
// ticks it holds, and the server answers with what continues them or, when they do not match its own, the
// whole day.
class VEZItemTodayTradeTicksExtRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kType = 11035;
    static constexpr int16_t kReplyType = 11036;
    static constexpr size_t kFrameSize = 46;

    VEZItemTodayTradeTicksExtRequest();
    ~VEZItemTodayTradeTicksExtRequest() override;

    // 46 bytes: head, code, the verify record at 17 (zero unless both first and last tick are set); a
    // Taiwan code goes out in the 8-byte envelope (54 bytes).
    Bytes toData() const override;
    // What toData() puts at 17: filled from the held ticks when both ends are known, else all zero.
    TickVerify verify() const;

    const std::string& itemCode() const { return m_itemCode; }
    void setItemCode(std::string itemCode) { m_itemCode = std::move(itemCode); }
    const std::shared_ptr<ItemTradeTick>& firstTick() const { return m_firstTick; }
    void setFirstTick(std::shared_ptr<ItemTradeTick> tick) { m_firstTick = std::move(tick); }
    const std::shared_ptr<ItemTradeTick>& lastTick() const { return m_lastTick; }
    void setLastTick(std::shared_ptr<ItemTradeTick> tick) { m_lastTick = std::move(tick); }
    int32_t tickCount() const { return m_tickCount; }
    void setTickCount(int32_t count) { m_tickCount = count; }

private:
    std::string m_itemCode;
    std::shared_ptr<ItemTradeTick> m_firstTick;
    std::shared_ptr<ItemTradeTick> m_lastTick;
    int32_t m_tickCount = 0;
};

}  // namespace kq
