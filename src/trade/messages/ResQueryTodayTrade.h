#pragma once

#include <optional>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The trades of the day, or the fills of one order (the session's two trade slots hold one each).
class ResQueryTodayTrade : public BaseResOf<ResQueryTodayTrade> {
public:
    static constexpr std::string_view kRoot = "today_trade_response";

    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
    void clearLists() override;

private:
    std::optional<TradeRecords> m_records;
};

}  // namespace kq
