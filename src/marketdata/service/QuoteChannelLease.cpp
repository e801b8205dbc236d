/*
 * Opens quote channels for a set of codes and ties their closing to a token. leaseChannels splits
 * the channels: market-wide ones are leased from the shared MarketChannelLeases, the rest go per
 * code through leaseQuoteChannels, and bothOf joins the tokens into one. Each per-code lease has
 * its own ChannelHolder, which is the sender of both its opens and its closes.
 */
#include "marketdata/service/QuoteChannelLease.h"

#include "marketdata/port/QuoteSnapshot.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"

#include <algorithm>
#include <utility>

namespace kq {

namespace {

using Channel = RDSREQUEST_ITEM_CHANNELRequest;

// Who holds a lease's channels in the send queue's counts: alive exactly until its closes are sent.
struct ChannelHolder {
    std::vector<std::string> codes;
    std::vector<int16_t> channels;
};

// Sends one request per pair, so 2 channels and 3 codes make 6. Opens and closes must pass the
// same holder, since it is the sender they are counted under.
void send(KQRDSDataManagerProtocol& manager, const std::shared_ptr<ChannelHolder>& holder, int8_t action) {
    for (const int16_t channel : holder->channels) {
        for (const std::string& code : holder->codes) {
            manager.sendRequest(std::make_shared<Channel>(code, action, channel), code, holder);
        }
    }
}

// Leaves each value once, where it first stood: the opens go out in the order they were named.
template <class T>
void keepFirsts(std::vector<T>& values) {
    std::vector<T> kept;
    for (T& value : values) {
        if (std::find(kept.begin(), kept.end(), value) == kept.end()) kept.push_back(std::move(value));
    }
    values = std::move(kept);
}

}  // namespace

KQSubscription leaseQuoteChannels(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                  std::vector<std::string> codes, std::vector<int16_t> channels) {
    // Runs before the emptiness check below, so a list of nothing but such codes gives an empty
    // token.
    std::erase_if(codes, [](const std::string& code) { return code.empty() || code == kEveryQuoteCode; });
    keepFirsts(codes);
    keepFirsts(channels);
    if (!manager || codes.empty() || channels.empty()) {
        return {};
    }
    auto holder = std::make_shared<ChannelHolder>(ChannelHolder{std::move(codes), std::move(channels)});
    send(*manager, holder, Channel::kActionOpen);
    // The token holds the manager weakly, so a lease never prolongs its life; once it is gone no
    // closes are sent. The holder is held strongly, to be alive when they are.
    return KQSubscription([weak = std::weak_ptr<KQRDSDataManagerProtocol>(manager), holder] {
        if (const auto owner = weak.lock()) {
            send(*owner, holder, Channel::kActionClose);
        }
    });
}

KQSubscription leaseChannels(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                             MarketChannelLeases& market, std::vector<std::string> codes,
                             std::vector<int16_t> channels) {
    keepFirsts(channels);
    KQSubscription whole;
    for (const int16_t channel : channels) {
        if (QuoteChannel::isMarketWide(channel)) {
            whole = bothOf(std::move(whole), market.lease(channel));
        }
    }
    // Only after the loop has leased them may the market-wide channels go, or they would also be
    // opened for each code.
    std::erase_if(channels, [](int16_t channel) { return QuoteChannel::isMarketWide(channel); });
    return bothOf(std::move(whole), leaseQuoteChannels(manager, std::move(codes), std::move(channels)));
}

MarketChannelLeases::Send sendMarketChannelsThrough(std::weak_ptr<KQRDSDataManagerProtocol> manager) {
    return [manager = std::move(manager)](int16_t channel, bool open, const std::shared_ptr<void>& sender) {
        const auto owner = manager.lock();
        if (!owner) {
            return;
        }
        const std::string code = channel == QuoteChannel::kMarketTicks
                                     ? std::string(1, static_cast<char>(Channel::kMarketChannelLetter))
                                     : std::string();
        owner->sendRequest(
            std::make_shared<Channel>(code, open ? Channel::kActionOpen : Channel::kActionClose, channel),
            code, sender);
    };
}

// An empty side adds nothing, so the other token is handed back unwrapped.
KQSubscription bothOf(KQSubscription first, KQSubscription second) {
    if (!first) {
        return second;
    }
    if (!second) {
        return first;
    }
    auto both =
        std::make_shared<std::pair<KQSubscription, KQSubscription>>(std::move(first), std::move(second));
    // The explicit resets fix the order; left to its destructor, the pair would end the second
    // token first.
    return KQSubscription([both] {
        both->first.reset();
        both->second.reset();
    });
}

}  // namespace kq
