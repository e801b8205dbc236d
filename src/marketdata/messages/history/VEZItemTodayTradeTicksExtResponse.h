#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/TickVerify.h"
#include "platform/Bytes.h"

namespace kq {

class ItemTradeTick;

// Today's trade ticks: the reply 11036 in several packets joined by the protocol parser, and the single
// pushed ticks 11015 and 11040.
//
// A reply packet: head, code at 6, the server's verify record at 17, 4 bytes not read, the last-packet flag
// at 50, int32 tick count at 51, then 20-byte ticks. A push carries one 33-byte tick (total length 39) or
// one 35-byte tick with a broker number (any other length) at offset 6.
class VEZItemTodayTradeTicksExtResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemTodayTradeTicksExtResponse";
    static constexpr int16_t kReplyType = 11036;
    static constexpr int16_t kPushType = 11015;
    static constexpr int16_t kSerialPushType = 11040;
    // One of the busiest pushes: taken from the parsing thread's reused replies (see ReusedReplies).
    static constexpr bool kReusedBetweenFrames = true;

    static constexpr size_t kHeaderSize = 46;
    static constexpr size_t kVerifyOffset = 17;
    static constexpr size_t kTickSize = 20;
    // The total length that marks a push without a broker number.
    static constexpr int32_t kShortPushLength = 39;
    static constexpr size_t kPushRecordOffset = 6;

    using TradeTicks = std::vector<std::shared_ptr<ItemTradeTick>>;

    VEZItemTodayTradeTicksExtResponse();
    ~VEZItemTodayTradeTicksExtResponse() override;

    // One pushed tick (11015 or 11040; the type is not tested): a reply holding the code and the tick, or
    // null when the data is shorter than its head announces or than its record. `date`, `time` and the verify
    // record stay unset.
    static std::shared_ptr<VEZItemTodayTradeTicksExtResponse> objectWithData(ByteView frame);

    // Joins one 11036 packet; false for another type and for a packet too short for its flag, count or
    // ticks. Verify record and code are taken from every packet of the right type, `finished` from every
    // packet that reaches its flag.
    bool appendData(ByteView frame) override;

    // The server's verify record of the latest packet taken in.
    const TickVerify& getVerify() const { return m_verify; }
    TickVerify& getVerify() { return m_verify; }
    // Code absent, ticks emptied, verify record zeroed.
    void clean();

    const std::optional<std::string>& stockCode() const { return m_stockCode; }
    void setStockCode(std::optional<std::string> code) { m_stockCode = std::move(code); }
    // Trading day of the joined ticks, from the verify record.
    int32_t date() const { return m_date; }
    void setDate(int32_t date) { m_date = date; }
    // HHmmss of the last joined tick; 0 while there is none.
    int32_t time() const { return m_time; }
    void setTime(int32_t time) { m_time = time; }
    const TradeTicks& tradeTicks() const { return m_tradeTicks; }
    void setTradeTicks(TradeTicks ticks) { m_tradeTicks = std::move(ticks); }

    std::string description() const;

private:
    std::optional<std::string> m_stockCode;
    int32_t m_date = 0;
    int32_t m_time = 0;
    TradeTicks m_tradeTicks;
    TickVerify m_verify;
};

}  // namespace kq
