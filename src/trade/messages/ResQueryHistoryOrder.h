#pragma once

#include <optional>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The orders of a range of past days, in the order of the reply; states are kept as sent.
class ResQueryHistoryOrder : public BaseResOf<ResQueryHistoryOrder> {
public:
    static constexpr std::string_view kRoot = "history_order_response";

    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;

private:
    std::optional<TradeRecords> m_records;
};

}  // namespace kq
