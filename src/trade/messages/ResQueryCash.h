#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The cash rows of the account, one per currency, held twice: as the list of the reply and as a map by
// currency code holding the same row objects. The cash push replaces a stored row of its currency in both
// places; it never adds or removes a currency.
class ResQueryCash : public BaseResOf<ResQueryCash> {
public:
    static constexpr std::string_view kRoot = "cash_response";
    static constexpr std::string_view kPushRoot = "cash_notify";
    using CurrencyMap = std::map<std::string, std::shared_ptr<TradeStuctData>>;

    KQ_TRADE_VALUE(int32_t, currency_qty, setCurrency_qty, 0)
    // The currency the account screens chose; the parser never touches it.
    KQ_TRADE_TEXT(currentCCYCode, setCurrentCCYCode)

public:
    // Nothing until the first reply.
    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }
    const CurrencyMap& currenyMap() const { return m_currenyMap; }
    void setCurrenyMap(CurrencyMap map) { m_currenyMap = std::move(map); }

    std::string_view replyRoot() const override { return kRoot; }
    // A reply ("cash_response") or a push ("cash_notify").
    void parseXmlData(const TradeXmlElement& root) override;
    void clearLists() override;

private:
    void applyPush(const TradeXmlElement& root);

    std::optional<TradeRecords> m_records;
    CurrencyMap m_currenyMap;
};

}  // namespace kq
