#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The three searches the tracking tab takes.
enum class BrokerTrackMode {
    None,            // all brokers without a stock, or nothing at all: the search is not taken
    BrokersOfStock,  // all brokers, a stock
    StocksOfBroker,  // one broker, no stock
    BrokerInStock,   // one broker in one stock
};

BrokerTrackMode brokerTrackModeOf(const std::optional<std::string>& code,
                                  const std::optional<std::string>& broker, bool all);

// What the tracking container does for a search, in the order it must happen.
struct BrokerTrackStep {
    enum class Kind {
        CloseChannel,     // the ten-level channel of `code`
        RequestTicks,     // today's trade ticks of `code`
        RequestReport,    // the light report of `code`
        OpenChannel,      // the ten-level channel of `code`
        ForwardChildren,  // both children take the search
        ShowTopTen,
        HideTopTen,
    };
    Kind kind = Kind::ForwardChildren;
    std::string code;

    bool operator==(const BrokerTrackStep&) const = default;
};

// The tracking container's current search and the push channel it holds: a channel is open only while all
// brokers of one stock are tracked, and the previous stock's channel is closed before anything else.
class BrokerTrackContainerState {
public:
    // The steps of a new search; none when the search is not taken, which leaves everything as it was.
    std::vector<BrokerTrackStep> onItemChanged(const std::optional<std::string>& code,
                                               const std::optional<std::string>& broker, bool all);
    // Taking the current search again (the container coming back on screen).
    std::vector<BrokerTrackStep> replay() { return onItemChanged(m_stockCode, m_brokerCode, m_all); }
    // Leaving the screen: the channel goes, the search stays.
    std::vector<BrokerTrackStep> stop() const;

    const std::optional<std::string>& mStockCode() const { return m_stockCode; }
    const std::optional<std::string>& mbrokerCode() const { return m_brokerCode; }
    bool mAll() const { return m_all; }
    BrokerTrackMode mode() const { return brokerTrackModeOf(m_stockCode, m_brokerCode, m_all); }
    // A reply or push of the current stock: a stock is searched and the code is its own.
    bool isCurrentStock(std::string_view code) const;

private:
    std::optional<std::string> m_stockCode;
    std::optional<std::string> m_brokerCode;
    bool m_all = false;
};

}  // namespace kq
