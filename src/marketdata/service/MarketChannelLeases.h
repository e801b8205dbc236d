#pragma once

#include "marketdata/port/KQSubscription.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kq {

// The holders of the channels that name no security (QuoteChannel::kMarketTicks, QuoteChannel::kNews). The
// send queue passes their requests on uncounted, so the count is kept here: the server hears the first
// holder's open and the last one's close, and an open again after each log-in that follows a loss while
// someone holds the channel.
class MarketChannelLeases : public std::enable_shared_from_this<MarketChannelLeases> {
public:
    // Queues the open (or close) of `channel` on behalf of `sender`.
    using Send = std::function<void(int16_t channel, bool open, const std::shared_ptr<void>& sender)>;

    explicit MarketChannelLeases(Send send);
    MarketChannelLeases(const MarketChannelLeases&) = delete;
    MarketChannelLeases& operator=(const MarketChannelLeases&) = delete;

    // Holds `channel` until the token ends; an empty token for a channel that names a security.
    [[nodiscard]] KQSubscription lease(int16_t channel);
    // A log-in: `endHold` ends the send queue's hold for it (dropping what was queued meanwhile for these
    // channels) and answers whether the link had been lost; if so each held channel is opened once on the
    // new link. Leases taken or ended meanwhile wait, so that none is opened twice.
    void reopen(const std::function<bool()>& endHold);
    // How many hold `channel` now.
    size_t holders(int16_t channel) const;

private:
    struct Request {
        int16_t channel;
        bool open;
    };

    void release(int16_t channel);
    // Sends what waits, in the order it was asked for, unless another caller is sending: that one sends it
    // too. The requests go out with the lock released, so a sender that takes or ends a lease meanwhile (or
    // asks how many hold a channel) does not wait on itself.
    void sendWaiting(std::unique_lock<std::mutex>& lock);

    const Send m_send;
    // Who the requests go out for: one sender, so that their cancel keys stay those of one screen.
    const std::shared_ptr<int> m_sender = std::make_shared<int>(0);
    mutable std::mutex m_mutex;
    std::condition_variable m_sent;       // signalled when m_sending ends
    std::map<int16_t, size_t> m_holders;  // guarded by m_mutex
    // The opens and closes not yet handed to the send queue, oldest first: an open and the close after it
    // reach the queue in their order.
    std::vector<Request> m_waiting;  // guarded by m_mutex
    // A caller hands m_waiting to the send queue (or a log-in reopens): only one at a time.
    bool m_sending = false;  // guarded by m_mutex
};

}  // namespace kq
