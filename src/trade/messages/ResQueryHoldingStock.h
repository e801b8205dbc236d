#pragma once

#include <optional>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The positions of the account. The server's holdings push has the same root and content as a reply and
// replaces the whole list the same way.
class ResQueryHoldingStock : public BaseResOf<ResQueryHoldingStock> {
public:
    static constexpr std::string_view kRoot = "holding_stock_response";

    // Nothing until the first reply or push, and again after a lost link.
    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
    void clearLists() override { m_records.reset(); }

private:
    std::optional<TradeRecords> m_records;
};

}  // namespace kq
