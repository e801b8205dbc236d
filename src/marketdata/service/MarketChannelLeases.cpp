#include "marketdata/service/MarketChannelLeases.h"

#include "marketdata/port/QuoteChannel.h"
#include "platform/ThreadPool.h"

#include <utility>

namespace kq {

MarketChannelLeases::MarketChannelLeases(Send send) : m_send(std::move(send)) {}

KQSubscription MarketChannelLeases::lease(int16_t channel) {
    if (!QuoteChannel::isMarketWide(channel)) {
        return {};
    }
    {
        std::unique_lock lock(m_mutex);
        if (++m_holders[channel] == 1) {
            m_waiting.push_back({channel, true});
            sendWaiting(lock);
        }
    }
    return KQSubscription([weak = weak_from_this(), channel] {
        if (const auto self = weak.lock()) {
            self->release(channel);
        }
    });
}

void MarketChannelLeases::release(int16_t channel) {
    std::unique_lock lock(m_mutex);
    const auto held = m_holders.find(channel);
    if (held == m_holders.end()) {
        return;
    }
    if (--held->second == 0) {
        m_holders.erase(held);
        m_waiting.push_back({channel, false});
        sendWaiting(lock);
    }
}

void MarketChannelLeases::sendWaiting(std::unique_lock<std::mutex>& lock) {
    if (m_sending) {
        return;
    }
    m_sending = true;
    while (!m_waiting.empty()) {
        const std::vector<Request> batch = std::exchange(m_waiting, {});
        lock.unlock();
        if (m_send) {
            for (const Request& request : batch) {
                m_send(request.channel, request.open, m_sender);
            }
        }
        lock.lock();
    }
    m_sending = false;
    m_sent.notify_all();
}

void MarketChannelLeases::reopen(const std::function<bool()>& endHold) {
    std::unique_lock lock(m_mutex);
    // Takes the sending turn: what is asked for meanwhile waits, and is decided on below with what the log-in
    // found.
    {
        ThreadPool::BlockingScope blocking;
        m_sent.wait(lock, [this] { return !m_sending; });
    }
    m_sending = true;
    lock.unlock();
    const bool lost = endHold && endHold();
    lock.lock();
    m_sending = false;
    if (lost) {
        // The new link has none open: each channel held now opens once, and what waited for the old link
        // (the opens and closes of the hold) is moot.
        m_waiting.clear();
        for (const auto& [channel, count] : m_holders) {
            m_waiting.push_back({channel, true});
        }
    }
    sendWaiting(lock);
}

size_t MarketChannelLeases::holders(int16_t channel) const {
    std::lock_guard lock(m_mutex);
    const auto held = m_holders.find(channel);
    return held == m_holders.end() ? 0 : held->second;
}

}  // namespace kq
