/*
 * Turns cash replies and cash pushes into row records that a list and a currency map share. A
 * reply builds both containers afresh and then swaps them in, while a push exchanges single
 * records inside them. Both holders must point at the same object, because a push finds the row
 * through the map and then looks for that very pointer in the list. A push before the first reply
 * changes nothing.
 */
#include "trade/messages/ResQueryCash.h"

#include "trade/messages/TradeRowReader.h"

#include <algorithm>
#include <array>

namespace kq {
namespace {

using Field = TradeRowReader::Field;
using T = TradeStuctData;

// Three attributes fill fields of other names: "avail_bal" avail_balance, "avail_balance" total_balance,
// "stockMarketValue" marketValue.
constexpr std::array<Field, 35> kCashReplyRow{{
    {"ccy_code", &T::setCcy_code},
    {"avail_bal", &T::setAvail_balance},
    {"enable_balance_base", &T::setEnable_balance_base},
    {"balance", &T::setBalance},
    {"usable_bal", &T::setUsable_bal},
    {"bod_trade_limit", &T::setBod_trade_limit},
    {"withdraw", &T::setWithdraw},
    {"bod_cash_balance", &T::setBod_cash_balance},
    {"credit_value", &T::setCredit_value},
    {"margin_value", &T::setMargin_value},
    {"frozen_bal", &T::setFrozen_bal},
    {"stockMarketValue", &T::setMarketValue},
    {"market_value", &T::setMarket_value},
    {"asset", &T::setAsset},
    {"fundMarketValue", &T::setFundMarketValue},
    {"bondMarketValue", &T::setBondMarketValue},
    {"onWayBalance", &T::setOnWayBalance},
    {"totalHoldingBalance", &T::setTotalHoldingBalance},
    {"avail_balance", &T::setTotal_balance},
    {"loan", &T::setLoan},
    {"ipo", &T::setIpo},
    {"ipo_balance", &T::setIpo_balance},
    {"equity", &T::setEquity},
    {"account_type", &T::setAccount_type},
    {"riskStatusCode", &T::setRiskStatusCode},
    {"riskStatusName", &T::setRiskStatusName},
    {"debitBalance", &T::setDebitBalance},
    {"callMarginCall", &T::setCallMarginCall},
    {"fundBondMarketValue", &T::setFundBondMarketValue},
    {"anticipatedInterest", &T::setAnticipatedInterest},
    {"mortgageMarketValue", &T::setMortgageMarketValue},
    {"creditRatio", &T::setCreditRatio},
    {"marginRatioDay", &T::setMarginRatioDay},
    {"marginRatioYear", &T::setMarginRatioYear},
    {"balance_wait_deal", &T::setBalance_wait_deal},
}};

// A push builds a new record from these attributes alone and does not copy the old one, so fields
// found only in the reply table, such as enable_balance_base or withdraw, are unset after a push
// until the next reply.
constexpr std::array<Field, 13> kCashPushRow{{
    {"ccy_code", &T::setCcy_code},
    {"avail_bal", &T::setAvail_balance},
    {"balance", &T::setBalance},
    {"usable_bal", &T::setUsable_bal},
    {"bod_trade_limit", &T::setBod_trade_limit},
    {"market_value", &T::setMarket_value},
    {"bod_cash_balance", &T::setBod_cash_balance},
    {"credit_value", &T::setCredit_value},
    {"margin_value", &T::setMargin_value},
    {"frozen_bal", &T::setFrozen_bal},
    {"asset", &T::setAsset},
    {"loan", &T::setLoan},
    {"ipo", &T::setIpo},
}};

}  // namespace

void ResQueryCash::parseXmlData(const TradeXmlElement& root) {
    // The push is told apart by its root name and leaves before readEnvelope, so it does not touch
    // the envelope state of the last reply.
    if (root.name() == kPushRoot) {
        applyPush(root);
        return;
    }
    if (!readEnvelope(root, false)) {
        return;
    }
    const auto quantity = root.childText("currency_qty");
    // A missing count reads as 0; it is stored as sent and not compared with the number of rows
    // read.
    m_currency_qty = quantity ? resultValue(*quantity) : 0;
    TradeRecords records;
    CurrencyMap map;
    for (const TradeXmlElement* row : TradeRowReader::rows(root)) {
        auto record = std::make_shared<TradeStuctData>();
        TradeRowReader::fill(*record, *row, kCashReplyRow);
        // A row without a currency cannot be keyed: it stays in the list only.
        if (const auto& currency = record->ccy_code()) {
            // If two rows share a currency, both stay in the list but the map keeps the later one,
            // so a push then replaces that later row.
            map[*currency] = record;
        }
        // The move comes last because the map needs its own copy of the pointer first.
        records.push_back(std::move(record));
    }
    m_records = std::move(records);
    m_currenyMap = std::move(map);
}

void ResQueryCash::applyPush(const TradeXmlElement& root) {
    if (!m_records) {
        return;
    }
    for (const TradeXmlElement* row : TradeRowReader::rows(root)) {
        auto record = std::make_shared<TradeStuctData>();
        TradeRowReader::fill(*record, *row, kCashPushRow);
        if (!record->ccy_code()) {
            continue;
        }
        const auto stored = m_currenyMap.find(*record->ccy_code());
        // A currency absent from the last reply is skipped, and the loop goes on with the
        // remaining rows.
        if (stored == m_currenyMap.end()) {
            continue;
        }
        // By identity: cash rows carry no order number, so the records' equality cannot find them.
        const auto listed = std::find(m_records->begin(), m_records->end(), stored->second);
        if (listed == m_records->end()) {
            continue;
        }
        *listed = record;
        // The list slot took a copy just before, so moving here leaves both holders on the same
        // new record and the next push can find it again.
        stored->second = std::move(record);
    }
}

// The list stays present but empty, which still differs from no reply yet. With the map empty too,
// later pushes match nothing until a reply fills both again.
void ResQueryCash::clearLists() {
    if (m_records) {
        m_records->clear();
    }
    m_currenyMap.clear();
}

}  // namespace kq
