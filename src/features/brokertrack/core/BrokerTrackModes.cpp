/*
 * Sorts a search into a mode and turns it into the ordered steps a caller has to run; the code
 * here only decides and performs none of them. onItemChanged leads with the closing step of stop()
 * and then stores the new search, so the closing step names the stock that was searched before.
 */
#include "features/brokertrack/core/BrokerTrackModes.h"

namespace kq {
namespace {

bool filled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

BrokerTrackMode brokerTrackModeOf(const std::optional<std::string>& code,
                                  const std::optional<std::string>& broker, bool all) {
    if (all) {
        return filled(code) ? BrokerTrackMode::BrokersOfStock : BrokerTrackMode::None;
    }
    if (!filled(broker)) {
        return BrokerTrackMode::None;
    }
    return filled(code) ? BrokerTrackMode::BrokerInStock : BrokerTrackMode::StocksOfBroker;
}

std::vector<BrokerTrackStep> BrokerTrackContainerState::onItemChanged(
    const std::optional<std::string>& code, const std::optional<std::string>& broker, bool all) {
    const BrokerTrackMode mode = brokerTrackModeOf(code, broker, all);
    if (mode == BrokerTrackMode::None) {
        return {};
    }
    // stop() reads m_stockCode, so it has to run before the assignments below: going from stock A
    // to stock B must close A, and afterwards it would name B.
    std::vector<BrokerTrackStep> steps = stop();
    // replay() passes these same members by reference; assigning each to itself keeps its value.
    m_all = all;
    m_brokerCode = broker;
    m_stockCode = code;
    using Kind = BrokerTrackStep::Kind;
    if (mode == BrokerTrackMode::BrokersOfStock) {
        steps.push_back({Kind::RequestTicks, *m_stockCode});
        steps.push_back({Kind::RequestReport, *m_stockCode});
        steps.push_back({Kind::OpenChannel, *m_stockCode});
    }
    steps.push_back({Kind::ForwardChildren, {}});
    steps.push_back({mode == BrokerTrackMode::BrokerInStock ? Kind::HideTopTen : Kind::ShowTopTen, {}});
    return steps;
}

std::vector<BrokerTrackStep> BrokerTrackContainerState::stop() const {
    if (!filled(m_stockCode)) {
        return {};
    }
    return {{BrokerTrackStep::Kind::CloseChannel, *m_stockCode}};
}

bool BrokerTrackContainerState::isCurrentStock(std::string_view code) const {
    return filled(m_stockCode) && *m_stockCode == code;
}

}  // namespace kq
