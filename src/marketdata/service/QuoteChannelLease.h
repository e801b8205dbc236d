#pragma once

#include "marketdata/port/KQSubscription.h"
#include "marketdata/port/QuoteChannel.h"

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

}  // namespace kq
