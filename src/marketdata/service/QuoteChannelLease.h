#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"
#include "marketdata/service/MarketChannelLeases.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQRDSDataManagerProtocol;

// Holds the `channels` (QuoteChannel's levels) of every code open through `manager` until the token ends,
// which closes exactly them. The service counts holders per code and channel: the server hears the first
// holder's open and the last one's close, and an open again after each new log-in while someone holds it.
// Empty codes and the every-code mark hold nothing; an empty token without a manager or anything to hold.
[[nodiscard]] KQSubscription leaseQuoteChannels(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                                std::vector<std::string> codes,
                                                std::vector<int16_t> channels);

// As leaseQuoteChannels, but the channels that name no security are held once in `market`, whatever the
// codes; with no codes only those are held.
[[nodiscard]] KQSubscription leaseChannels(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                                           MarketChannelLeases& market, std::vector<std::string> codes,
                                           std::vector<int16_t> channels);

// How the channels that name no security go out through `manager`: under the market letter for the
// market-wide tick feed (its merge key), without a code for the news.
MarketChannelLeases::Send sendMarketChannelsThrough(std::weak_ptr<KQRDSDataManagerProtocol> manager);

// One token that ends `first`, then `second`.
[[nodiscard]] KQSubscription bothOf(KQSubscription first, KQSubscription second);

}  // namespace kq
