#pragma once

#include "features/brokertrack/core/BrokerTrackCell.h"
#include "marketdata/model/CStockBrokerSums.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class BarsPort;
class RDSBROKERTRADEITEMResponse;
class VEZItemBrokerTradeRecord;
struct QuoteUpdate;

// The rows of today's top-ten tables: the brokers or seats of a stock from its ticks, or the securities of a
// broker from the server; side 0 is the buy table, 1 the sell table.
class BrokerTopTenRows {
public:
    static const std::vector<int16_t>& brokerKinds();
    static const std::vector<int16_t>& tickKinds();

    void clear();
    // Stock tab `tab` from the ticks the port holds; the accuracy in per cent (0 without counted ticks).
    double compute(const BarsPort* port, const std::string& code, int64_t tab, bool anpan);
    // The two lists of a tick aggregation.
    void setStockRows(const std::optional<CStockBrokerSums::BrokerSums>& sums);
    // A broker's trading-today reply: taken only for `broker`.
    bool take(const QuoteUpdate& update, const std::optional<std::string>& broker);

    // The rows a table shows, at most ten.
    size_t rowCount(int side, bool stockMode) const;
    bool brokerListEmpty(int side) const { return m_brokerRows[side].empty(); }
    // Stock tab `tab` (seats on 1 and 3); `turnover` and `previousClose` of the stock's report.
    BrokerTrackCell cell(int side, std::string_view identifier, size_t row, bool stockMode, int64_t tab,
                         double turnover, double previousClose) const;

private:
    std::vector<std::shared_ptr<VEZItemBrokerTradeRecord>> m_stockRows[2];
    std::vector<std::shared_ptr<RDSBROKERTRADEITEMResponse>> m_brokerRows[2];
};

}  // namespace kq
