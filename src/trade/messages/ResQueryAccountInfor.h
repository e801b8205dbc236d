#pragma once

#include <optional>

#include "trade/messages/BaseRes.h"
#include "trade/messages/TradeStuctData.h"

namespace kq {

// The sub-accounts of the client or account executive, one record each: holder names in three scripts,
// account number, contact details, account type and opening date, as sent.
class ResQueryAccountInfor : public BaseResOf<ResQueryAccountInfor> {
public:
    static constexpr std::string_view kRoot = "query_ae_subaccount_response";

    // Nothing before the first reply; each reply replaces the whole list.
    const std::optional<TradeRecords>& records() const { return m_records; }
    void setRecords(std::optional<TradeRecords> records) { m_records = std::move(records); }

    std::string_view replyRoot() const override { return kRoot; }
    void parseXmlData(const TradeXmlElement& root) override;

private:
    std::optional<TradeRecords> m_records;
};

}  // namespace kq
