#pragma once

#include "marketdata/port/QuoteChannel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQRDSDataManagerProtocol;

// The service counts opens and closes per sender and code, so a screen closes exactly what it opened.
// Opens (`open`) or closes the `channel` of every code through `manager` on behalf of `sender`; nothing
// without a manager.
void sendQuoteChannels(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                       const std::vector<std::string>& codes, bool open, int16_t channel,
                       const std::weak_ptr<void>& sender);

}  // namespace kq
