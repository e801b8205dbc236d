#pragma once

#include "marketdata/model/records/DayBarDiao.h"
#include "platform/Bytes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// One trade tick, as the stored tick file, the trade-tick pushes, today's-ticks reply and the tick query
// reply carry it. It answers the bar accessors from its own fields (open, high, low and close are its price,
// share and volume its quantity, amount its turnover), so a tick stands wherever a bar is expected. Times are
// HHmmss, converted from two-second frame units, so their seconds are always even.
//
// The factories take a complete packed record and answer null when `record` is shorter: the message parsers
// check count × size against the frame, and a short record here means that check was missed.
class ItemTradeTick : public DayBarDiao {
public:
    // Stored tick `TRADETICK` (22 bytes; shares its layout with TradeTick).
    static constexpr size_t kTradeTickSize = 22;
    // Pushed tick `TTFRAME_DATA_TRADETICK` (33 bytes) and its `_EXT` form with a broker number (35 bytes).
    static constexpr size_t kFrameTradeTickSize = 33;
    static constexpr size_t kFrameTradeTickExtSize = 35;
    // Element of today's-ticks reply `TTFRAME_DATA_TRADETICK2_EXT` (20 bytes).
    static constexpr size_t kFrameTradeTick2ExtSize = 20;
    // Width of the code field of the pushed tick.
    static constexpr size_t kCodeSize = 11;
    // Tick ids are a 16-bit counter: 65535 is followed by 0.
    static constexpr int32_t kTickIdModulus = 65536;

    // inOutFlag values; anything else is unclassified.
    static constexpr int16_t kOuter = -1;  // buyer-initiated: outer volume, money inflow
    static constexpr int16_t kInner = 1;   // seller-initiated: inner volume, money outflow

    // Out of line, so that make_shared runs the member initialisers alone instead of zero-filling the whole
    // object first, as it does for a class whose constructor is implicit: one is made for every pushed tick.
    ItemTradeTick();

    // Type, time, price, quantity, amount, tick id, side and broker; the caller sets itemCode and date.
    static std::shared_ptr<ItemTradeTick> objectWithTRADETICK(ByteView record);
    // Date, time, code, type, price, quantity, amount, tick id and side (push frames of length 39, reply
    // 11027).
    static std::shared_ptr<ItemTradeTick> objectWithTTFRAME_DATA_TRADETICK(ByteView record);
    // The 33-byte pushed tick followed by the broker number.
    static std::shared_ptr<ItemTradeTick> objectWithTTFRAME_DATA_TRADETICK_EXT(ByteView record);
    // Time, type, price, quantity, amount, tick id, side and broker; the caller sets date and itemCode.
    static std::shared_ptr<ItemTradeTick> objectWithTTFRAME_DATA_TRADETICK2_EXT(ByteView record);

    // Whether `next` continues this tick: not earlier in time, and its id is this id + 1 modulo 65536.
    bool compareWithTick(const ItemTradeTick& next) const;

    // Nothing until set, or when the code field of a pushed tick is not UTF-8.
    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> value) { m_itemCode = std::move(value); }
    // Trade-type code as received; the market rules decide which codes count for charts and statistics.
    char type() const { return m_type; }
    void setType(char value) { m_type = value; }
    double shares() const { return m_shares; }
    void setShares(double value) { m_shares = value; }
    // The shares a sum of the day's volume counts: a negative count or one that is not a number is no trade
    // a server could report, and counts none, so that no share of a sum falls below 0 or past the whole.
    double countedShares() const { return std::isfinite(m_shares) && m_shares > 0 ? m_shares : 0; }
    // 0 to 65535.
    int32_t tickId() const { return m_tickId; }
    void setTickId(int32_t value) { m_tickId = value; }
    int16_t inOutFlag() const { return m_inOutFlag; }
    void setInOutFlag(int16_t value) { m_inOutFlag = value; }
    // Broker of the side traded against; 0 when the record carries none.
    int32_t wBrokerNo() const { return m_wBrokerNo; }
    void setWBrokerNo(int32_t value) { m_wBrokerNo = value; }

    double share() const override { return m_shares; }
    float volume() const override { return static_cast<float>(m_shares); }
    float amount() const override { return static_cast<float>(turnover()); }
    float open() const override { return price(); }
    float high() const override { return price(); }
    float low() const override { return price(); }
    float close() const override { return price(); }

    // "code:<code> date:<date> time:<time>, tickID:<id> price:<price, two decimals>"; "(null)" without code.
    std::string description() const override;

private:
    std::optional<std::string> m_itemCode;
    char m_type = 0;
    double m_shares = 0;
    int32_t m_tickId = 0;
    int16_t m_inOutFlag = 0;
    int32_t m_wBrokerNo = 0;
};

}  // namespace kq
