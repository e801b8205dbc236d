#pragma once

#include <optional>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The IPOs open for application, one record each. Three readings depend on the broker of the current trade
// login: the application period cut to its date outside the ZuvaRozar family, the dates cut to the day for
// ZQK, and WUE's offer price in "higest_price".
class ResEIPOQueryList : public BaseResOf<ResEIPOQueryList> {
public:
    static constexpr std::string_view kRoot = "ipolist_response";

    // Nothing before the first reply; each reply replaces the whole list.
    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
    // A lost link empties the list.
    void clearLists() override { m_records = TradeRecords{}; }

private:
    std::optional<TradeRecords> m_records;
};

}  // namespace kq
