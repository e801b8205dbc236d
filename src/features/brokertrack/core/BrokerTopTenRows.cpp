/*
 * Holds two independent pairs of lists, one for a stock's brokers or seats and one for a broker's
 * securities, and renders cells from the pair that stockMode selects. Stock rows are pulled from
 * the port by compute, broker rows arrive as replies through take, and filling one pair leaves the
 * other alone. In both pairs index 0 is the buy side, and side is used as an array index
 * unchecked, so it must be 0 or 1.
 */
#include "features/brokertrack/core/BrokerTopTenRows.h"

#include "features/brokertrack/core/BrokerTopTen.h"
#include "marketdata/messages/history/RDSBROKERTRADEITEMResponse.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/VEZItemBrokerTradeRecord.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/BarsPort.h"
#include "marketdata/port/QuoteSnapshot.h"

#include <algorithm>
#include <cmath>

namespace kq {

const std::vector<int16_t>& BrokerTopTenRows::brokerKinds() {
    static const std::vector<int16_t> kKinds{VEZBrokerTradeTodayResponse::kGrossType,
                                             VEZBrokerTradeTodayResponse::kNetType};
    return kKinds;
}

const std::vector<int16_t>& BrokerTopTenRows::tickKinds() {
    static const std::vector<int16_t> kKinds{VEZItemTodayTradeTicksExtResponse::kReplyType,
                                             VEZItemTodayTradeTicksExtResponse::kSerialPushType};
    return kKinds;
}

void BrokerTopTenRows::clear() {
    for (int side = 0; side < 2; ++side) {
        m_stockRows[side].clear();
        m_brokerRows[side].clear();
    }
}

// Without a port or a code, sums stays empty, so setStockRows clears both sides and the accuracy
// is 0; rows of an earlier stock do not linger.
double BrokerTopTenRows::compute(const BarsPort* port, const std::string& code, int64_t tab, bool anpan) {
    double accuracy = 0;
    std::optional<CStockBrokerSums::BrokerSums> sums;
    if (port && !code.empty()) {
        sums = port->brokerSums(code, BrokerTopTen::aggregationType(tab, anpan), &accuracy);
    }
    setStockRows(sums);
    return accuracy;
}

void BrokerTopTenRows::setStockRows(const std::optional<CStockBrokerSums::BrokerSums>& sums) {
    for (int side = 0; side < 2; ++side) {
        // Cleared before the lookup, so a side missing from the aggregation ends up empty instead
        // of keeping its former rows.
        m_stockRows[side].clear();
        if (!sums) continue;
        const auto found =
            sums->find(side == 0 ? CStockBrokerSums::kBuyBroker : CStockBrokerSums::kSellBroker);
        if (found != sums->end()) m_stockRows[side] = found->second;
    }
}

// Returns false and keeps the rows unless the reply names the wanted broker; an absent or empty
// broker matches nothing. Gross and net replies fill the same two lists, so the last one taken is
// what shows.
bool BrokerTopTenRows::take(const QuoteUpdate& update, const std::optional<std::string>& broker) {
    const auto* reply = update.as<VEZBrokerTradeTodayResponse>();
    if (!reply || !broker || broker->empty() || reply->brokerCode() != broker) return false;
    m_brokerRows[0] = reply->buys();
    // A reply without a sell list empties the sell side.
    m_brokerRows[1] = reply->sells().value_or(VEZBrokerTradeTodayResponse::Rows{});
    return true;
}

// The limit of ten applies only to this count: the lists keep their full length, and cell would
// also render a later row.
size_t BrokerTopTenRows::rowCount(int side, bool stockMode) const {
    const size_t size = stockMode ? m_stockRows[side].size() : m_brokerRows[side].size();
    return std::min(size, BrokerTopTen::kShownRows);
}

// The tab, turnover and previousClose arguments matter in stock mode only; a broker's rows carry
// their own ratio, average and previous close, since each row is a different security.
BrokerTrackCell BrokerTopTenRows::cell(int side, std::string_view identifier, size_t row, bool stockMode,
                                       int64_t tab, double turnover, double previousClose) const {
    using Align = BrokerTrackCell::Align;
    BrokerTrackCell cell;
    cell.align = Align::Right;
    // The row number needs no record, so it is answered before the bounds check and appears even
    // for a row that has none.
    if (identifier == "column1") {
        cell.text = std::to_string(row + 1);
        cell.align = Align::Centre;
        return cell;
    }
    const auto big = [](double value) { return ReportBase::ZXG_alloc_bigFloatPrecision_2(value); };
    if (stockMode) {
        const auto& rows = m_stockRows[side];
        // A missing or null record gives an empty, right-aligned cell.
        if (row >= rows.size() || !rows[row]) return cell;
        const VEZItemBrokerTradeRecord& record = *rows[row];
        if (identifier == "column2") {
            const bool seats = tab == 1 || tab == 3;
            cell.text = seats ? BrokerTopTen::seatName(record.brokerNo(), record.brokerName(), side == 0)
                              : record.brokerName();
            cell.align = Align::Left;
        }
        if (identifier == "column4") cell.text = big(record.fShares());
        if (identifier == "column3") cell.text = big(record.fAmount());
        if (identifier == "column5") cell.text = BrokerTopTen::turnoverShare(record.fAmount(), turnover);
        if (identifier == "column6") {
            cell.text = BrokerTopTen::averagePrice(record.fAmount(), record.fShares());
            // Guards the division below; with no shares the text is "-" and the default colour
            // stays. An amount of 1000 over 100 shares averages 10, which against a previous close
            // of 9.8 gives value 1, a rise.
            if (record.fShares() != 0) {
                cell.colour = BrokerTrackCell::Colour::ByDirection;
                cell.value = static_cast<float>(
                    BrokerTopTen::priceDirection(record.fAmount() / record.fShares(), previousClose));
            }
        }
        return cell;
    }
    const auto& rows = m_brokerRows[side];
    if (row >= rows.size() || !rows[row]) return cell;
    const RDSBROKERTRADEITEMResponse& record = *rows[row];
    if (identifier == "column2") {
        cell.text = record.nameof();
        cell.align = Align::Left;
    }
    if (identifier == "column4") cell.text = big(record.fShare());
    if (identifier == "column3") cell.text = big(record.fTurnover());
    // The record holds a ratio, so 0.125 is shown as the figure of 12.5.
    if (identifier == "column5") cell.text = big(record.fTurnoverRatio() * 100.0);
    if (identifier == "column6") {
        // A security the broker traded no shares of has no average: "-", as in the stock tabs.
        if (!std::isfinite(record.fAverage())) {
            cell.text = std::string(1, '-');
            return cell;
        }
        cell.text = ReportBase::formatPrice(record.fAverage());
        cell.colour = BrokerTrackCell::Colour::ByDirection;
        cell.value = static_cast<float>(BrokerTopTen::priceDirection(record.fAverage(), record.fPrvClose()));
    }
    return cell;
}

}  // namespace kq
