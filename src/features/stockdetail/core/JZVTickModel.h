#pragma once

#include "marketdata/model/records/CStock.h"

#include <string>

namespace kq {

// What the live tick list draws: its security, the previous close its price colours compare with, the
// grey-market flag its row limit reads, and the day's ticks, oldest first, exactly as the quote model
// returned them. The list's controller writes it, its view reads it.
class JZVTickModel {
public:
    using TickList = CStock::TickList;

    const std::string& stockCode() const { return m_stockCode; }
    void setStockCode(std::string code) { m_stockCode = std::move(code); }
    // The security master's type text of the security; "" when it has no row.
    const std::string& SecurityType() const { return m_SecurityType; }
    void setSecurityType(std::string type) { m_SecurityType = std::move(type); }
    // 0 until a previous close has arrived.
    float prevClose() const { return m_prevClose; }
    void setPrevClose(float value) { m_prevClose = value; }
    // The list was taken after a tick push: the view flashes the newest tick once and clears it.
    bool isPush() const { return m_isPush; }
    void setPush(bool push) { m_isPush = push; }
    bool isAnPan() const { return m_isAnPan; }
    void setAnPan(bool anPan) { m_isAnPan = anPan; }
    const TickList& ticksArray() const { return m_ticksArray; }
    void setTicksArray(TickList ticks) { m_ticksArray = std::move(ticks); }

    // Previous close 0, no code, type or ticks, neither flag.
    void clean();

private:
    std::string m_stockCode;
    std::string m_SecurityType;
    float m_prevClose = 0;
    bool m_isPush = false;
    bool m_isAnPan = false;
    TickList m_ticksArray;
};

}  // namespace kq
