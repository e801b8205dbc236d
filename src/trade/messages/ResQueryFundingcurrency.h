#pragma once

#include <map>
#include <optional>
#include <string>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The exchange rates the back office applies: the rate rows as sent and a map from a currency to its
// rate against the Hong Kong dollar, as text.
class ResQueryFundingcurrency : public BaseResOf<ResQueryFundingcurrency> {
public:
    static constexpr std::string_view kRoot = "query_dd_response";
    using RateMap = std::map<std::string, std::string>;

    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }
    // Kept through a lost link: the last rates known.
    const std::optional<RateMap>& ccyMap() const { return m_ccyMap; }
    void setCcyMap(std::optional<RateMap> map) { m_ccyMap = std::move(map); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;
    void clearLists() override;

private:
    std::optional<TradeRecords> m_records;
    std::optional<RateMap> m_ccyMap;
};

}  // namespace kq
