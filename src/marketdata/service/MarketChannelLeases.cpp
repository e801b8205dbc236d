#include "marketdata/service/MarketChannelLeases.h"

#include "marketdata/port/QuoteChannel.h"

#include <utility>

namespace kq {

MarketChannelLeases::MarketChannelLeases(Send send) : m_send(std::move(send)) {}

KQSubscription MarketChannelLeases::lease(int16_t channel) {
    if (!QuoteChannel::isMarketWide(channel)) {
        return {};
    }
    {
        std::lock_guard lock(m_mutex);
        if (++m_holders[channel] == 1 && m_send) {
            m_send(channel, true, m_sender);
        }
    }
    return KQSubscription([weak = weak_from_this(), channel] {
        if (const auto self = weak.lock()) {
            self->release(channel);
        }
    });
}

void MarketChannelLeases::release(int16_t channel) {
    std::lock_guard lock(m_mutex);
    const auto held = m_holders.find(channel);
    if (held == m_holders.end()) {
        return;
    }
    if (--held->second == 0) {
        m_holders.erase(held);
        if (m_send) {
            m_send(channel, false, m_sender);
        }
    }
}

void MarketChannelLeases::reopen(const std::function<bool()>& endHold) {
    std::lock_guard lock(m_mutex);
    const bool lost = endHold && endHold();
    if (!lost || !m_send) {
        return;
    }
    for (const auto& [channel, count] : m_holders) {
        m_send(channel, true, m_sender);
    }
}

size_t MarketChannelLeases::holders(int16_t channel) const {
    std::lock_guard lock(m_mutex);
    const auto held = m_holders.find(channel);
    return held == m_holders.end() ? 0 : held->second;
}

}  // namespace kq
