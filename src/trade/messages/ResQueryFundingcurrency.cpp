/*
 * Reads the exchange-rate rows into a record list and, in the same pass, derives the map of rates
 * by currency. Both are built in locals and replace the stored ones together after the loop.
 */
#include "trade/messages/ResQueryFundingcurrency.h"

#include "trade/messages/TradeRowReader.h"

#include <array>

namespace kq {
namespace {

using Field = TradeRowReader::Field;
using T = TradeStuctData;

constexpr std::array<Field, 3> kRateRow{{
    {"base_ccy", &T::setBaseccy},
    {"fore_ccy", &T::setForeccy},
    {"value", &T::setForevalue},
}};

}  // namespace

void ResQueryFundingcurrency::parseXmlData(const TradeXmlElement& root) {
    if (!readEnvelope(root, false)) {
        return;
    }
    TradeRecords records;
    RateMap map;
    // Held until the loop ends so that row order does not matter: with HKD to CNY "1.08" and CNY
    // to HKD "0.92", the map holds "0.92" for CNY whichever row comes first.
    std::optional<std::string> cnyToHkd;
    // The rate rows stand under "exrate", not "records".
    for (const TradeXmlElement* row : TradeRowReader::rows(root, "exrate")) {
        auto record = std::make_shared<TradeStuctData>();
        TradeRowReader::fill(*record, *row, kRateRow);
        const auto& base = record->baseccy();
        const auto& foreign = record->foreccy();
        const auto& value = record->forevalue();
        if (base == std::optional<std::string>("HKD") && value && foreign) {
            map[*foreign] = *value;
        }
        if (base == std::optional<std::string>("CNY") && foreign == std::optional<std::string>("HKD") &&
            value) {
            cnyToHkd = value;
        }
        records.push_back(std::move(record));
    }
    // The CNY row's own rate against HKD wins over an HKD-to-CNY row.
    if (cnyToHkd) {
        map["CNY"] = *cnyToHkd;
    }
    m_records = std::move(records);
    m_ccyMap = std::move(map);
}

// Empties the rows and leaves the rate map alone.
void ResQueryFundingcurrency::clearLists() {
    if (m_records) {
        m_records->clear();
    }
}

}  // namespace kq
