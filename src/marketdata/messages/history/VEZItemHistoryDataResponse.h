#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"

namespace kq {

class DayBarData;
class DayBarDiao;
class HFMoneyFlow;
class MinuteBarData;
class TradeTick;

// The history replies 10009 (day bars), 10010 (one-minute bars), 10011 (fifteen-minute bars), 10046 (money
// flow) and 10047 (trade ticks). Every packet starts with the 32-byte history header: head, code (10009
// only), 10 bytes not read, int32 record count at 27, last-packet flag at 31; the records follow.
//
// The bar kinds arrive in several packets that the protocol parser joins through appendData(); money flow
// and ticks come in one frame, read by objectWithData().
class VEZItemHistoryDataResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZItemHistoryDataResponse";
    static constexpr size_t kPacketHeadSize = 32;
    static constexpr int16_t kDayBarsType = 10009;
    static constexpr int16_t kMinuteBarsType = 10010;
    static constexpr int16_t kFifteenMinuteBarsType = 10011;
    static constexpr int16_t kMoneyFlowType = 10046;
    static constexpr int16_t kTradeTicksType = 10047;

    using DayBars = std::vector<std::shared_ptr<DayBarData>>;
    using DayDiaos = std::vector<std::shared_ptr<DayBarDiao>>;
    using MinuteBars = std::vector<std::shared_ptr<MinuteBarData>>;
    using MoneyFlows = std::vector<std::shared_ptr<HFMoneyFlow>>;
    using TradeTicks = std::vector<std::shared_ptr<TradeTick>>;

    VEZItemHistoryDataResponse();
    ~VEZItemHistoryDataResponse() override;

    // One whole frame of any of the five types as a complete reply: null for another type or when the frame
    // is shorter than its header and counted records. Sets the one list of its type, not itemCode, dayDiaos
    // or `finished`.
    static std::shared_ptr<VEZItemHistoryDataResponse> objectWithData(ByteView frame);

    // Joins one packet of 10009, 10010 or 10011; false for any other type and for a packet shorter than its
    // header and records, which then adds nothing. A set last-packet flag sets `finished` even on a packet
    // that is refused for its size; nothing here clears it.
    bool appendData(ByteView frame) override;

    // Only 10009 packets carry it; nothing when its text is not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> itemCode) { m_itemCode = std::move(itemCode); }
    const DayBars& dayBars() const { return m_dayBars; }
    void setDayBars(DayBars bars) { m_dayBars = std::move(bars); }
    // One chart bar per day bar, in the same order.
    const DayDiaos& dayDiaos() const { return m_dayDiaos; }
    void setDayDiaos(DayDiaos bars) { m_dayDiaos = std::move(bars); }
    const MinuteBars& minuteBars() const { return m_minuteBars; }
    void setMinuteBars(MinuteBars bars) { m_minuteBars = std::move(bars); }
    const MinuteBars& fifteenMinuteBars() const { return m_fifteenMinuteBars; }
    void setFifteenMinuteBars(MinuteBars bars) { m_fifteenMinuteBars = std::move(bars); }
    // Absent until a single-frame reply of its type sets it.
    const std::optional<MoneyFlows>& moneyFlows() const { return m_moneyFlows; }
    void setMoneyFlows(std::optional<MoneyFlows> flows) { m_moneyFlows = std::move(flows); }
    const std::optional<TradeTicks>& tradeTicks() const { return m_tradeTicks; }
    void setTradeTicks(std::optional<TradeTicks> ticks) { m_tradeTicks = std::move(ticks); }

    // Type, code and the size of every list, for logs.
    std::string description() const;

private:
    std::optional<std::string> m_itemCode;
    DayBars m_dayBars;
    DayDiaos m_dayDiaos;
    MinuteBars m_minuteBars;
    MinuteBars m_fifteenMinuteBars;
    std::optional<MoneyFlows> m_moneyFlows;
    std::optional<TradeTicks> m_tradeTicks;
};

}  // namespace kq
