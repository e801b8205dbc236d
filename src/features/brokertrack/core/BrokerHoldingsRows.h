#pragma once

#include "features/brokertrack/core/BrokerTrackCell.h"
#include "features/brokertrack/core/BrokerTrackModes.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kq {

class BarsPort;
class RDSSD_QueryBrokerResponse;
class VEZBrokerTradeTodayResponse;
class VEZItemBrokerTradeRecord;
class VEZ_QueryBroker_BrokerHolder;
struct QuoteUpdate;

// The rows of the brokers-holding table for one search: the holdings reply that belongs to it, today's
// estimate filled in (from the stock's ticks for the brokers of a stock, from the broker's trades of the day
// for the stocks of a broker) and the two summary rows.
class BrokerHoldingsRows {
public:
    using Holder = std::shared_ptr<VEZ_QueryBroker_BrokerHolder>;
    using TradeRecords = std::vector<std::shared_ptr<VEZItemBrokerTradeRecord>>;
    // The summary sums the first this many brokers of the reply, in the reply's order.
    static constexpr size_t kTopBrokers = 20;
    // More rows than any market has brokers or securities: a reply beyond it is cut.
    static constexpr size_t kMaxRows = 5000;

    struct Column {
        const char* identifier;
        const char* title;
        double width;
        double widthEnglish;
        BrokerTrackCell::Align align;
    };
    // In the order of the identifier list; the publish date ("column12") stands third.
    static const std::vector<Column>& columns();
    // The identifiers a mode shows, left to right.
    static std::vector<std::string> columnsOf(BrokerTrackMode mode);
    static const std::vector<int16_t>& kinds();

    enum class Taken {
        Nothing,
        TradeToday,      // the broker's trading of the day, on its stocks
        BrokerInStock,   // the rows of one broker in the stock
        BrokersOfStock,  // then the tick estimate and the summary
        StocksOfBroker,  // then the broker's trading today is asked for
    };

    // A new search empties the rows; the mode says what the reply to wait for is.
    BrokerTrackMode setSearch(std::optional<std::string> code, std::optional<std::string> broker, bool all);
    BrokerTrackMode mode() const { return brokerTrackModeOf(m_stockCode, m_brokerCode, m_all); }

    // A holdings reply is taken only when its kind is the one the current mode asked for and the codes it
    // echoes are the search's; a late reply of an earlier search changes nothing.
    Taken takeHoldingReply(const RDSSD_QueryBrokerResponse& reply);
    // The net buyers and sellers of the stock's ticks: each row named in them gets its net shares, bought
    // positive, sold negative; a row named in neither keeps its value. Only for the brokers of a stock. The
    // first estimate after a reply also makes the summary rows.
    void applyTickEstimate(const TradeRecords& netBuyers, const TradeRecords& netSellers);
    // The same from the day's ticks the port holds of the stock (nothing without a port).
    void estimateFromTicks(const BarsPort* port, bool anpan);
    // The broker's trading today, by security; true when taken (the current broker, some rows).
    bool takeTradeToday(const VEZBrokerTradeTodayResponse& reply);

    // A reply heard: holdings by Taken, or the broker's trading today.
    Taken take(const QuoteUpdate& update);

    BrokerTrackCell cell(std::string_view identifier, size_t row) const;
    // The summary table's cell: its columns stand one to the left of the main table's figures.
    BrokerTrackCell summaryCell(std::string_view identifier, size_t row) const;
    // The narrower search a double click on a row asks for: (stock, broker).
    std::optional<std::pair<std::string, std::string>> doubleSelectAt(size_t row) const;
    // Sorts the rows by a column; "" leaves the server's order.
    void sortBy(std::string column, bool asc);

    const std::vector<Holder>& rows() const { return m_rows; }
    std::vector<Holder>& mutableRows() { return m_rows; }
    // The summary rows of the last brokers-of-a-stock reply (none before it).
    const std::vector<Holder>& summary() const { return m_summary; }
    void setSummaryNames(std::string top, std::string all) {
        m_topName = std::move(top);
        m_allName = std::move(all);
    }

    // The first kTopBrokers holders and all of them, summed figure by figure in single precision.
    static std::vector<Holder> summaryRows(const std::vector<Holder>& holders, const std::string& topName,
                                           const std::string& allName);

    const std::optional<std::string>& stockCode() const { return m_stockCode; }
    const std::optional<std::string>& brokerCode() const { return m_brokerCode; }

private:
    void setRows(const RDSSD_QueryBrokerResponse& reply);

    std::optional<std::string> m_stockCode;
    std::optional<std::string> m_brokerCode;
    bool m_all = false;
    std::string m_sortColunm;
    bool m_sortAsc = false;
    std::vector<Holder> m_rows;
    std::vector<Holder> m_summary;
    bool m_summaryPending = false;
    // Row by broker name (brokers of a stock) or by security code (stocks of a broker); the last row wins.
    std::unordered_map<std::string, Holder> m_priceMap;
    std::string m_topName = "前20大券商";
    std::string m_allName = "所有券商";
};

}  // namespace kq
