#pragma once

#include <optional>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The IPO applications made, one record each, values as sent; the stock name in the interface language.
class ResEIpoQueryOrder : public BaseResOf<ResEIpoQueryOrder> {
public:
    static constexpr std::string_view kRoot = "ipo_query_response";

    // Nothing before the first reply; each reply replaces the whole list.
    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;

private:
    std::optional<TradeRecords> m_records;
};

}  // namespace kq
